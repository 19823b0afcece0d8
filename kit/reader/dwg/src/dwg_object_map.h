#pragma once
// The object map (AcDb:Handles): where each object lies, by handle.
#include <cstdint>
#include <string_view>
#include <vector>

namespace dwg {

struct ObjectLocation {
  std::uint64_t handle = 0;
  std::uint64_t offset = 0;  // into FileSections::objects
};

class ObjectMap {
 public:
  // Locations in handle order.
  const std::vector<ObjectLocation>& locations() const { return m_locations; }
  // The offset of a handle; false when the map has none.
  bool find(std::uint64_t handle, std::uint64_t& offset) const;

  // Reads the chunks of the section. False when a chunk's size or CRC is wrong or a pair runs
  // past its chunk. Offsets beyond `objectsSize` are dropped (their objects cannot be read).
  bool read(std::string_view section, std::uint64_t objectsSize);

 private:
  std::vector<ObjectLocation> m_locations;
};

}  // namespace dwg

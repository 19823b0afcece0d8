#pragma once
// The classes section (AcDb:Classes): the DXF names of the object types numbered 500 and up,
// which differ from file to file.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dwg_version.h"

namespace dwg {

class ClassMap {
 public:
  // The DXF name of a class number ("LWPOLYLINE"); empty when the file defines none.
  std::string_view dxfName(std::uint16_t classNumber) const;
  bool isEntity(std::uint16_t classNumber) const;
  void add(std::uint16_t classNumber, std::string dxfName, bool entity);

 private:
  struct Entry {
    std::string dxfName;
    bool entity = false;
  };
  std::vector<Entry> m_entries;  // by class number - 500
};

// Reads the section as the container gives it. False when its frame or data is damaged.
bool readClasses(std::string_view section, Version version, std::uint8_t maintenanceVersion, ClassMap& classes);

}  // namespace dwg

#include "dwg_object_map.h"

#include <algorithm>

#include "dwg_bit_stream.h"
#include "dwg_crc.h"

namespace dwg {

namespace {

constexpr std::size_t kMaxChunk = 2040;  // chunks are cut at 2032 bytes; some margin
constexpr std::size_t kMinPairBits = 16;  // a handle offset and a location offset, a byte each

}  // namespace

bool ObjectMap::find(std::uint64_t handle, std::uint64_t& offset) const {
  auto found = std::lower_bound(m_locations.begin(), m_locations.end(), handle,
                                [](const ObjectLocation& entry, std::uint64_t value) { return entry.handle < value; });
  if (found == m_locations.end() || found->handle != handle) return false;
  offset = found->offset;
  return true;
}

bool ObjectMap::read(std::string_view section, std::uint64_t objectsSize) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(section.data());
  std::size_t position = 0;
  bool sorted = true;
  while (true) {
    // Each chunk starts again from handle 0 and offset 0.
    std::uint64_t handle = 0;
    std::int64_t location = 0;
    if (section.size() - position < 2) return false;
    const std::size_t size = static_cast<std::size_t>((bytes[position] << 8) | bytes[position + 1]);
    if (size == 2) break;  // the last chunk: its size and CRC only
    if (size < 2 || size > kMaxChunk || size > section.size() - position) return false;
    // The CRC (big-endian) covers the chunk with its size.
    const std::uint16_t stored = static_cast<std::uint16_t>((bytes[position + size] << 8) | bytes[position + size + 1]);
    if (size + 2 > section.size() - position || crc8(0xC0C1, bytes + position, size) != stored) return false;
    BitStream pairs(bytes + position + 2, size - 2, Version::kR2000);
    m_locations.reserve(m_locations.size() + (size - 2) * 8 / kMinPairBits);
    while (pairs.remainingBits() > 0) {
      handle += pairs.readModularChar();
      location += pairs.readSignedModularChar();
      if (pairs.overrun()) return false;
      if (location < 0 || static_cast<std::uint64_t>(location) >= objectsSize) continue;
      if (!m_locations.empty() && handle <= m_locations.back().handle) sorted = false;
      m_locations.push_back(ObjectLocation{handle, static_cast<std::uint64_t>(location)});
    }
    position += size + 2;
  }
  if (!sorted) {
    std::stable_sort(m_locations.begin(), m_locations.end(),
                     [](const ObjectLocation& a, const ObjectLocation& b) { return a.handle < b.handle; });
  }
  return true;
}

}  // namespace dwg

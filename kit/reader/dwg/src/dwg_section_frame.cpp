/*
 * Validates the frame of a sentinel-delimited section and hands out its data as a bit stream. The
 * frame is a 16-byte sentinel, a little-endian 32-bit size, a 4-byte high size word for the
 * versions that have one, the data, and then a 16-bit CRC.
 */
#include "dwg_section_frame.h"

#include <cstring>

#include "dwg_crc.h"

namespace dwg {

bool openFramedSection(std::string_view section, const std::uint8_t (&sentinel)[16], Version version,
                       std::uint8_t maintenanceVersion, BitStream& data) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(section.data());
  if (section.size() < 16 + 4 || std::memcmp(bytes, sentinel, 16) != 0) return false;
  const std::uint32_t size = static_cast<std::uint32_t>(bytes[16]) | (static_cast<std::uint32_t>(bytes[17]) << 8) |
                             (static_cast<std::uint32_t>(bytes[18]) << 16) | (static_cast<std::uint32_t>(bytes[19]) << 24);
  std::size_t start = 20;
  // The high half of a 64-bit size (R2010 and R2013 with maintenance version > 3, R2018).
  const bool highSize = version >= Version::kR2018 || (version >= Version::kR2010 && maintenanceVersion > 3);
  if (highSize) start += 4;
  // The start is checked first so the subtraction cannot wrap. `size` must leave two CRC bytes
  // after the data; for example, 100 data bytes need start + 102 bytes.
  if (section.size() < start || size > section.size() - start - 2) return false;
  const std::uint16_t stored = static_cast<std::uint16_t>(bytes[start + size] | (bytes[start + size + 1] << 8));
  // The CRC covers the size word or words and the data, but not the sentinel.
  if (crc8(0xC0C1, bytes + 16, start - 16 + size) != stored) return false;
  data = BitStream(bytes + start, size, version);
  return true;
}

}  // namespace dwg

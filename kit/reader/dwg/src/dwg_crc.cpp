#include "dwg_crc.h"

#include <zlib.h>

#include <array>
#include <climits>

namespace dwg {

namespace {

// The reflected table of the polynomial 0x8005 (0xA001 reversed).
constexpr std::array<std::uint16_t, 256> makeCrc8Table() {
  std::array<std::uint16_t, 256> table{};
  for (unsigned index = 0; index < 256; ++index) {
    unsigned value = index;
    for (int bit = 0; bit < 8; ++bit) value = (value & 1) ? (value >> 1) ^ 0xA001u : value >> 1;
    table[index] = static_cast<std::uint16_t>(value);
  }
  return table;
}

constexpr std::array<std::uint16_t, 256> kCrc8Table = makeCrc8Table();

}  // namespace

std::uint16_t crc8(std::uint16_t seed, const std::uint8_t* data, std::size_t size) {
  unsigned value = seed;
  for (std::size_t i = 0; i < size; ++i) value = (value >> 8) ^ kCrc8Table[(value ^ data[i]) & 0xFF];
  return static_cast<std::uint16_t>(value);
}

std::uint32_t crc32(std::uint32_t seed, const std::uint8_t* data, std::size_t size) {
  uLong value = seed;
  // zlib takes sizes as uInt: feed large blocks in pieces.
  while (size > 0) {
    const std::size_t piece = size > UINT_MAX ? UINT_MAX : size;
    value = ::crc32(value, data, static_cast<uInt>(piece));
    data += piece;
    size -= piece;
  }
  return static_cast<std::uint32_t>(value);
}

}  // namespace dwg

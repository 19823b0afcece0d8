/*
 * Computes the 16-bit CRC that crc8 names, using the reflected polynomial 0x8005 with a table
 * built at compile time and eight bytes handled per step. Also computes a 32-bit CRC through zlib.
 */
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

// Eight bytes at a time: table k gives a byte's effect followed by k zero bytes.
using SlicedTables = std::array<std::array<std::uint16_t, 256>, 8>;

constexpr SlicedTables makeSlicedTables() {
  SlicedTables tables{};
  tables[0] = makeCrc8Table();
  for (std::size_t k = 1; k < 8; ++k) {
    for (unsigned index = 0; index < 256; ++index) {
      const unsigned previous = tables[k - 1][index];
      // Entry k is entry k-1 carried through one more zero byte: shift it right 8 and fold its low
      // byte through the base table.
      tables[k][index] = static_cast<std::uint16_t>((previous >> 8) ^ tables[0][previous & 0xFF]);
    }
  }
  return tables;
}

constexpr SlicedTables kSlicedTables = makeSlicedTables();

}  // namespace

std::uint16_t crc8(std::uint16_t seed, const std::uint8_t* data, std::size_t size) {
  const SlicedTables& t = kSlicedTables;
  unsigned value = seed;
  for (; size >= 8; size -= 8, data += 8) {
    // The 16-bit state overlaps only the first two bytes of the block, so only data[0] and data[1]
    // are XORed with it. Each byte uses the table whose index is the number of bytes after it, so
    // data[7] uses t[0].
    value = t[7][(value ^ data[0]) & 0xFF] ^ t[6][((value >> 8) ^ data[1]) & 0xFF] ^ t[5][data[2]] ^
            t[4][data[3]] ^ t[3][data[4]] ^ t[2][data[5]] ^ t[1][data[6]] ^ t[0][data[7]];
  }
  // The last 0 to 7 bytes go one at a time through the base table.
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

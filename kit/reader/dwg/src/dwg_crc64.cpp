/*
 * Computes the 64-bit CRCs with byte-at-a-time tables built at compile time. One template walks
 * the data for either table, in groups of up to eight bytes whose bytes are taken in the order
 * kGroupOrder gives. crc64Normal shifts left and inverts its result; crc64Mirrored shifts right
 * and returns the register as it stands. The two seed functions build a starting value from a seed
 * and a data length by multiply-and-add steps that wrap modulo 2^64.
 */
#include "dwg_crc64.h"

#include <array>

namespace dwg {

namespace {

constexpr std::uint64_t kNormalPolynomial = 0x42F0E1EBA9EA3693ull;
constexpr std::uint64_t kMirroredPolynomial = 0x95AC9329AC4BC9B5ull;
constexpr std::uint64_t kMultiplier = 0x343FD;
constexpr std::uint64_t kIncrement = 0x269EC3;

using Table = std::array<std::uint64_t, 256>;

constexpr Table makeNormalTable() {
  Table table{};
  for (unsigned index = 0; index < 256; ++index) {
    // The index goes into the top byte because the left-shifting step feeds each data byte into
    // bits 56-63 of the register.
    std::uint64_t value = static_cast<std::uint64_t>(index) << 56;
    // Each of the eight bit steps shifts left and folds in the polynomial when the bit shifted out
    // was set.
    for (int bit = 0; bit < 8; ++bit) value = (value >> 63) ? (value << 1) ^ kNormalPolynomial : value << 1;
    table[index] = value;
  }
  return table;
}

constexpr Table makeMirroredTable() {
  Table table{};
  for (unsigned index = 0; index < 256; ++index) {
    std::uint64_t value = index;
    // This is the reflected form: the low bit is tested and the value shifts right.
    for (int bit = 0; bit < 8; ++bit) value = (value & 1) ? (value >> 1) ^ kMirroredPolynomial : value >> 1;
    table[index] = value;
  }
  return table;
}

constexpr Table kNormalTable = makeNormalTable();
constexpr Table kMirroredTable = makeMirroredTable();

struct Normal {
  static std::uint64_t step(std::uint64_t crc, std::uint8_t byte) {
    // The data byte is combined with the register's top byte to pick the entry, and the other
    // seven bytes move up one place.
    return kNormalTable[(byte ^ (crc >> 56)) & 0xFF] ^ (crc << 8);
  }
};
struct Mirrored {
  static std::uint64_t step(std::uint64_t crc, std::uint8_t byte) {
    // Here the low byte picks the entry and the register moves down one byte.
    return kMirroredTable[(crc ^ byte) & 0xFF] ^ (crc >> 8);
  }
};

// The byte order within a group of `count` (1-8) bytes.
constexpr std::uint8_t kGroupOrder[9][8] = {
    {}, {0}, {0, 1}, {0, 1, 2}, {2, 3, 0, 1}, {2, 3, 0, 1, 4}, {2, 3, 0, 1, 4, 5}, {2, 3, 0, 1, 4, 5, 6},
    {6, 7, 4, 5, 2, 3, 0, 1}};

template <typename Kind>
std::uint64_t crc64(std::uint64_t crc, const std::uint8_t* data, std::size_t size) {
  while (size != 0) {
    // A tail shorter than eight is its own group: 13 bytes give a group of 8 and then a group of
    // 5, taken in the order 2 3 0 1 4.
    const std::size_t count = size < 8 ? size : 8;
    // Every entry in kGroupOrder[count] is below count, so no read goes past the current group.
    for (std::size_t i = 0; i < count; ++i) crc = Kind::step(crc, data[kGroupOrder[count][i]]);
    data += count;
    size -= count;
  }
  return crc;
}

}  // namespace

std::uint64_t crc64Normal(std::uint64_t seed, const std::uint8_t* data, std::size_t size) {
  return ~crc64<Normal>(seed, data, size);
}

std::uint64_t crc64Mirrored(std::uint64_t seed, const std::uint8_t* data, std::size_t size) {
  return crc64<Mirrored>(seed, data, size);
}

std::uint64_t crc64Seed1(std::uint64_t seed, std::uint64_t length) {
  seed = (seed + length) * kMultiplier + kIncrement;
  // Both terms added here have zero low 32 bits, so the low half stays the first step's result and
  // only the high half gains bits.
  seed |= seed * (kMultiplier << 32) + (kIncrement << 32);
  return ~seed;
}

std::uint64_t crc64Seed2(std::uint64_t seed, std::uint64_t length) {
  seed = (seed + length) * kMultiplier + kIncrement;
  // Multiplying by 2^32 plus the multiplier adds the seed's low half into the high half. The low
  // half becomes the low 32 bits of seed times multiplier plus length plus increment.
  seed = seed * ((1ull << 32) + kMultiplier) + (length + kIncrement);
  return ~seed;
}

}  // namespace dwg

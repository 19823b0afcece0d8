#include "dwg_reed_solomon.h"

#include <cstring>

namespace dwg {

namespace {

// Swaps the parts of words a and b that `mask` selects in b and `mask << shift` in a: one step
// of the 8x8 byte transpose.
inline void swapParts(std::uint64_t& a, std::uint64_t& b, unsigned shift, std::uint64_t mask) {
  const std::uint64_t t = ((a >> shift) ^ b) & mask;
  a ^= t << shift;
  b ^= t;
}

// Transposes the 8x8 byte matrix whose rows are `rows` (row r, column c = byte c of rows[r] in
// memory order, which is the word's little end on the platforms this builds for).
inline void transpose8x8(std::uint64_t (&rows)[8]) {
  for (int r = 0; r < 4; ++r) swapParts(rows[r], rows[r + 4], 32, 0x00000000FFFFFFFFull);
  for (int r : {0, 1, 4, 5}) swapParts(rows[r], rows[r + 2], 16, 0x0000FFFF0000FFFFull);
  for (int r : {0, 2, 4, 6}) swapParts(rows[r], rows[r + 1], 8, 0x00FF00FF00FF00FFull);
}

}  // namespace

SectionBytes reedSolomonData(const std::uint8_t* encoded, std::size_t codewords, std::size_t dataSize,
                                          bool interleaved) {
  if (!interleaved) return SectionBytes(encoded, encoded + codewords * dataSize);
  // The stored bytes are a dataSize x codewords matrix (row i holds byte i of every codeword);
  // the data is its transpose. Gathering byte by byte was most of a 2007 read, so whole 8x8
  // blocks move as eight words, eight rows at a time: the rows are read front to back (the
  // file's bytes come from memory, where only a few sequential streams are prefetched), the
  // scattered writes land in the page's buffer, which the cache holds.
  SectionBytes data(codewords * dataSize);
  std::uint8_t* out = data.data();
  const std::size_t blockCodewords = codewords / 8 * 8, blockBytes = dataSize / 8 * 8;
  for (std::size_t i = 0; i < blockBytes; i += 8) {
    for (std::size_t codeword = 0; codeword < blockCodewords; codeword += 8) {
      std::uint64_t rows[8];
      for (std::size_t r = 0; r < 8; ++r) std::memcpy(&rows[r], encoded + (i + r) * codewords + codeword, 8);
      transpose8x8(rows);
      for (std::size_t c = 0; c < 8; ++c) std::memcpy(out + (codeword + c) * dataSize + i, &rows[c], 8);
    }
    for (std::size_t r = i; r < i + 8; ++r) {
      for (std::size_t c = blockCodewords; c < codewords; ++c) out[c * dataSize + r] = encoded[r * codewords + c];
    }
  }
  for (std::size_t r = blockBytes; r < dataSize; ++r) {
    for (std::size_t c = 0; c < codewords; ++c) out[c * dataSize + r] = encoded[r * codewords + c];
  }
  return data;
}

}  // namespace dwg

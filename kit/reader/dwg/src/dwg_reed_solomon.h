#pragma once
// Reed-Solomon coded data of R2007 files: codewords of 255 bytes, each `dataSize` data bytes
// (239 for system pages, 251 for data pages) then parity. The data is taken as stored; errors
// are not corrected (a damaged page fails the checks that follow).
#include <cstddef>
#include <cstdint>

#include "dwg_section_bytes.h"

namespace dwg {

constexpr std::size_t kCodewordSize = 255;
constexpr std::size_t kSystemPageDataSize = 239;
constexpr std::size_t kDataPageDataSize = 251;

// The number of codewords that carry `dataBytes` bytes.
inline std::size_t codewordsFor(std::uint64_t dataBytes, std::size_t dataSize) {
  return static_cast<std::size_t>((dataBytes + dataSize - 1) / dataSize);
}

// The data bytes of `codewords` codewords stored at `encoded` (codewords * 255 bytes): with
// `interleaved`, byte i of codeword j lies at j + i * codewords; otherwise the data of all
// codewords comes first, in order. Every byte of the result is written, so it is not cleared first.
SectionBytes reedSolomonData(const std::uint8_t* encoded, std::size_t codewords, std::size_t dataSize,
                                          bool interleaved);

}  // namespace dwg

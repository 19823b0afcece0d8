#pragma once
// The file header of R2007 files (AC1021): after the plain fields of the first 0x80 bytes, a
// Reed-Solomon coded block (three interleaved codewords) holding the compressed header that
// locates the page map and the section map.
#include <cstdint>
#include <string_view>

namespace dwg {

// File offset of the first page; page map offsets count from it.
constexpr std::uint64_t kR2007FirstPageOffset = 0x480;

// How a system page (page map, section map) is stored.
struct R2007SystemPage {
  std::uint64_t compressedSize = 0;
  std::uint64_t uncompressedSize = 0;
  std::uint64_t repeatCount = 0;  // copies of the data in the page
  std::uint64_t compressedCrc = 0;
  std::uint64_t uncompressedCrc = 0;
};

struct R2007FileHeader {
  std::uint64_t crcSeed = 0;
  std::uint64_t pageMapOffset = 0;  // file offset
  R2007SystemPage pageMap;
  std::uint64_t sectionMapId = 0;  // page number of the section map
  R2007SystemPage sectionMap;
};

// Decodes the header of `file`. False when the file is too short, the block does not
// decompress to the header's size, or the header's CRC does not match.
bool decodeR2007FileHeader(std::string_view file, R2007FileHeader& header);

}  // namespace dwg

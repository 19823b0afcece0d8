#pragma once
// The file header of R2004-family files (AC1018, AC1024, AC1027, AC1032): after the plain
// fields of the first 0x80 bytes, a 0x6C-byte block XORed with a fixed pseudo-random sequence
// that locates the page map and names the section map.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace dwg {

// File offset of the first page; page map addresses count from it.
constexpr std::uint64_t kR2004FirstPageOffset = 0x100;

struct R2004FileHeader {
  std::uint32_t pageMapId = 0;
  std::uint64_t pageMapOffset = 0;  // file offset of the page map's page
  std::uint32_t sectionMapId = 0;   // page number of the section map
  std::uint32_t pageCount = 0;      // largest page number in use
};

// Decodes the header of `file`. False when the file is too short, the decoded block lacks its
// identifier, or its CRC-32 does not match.
bool decodeR2004FileHeader(std::string_view file, R2004FileHeader& header);

// XORs `size` bytes with the pseudo-random sequence the header block is masked with.
void unmaskR2004Block(std::uint8_t* data, std::size_t size);

}  // namespace dwg

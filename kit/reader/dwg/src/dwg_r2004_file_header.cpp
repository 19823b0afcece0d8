/*
 * Reads the R2004-family header block at 0x80. The block is copied out, unmasked, and checked for
 * its identifier and CRC; only then are the page map and section map fields parsed from it.
 */
#include "dwg_r2004_file_header.h"

#include <cstring>

#include "dwg_byte_cursor.h"
#include "dwg_crc.h"

namespace dwg {

namespace {

constexpr std::size_t kBlockOffset = 0x80;
constexpr std::size_t kBlockSize = 0x6C;
constexpr std::size_t kCrcOffset = 0x68;
constexpr char kIdentifier[] = "AcFssFcAJMB";

// The CRC is taken with its own field zeroed, so the stored value is read first. Zeroing changes
// `block`, but the fields read later lie before 0x68.
bool crcMatches(std::uint8_t* block) {
  ByteCursor stored(block + kCrcOffset, 4);
  const std::uint32_t expected = stored.u32();
  std::memset(block + kCrcOffset, 0, 4);
  return crc32(0, block, kBlockSize) == expected;
}

}  // namespace

void unmaskR2004Block(std::uint8_t* data, std::size_t size) {
  std::uint32_t seed = 1;
  for (std::size_t i = 0; i < size; ++i) {
    // A linear congruential generator starting from 1, so every file gets the same mask. Each byte
    // is XORed with bits 16-23 of the next state.
    seed = seed * 0x343FD + 0x269EC3;
    data[i] ^= static_cast<std::uint8_t>(seed >> 16);
  }
}

bool decodeR2004FileHeader(std::string_view file, R2004FileHeader& header) {
  if (file.size() < kBlockOffset + kBlockSize) return false;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.data());

  std::uint8_t block[kBlockSize];
  std::memcpy(block, bytes + kBlockOffset, kBlockSize);
  unmaskR2004Block(block, kBlockSize);
  // `sizeof kIdentifier` counts the terminating NUL, so 12 bytes are compared.
  if (std::memcmp(block, kIdentifier, sizeof kIdentifier) != 0 || !crcMatches(block)) return false;

  ByteCursor fields(block, kBlockSize);
  fields.skip(0x50);
  header.pageMapId = fields.u32();
  // The stored offset counts from the first page, so 0x100 is added to make it a file offset.
  header.pageMapOffset = fields.u64() + kR2004FirstPageOffset;
  header.sectionMapId = fields.u32();
  header.pageCount = fields.u32();
  return !fields.failed();
}

}  // namespace dwg

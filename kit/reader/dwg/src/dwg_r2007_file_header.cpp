/*
 * Decodes the R2007 file header. The Reed-Solomon block at 0x80 is de-interleaved from three
 * codewords, and its 0x20-byte prefix gives the signed length of the header data. That data is
 * copied when the length is negative, or otherwise decompressed, into exactly 0x110 bytes. The
 * header's CRC-64 is checked with its own field zeroed, and only then are the page map and section
 * map fields read. decodeR2007FileHeader runs these steps in that order and leaves `header`
 * untouched on any failure.
 */
#include "dwg_r2007_file_header.h"

#include <cstring>
#include <vector>

#include "dwg_byte_cursor.h"
#include "dwg_crc64.h"
#include "dwg_r2007_decompressor.h"
#include "dwg_reed_solomon.h"

namespace dwg {

namespace {

constexpr std::size_t kBlockOffset = 0x80;
constexpr std::size_t kCodewords = 3;
constexpr std::size_t kPrefixSize = 0x20;
constexpr std::size_t kHeaderSize = 0x110;
constexpr std::size_t kCrcOffset = 0x108;

// The header's bytes from the decoded block: a prefix (CRCs, then the signed length, negative
// for data stored uncompressed) and the data.
bool unpackHeader(const SectionBytes& block, std::uint8_t* header) {
  ByteCursor prefix(block.data(), kPrefixSize);
  prefix.skip(0x18);
  const auto length = static_cast<std::int32_t>(prefix.u32());
  const std::uint8_t* data = block.data() + kPrefixSize;
  // Three codewords carry 3 × 239 = 717 data bytes, so 717 − 0x20 = 685 bytes follow the prefix.
  const std::size_t available = block.size() - kPrefixSize;
  if (length < 0) {
    // A negative length means the data is stored as is. Its magnitude must cover the 0x110 header
    // bytes and the block must hold them; for example, −0x110 copies exactly 0x110 bytes. Widening
    // to int64 before negating keeps INT32_MIN defined.
    if (static_cast<std::size_t>(-static_cast<std::int64_t>(length)) < kHeaderSize || kHeaderSize > available) return false;
    std::memcpy(header, data, kHeaderSize);
    return true;
  }
  std::size_t produced = 0;
  // The compressed length must fit in the block after the prefix, and decompression must yield
  // exactly 0x110 bytes; a shorter result would leave part of `decoded` unwritten.
  return static_cast<std::size_t>(length) <= available &&
         decompressR2007(data, static_cast<std::size_t>(length), header, kHeaderSize, produced) &&
         produced == kHeaderSize;
}

bool crcMatches(std::uint8_t* header) {
  ByteCursor stored(header + kCrcOffset, 8);
  const std::uint64_t expected = stored.u64();
  // The CRC is computed over the header with its own field zeroed, so the stored value is read
  // before the field is overwritten.
  std::memset(header + kCrcOffset, 0, 8);
  return crc64Normal(crc64Seed2(0, kHeaderSize), header, kHeaderSize) == expected;
}

// The fields at their offsets in the decompressed header.
void readFields(const std::uint8_t* bytes, R2007FileHeader& header) {
  auto at = [bytes](std::size_t offset) {
    ByteCursor cursor(bytes + offset, 8);
    return cursor.u64();
  };
  header.pageMap.compressedCrc = at(0x10);
  header.pageMap.repeatCount = at(0x18);
  // The header counts the page map's offset from the first page, so 0x480 is added to get a file
  // offset.
  header.pageMapOffset = at(0x38) + kR2007FirstPageOffset;
  header.pageMap.compressedSize = at(0x50);
  header.pageMap.uncompressedSize = at(0x58);
  header.pageMap.uncompressedCrc = at(0x80);
  header.sectionMap.uncompressedCrc = at(0xA8);
  header.sectionMap.compressedSize = at(0xB0);
  header.sectionMapId = at(0xC0);
  header.sectionMap.uncompressedSize = at(0xC8);
  header.sectionMap.compressedCrc = at(0xD0);
  header.sectionMap.repeatCount = at(0xD8);
  header.crcSeed = at(0xF0);
}

}  // namespace

bool decodeR2007FileHeader(std::string_view file, R2007FileHeader& header) {
  // The three 255-byte codewords must lie wholly after 0x80, which needs at least 0x80 + 765
  // bytes.
  if (file.size() < kBlockOffset + kCodewords * kCodewordSize) return false;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.data());
  const SectionBytes block =
      reedSolomonData(bytes + kBlockOffset, kCodewords, kSystemPageDataSize, true);
  std::uint8_t decoded[kHeaderSize];
  if (!unpackHeader(block, decoded) || !crcMatches(decoded)) return false;
  readFields(decoded, header);
  return true;
}

}  // namespace dwg

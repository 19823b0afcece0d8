/*
 * Reads the R2007 system pages. readR2007SystemPage de-interleaves a page's Reed-Solomon
 * codewords, checks the CRC of the compressed bytes, then copies or decompresses them and checks
 * the CRC of the result. readR2007PageMap maps page numbers to file offsets by summing entry sizes
 * from the first page. readR2007SectionMap needs that map, because it finds the section map's page
 * through it. Section descriptions are then parsed one after another, each followed by its name
 * and its page entries.
 */
#include "dwg_r2007_maps.h"

#include <cstring>
#include <vector>

#include "dwg_byte_cursor.h"
#include "dwg_crc64.h"
#include "dwg_r2007_decompressor.h"
#include "dwg_reed_solomon.h"

namespace dwg {

namespace {

constexpr std::uint64_t kAlignment = 8;
constexpr std::size_t kPageMapEntrySize = 16;
constexpr std::size_t kDescriptionSize = 64;
constexpr std::size_t kPageEntrySize = 56;
constexpr std::uint64_t kInterleaved = 4;
// System pages are small: a map entry per page of at least 0x20 file bytes.
constexpr std::uint64_t kSystemPageAllowance = 1 << 16;

// Rounds up to a multiple of 8 (13 → 16, 16 → 16); each repeated copy of the compressed data takes
// this much room.
std::uint64_t aligned(std::uint64_t size) { return (size + kAlignment - 1) / kAlignment * kAlignment; }

bool fitsFile(std::string_view file, std::uint64_t offset, std::uint64_t size) {
  // The offset is tested first, so `file.size() - offset` cannot wrap and `offset + size` is never
  // formed.
  return offset <= file.size() && size <= file.size() - offset;
}

bool unpack(const std::uint8_t* data, const R2007SystemPage& page, std::uint64_t crcSeed, std::string& out) {
  out.assign(static_cast<std::size_t>(page.uncompressedSize), '\0');
  auto* target = reinterpret_cast<std::uint8_t*>(&out[0]);
  if (page.compressedSize >= page.uncompressedSize) {
    std::memcpy(target, data, out.size());
  } else {
    std::size_t produced = 0;
    if (!decompressR2007(data, static_cast<std::size_t>(page.compressedSize), target, out.size(), produced) ||
        produced != out.size()) {
      return false;
    }
  }
  // The decompressed bytes are checked with a CRC seeded from the header's seed and their length.
  return crc64Mirrored(crc64Seed1(crcSeed, out.size()), target, out.size()) == page.uncompressedCrc;
}

// The section name: UTF-16 of `length` bytes, ending with a NUL character; names are ASCII.
bool readName(ByteCursor& cursor, std::uint64_t length, std::string& name) {
  const std::uint8_t* bytes = length <= cursor.remaining() ? cursor.bytes(static_cast<std::size_t>(length)) : nullptr;
  if (!bytes) return false;
  // Reads little-endian 16-bit units up to the first NUL. An odd final byte is ignored, non-ASCII
  // units become '?', and a length of 0 gives an empty name.
  for (std::size_t i = 0; i + 1 < length; i += 2) {
    const unsigned unit = bytes[i] | (bytes[i + 1] << 8);
    if (unit == 0) break;
    name += unit < 0x80 ? static_cast<char>(unit) : '?';
  }
  return true;
}

bool readPages(ByteCursor& cursor, std::uint64_t count, SectionDescription& section) {
  // Each entry takes 56 bytes, so checking the count against the bytes left before resize keeps a
  // huge count from allocating; for example, 100 bytes left allow one page.
  if (count > cursor.remaining() / kPageEntrySize) return false;
  section.pages.resize(static_cast<std::size_t>(count));
  for (SectionPage& page : section.pages) {
    page.startOffset = cursor.u64();
    cursor.skip(8);  // the page's size in the file, also in the page map
    page.pageNumber = cursor.u64();
    page.uncompressedSize = cursor.u64();
    page.compressedSize = cursor.u64();
    page.checksum = cursor.u64();
    cursor.skip(8);  // a CRC of the stored bytes; the checksum covers the data
  }
  return !cursor.failed();
}

bool readDescription(ByteCursor& cursor, SectionDescription& section) {
  section.size = cursor.u64();
  section.maxPageSize = cursor.u64();
  // Only the value 1 marks encryption, and only 4 marks interleaving.
  section.encrypted = cursor.u64() == 1;
  cursor.skip(8);  // hash code
  const std::uint64_t nameLength = cursor.u64();
  cursor.skip(8);
  section.interleaved = cursor.u64() == kInterleaved;
  const std::uint64_t pageCount = cursor.u64();
  // The name and the page entries follow the fixed fields in the same stream, so the next
  // description starts right after the last page entry.
  return !cursor.failed() && readName(cursor, nameLength, section.name) && readPages(cursor, pageCount, section);
}

}  // namespace

bool readR2007SystemPage(std::string_view file, std::uint64_t fileOffset, const R2007SystemPage& page,
                         std::uint64_t crcSeed, std::string& out) {
  // Sizes may exceed the file by 64 KiB. The repeat count is bounded so that
  // aligned(compressedSize) × repeatCount stays within `limit` and cannot overflow.
  const std::uint64_t limit = file.size() + kSystemPageAllowance;
  if (page.compressedSize == 0 || page.compressedSize > limit || page.uncompressedSize > limit ||
      page.repeatCount == 0 || page.repeatCount > limit / aligned(page.compressedSize)) {
    return false;
  }
  // Example: compressedSize 100 and repeatCount 2 give 104 × 2 = 208 data bytes, which is one
  // 239-byte codeword, so 255 file bytes must fit.
  const std::size_t codewords = codewordsFor(aligned(page.compressedSize) * page.repeatCount, kSystemPageDataSize);
  if (!fitsFile(file, fileOffset, static_cast<std::uint64_t>(codewords) * kCodewordSize)) return false;
  const auto* encoded = reinterpret_cast<const std::uint8_t*>(file.data()) + fileOffset;
  const SectionBytes data = reedSolomonData(encoded, codewords, kSystemPageDataSize, true);
  const auto size = static_cast<std::size_t>(page.compressedSize);
  // Only the first copy, compressedSize bytes long, is checked and decoded, with the CRC seeded
  // from the header's seed and that length.
  if (crc64Mirrored(crc64Seed1(crcSeed, size), data.data(), size) != page.compressedCrc) return false;
  return unpack(data.data(), page, crcSeed, out);
}

bool readR2007PageMap(std::string_view file, const R2007FileHeader& header, PageMap& pages) {
  std::string map;
  if (!readR2007SystemPage(file, header.pageMapOffset, header.pageMap, header.crcSeed, map)) return false;
  // Each entry is an 8-byte size followed by an 8-byte page number; a partial entry rejects the
  // map.
  if (map.size() % kPageMapEntrySize != 0) return false;
  ByteCursor cursor(reinterpret_cast<const std::uint8_t*>(map.data()), map.size());
  std::uint64_t offset = kR2007FirstPageOffset;
  while (!cursor.atEnd()) {
    const std::uint64_t size = cursor.u64();
    // A page numbered zero or below is not mapped, but `offset` still advances past its size.
    const auto number = static_cast<std::int64_t>(cursor.u64());
    if (!fitsFile(file, offset, size)) return false;
    // A duplicate page number fails the whole map rather than keeping either location.
    if (number > 0 && !pages.emplace(static_cast<std::uint64_t>(number), PageLocation{offset, size}).second) {
      return false;
    }
    offset += size;
  }
  return true;
}

bool readR2007SectionMap(std::string_view file, const R2007FileHeader& header, const PageMap& pages,
                         SectionMap& sections) {
  const auto location = pages.find(header.sectionMapId);
  if (location == pages.end()) return false;
  std::string map;
  if (!readR2007SystemPage(file, location->second.fileOffset, header.sectionMap, header.crcSeed, map)) return false;
  ByteCursor cursor(reinterpret_cast<const std::uint8_t*>(map.data()), map.size());
  // Descriptions are read while 64 bytes, the fixed part, remain; a shorter tail is ignored.
  while (cursor.remaining() >= kDescriptionSize) {
    sections.emplace_back();
    if (!readDescription(cursor, sections.back())) return false;
  }
  return true;
}

}  // namespace dwg

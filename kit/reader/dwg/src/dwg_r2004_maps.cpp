/*
 * Reads the two system pages of R2004-family files. readR2004SystemPage checks a page's header and
 * checksum and unpacks its data. The page map becomes page locations whose addresses are running
 * totals of page sizes, starting at 0x100. The section map page is found through that page map, so
 * the page map has to be read first, and is parsed into section descriptions with their page
 * lists.
 */
#include "dwg_r2004_maps.h"

#include <cstring>

#include "dwg_byte_cursor.h"
#include "dwg_page_checksum.h"
#include "dwg_r2004_decompressor.h"

namespace dwg {

namespace {

constexpr std::uint32_t kPageMapType = 0x41630E3B;
constexpr std::uint32_t kSectionMapType = 0x4163003B;
constexpr std::size_t kSystemHeaderSize = 0x14;
constexpr std::size_t kChecksumOffset = 0x10;
constexpr std::uint32_t kCompressed = 2;
constexpr std::size_t kGapEntrySize = 16;
constexpr std::size_t kSectionMapPreamble = 20;
constexpr std::size_t kDescriptionSize = 0x60;
constexpr std::size_t kNameSize = 64;
constexpr std::size_t kPageEntrySize = 16;
// System pages are small: a map entry per page of at least 0x20 file bytes.
constexpr std::uint64_t kSystemPageAllowance = 1 << 16;

// Five u32 fields in file order, 0x14 bytes in all; the checksum is the last, at 0x10.
struct SystemPageHeader {
  std::uint32_t type = 0;
  std::uint32_t decompressedSize = 0;
  std::uint32_t compressedSize = 0;
  std::uint32_t compression = 0;
  std::uint32_t checksum = 0;
};

// The checksum covers the header with its checksum field zero, then the data.
bool checksumMatches(const std::uint8_t* page, const SystemPageHeader& header) {
  // A local copy is zeroed and summed, leaving the page bytes unchanged. The header's sum then
  // seeds the sum of the data.
  std::uint8_t copy[kSystemHeaderSize];
  std::memcpy(copy, page, kSystemHeaderSize);
  std::memset(copy + kChecksumOffset, 0, 4);
  const std::uint32_t seed = r2004PageChecksum(0, copy, kSystemHeaderSize);
  return r2004PageChecksum(seed, page + kSystemHeaderSize, header.compressedSize) == header.checksum;
}

bool unpack(const std::uint8_t* data, const SystemPageHeader& header, std::string& out) {
  // `out` is sized from the header first, and that size is the capacity decompression gets.
  out.assign(header.decompressedSize, '\0');
  auto* target = reinterpret_cast<std::uint8_t*>(&out[0]);
  if (header.compression != kCompressed) {
    // Stored data must declare equal sizes, and is then copied unchanged.
    if (header.compressedSize != header.decompressedSize) return false;
    std::memcpy(target, data, header.compressedSize);
    return true;
  }
  std::size_t produced = 0;
  // A short result fails too, so a successful `out` holds exactly decompressedSize decoded bytes.
  return decompressR2004(data, header.compressedSize, target, out.size(), produced) &&
         produced == header.decompressedSize;
}

// The NUL-terminated name in a fixed-size field.
std::string fixedName(const std::uint8_t* field) {
  const void* end = std::memchr(field, 0, kNameSize);
  // With no NUL in the 64 bytes, the whole field is the name.
  const std::size_t length = end ? static_cast<const std::uint8_t*>(end) - field : kNameSize;
  return std::string(reinterpret_cast<const char*>(field), length);
}

bool readPages(ByteCursor& cursor, std::uint32_t count, SectionDescription& section) {
  // Entries are 16 bytes each. A count the remaining data cannot hold fails before the resize, so
  // a damaged count cannot force a large allocation.
  if (count > cursor.remaining() / kPageEntrySize) return false;
  section.pages.resize(count);
  for (SectionPage& page : section.pages) {
    page.pageNumber = cursor.u32();
    page.compressedSize = cursor.u32();
    page.startOffset = cursor.u64();
    // R2004 page entries carry no decoded size, so each page is taken to decode to maxPageSize.
    page.uncompressedSize = section.maxPageSize;
  }
  return !cursor.failed();
}

bool readDescription(ByteCursor& cursor, SectionDescription& section) {
  section.size = cursor.u64();
  const std::uint32_t pageCount = cursor.u32();
  section.maxPageSize = cursor.u32();
  cursor.skip(4);
  // Only the value 2 marks a compressed section, and only the value 1 marks an encrypted one.
  section.compressed = cursor.u32() == kCompressed;
  section.sectionNumber = cursor.u32();
  section.encrypted = cursor.u32() == 1;
  const std::uint8_t* name = cursor.bytes(kNameSize);
  if (!name) return false;
  section.name = fixedName(name);
  return readPages(cursor, pageCount, section);
}

}  // namespace

bool readR2004SystemPage(std::string_view file, std::uint64_t fileOffset, std::uint32_t type, std::string& out) {
  // Written as a subtraction so that fileOffset plus the header size cannot overflow.
  if (fileOffset > file.size() || file.size() - fileOffset < kSystemHeaderSize) return false;
  const auto* page = reinterpret_cast<const std::uint8_t*>(file.data()) + fileOffset;
  ByteCursor cursor(page, file.size() - fileOffset);
  SystemPageHeader header;
  header.type = cursor.u32();
  header.decompressedSize = cursor.u32();
  header.compressedSize = cursor.u32();
  header.compression = cursor.u32();
  header.checksum = cursor.u32();
  // A different page type, or a compressed size past the end of the file, rejects the page.
  if (header.type != type || header.compressedSize > cursor.remaining()) return false;
  // The decoded size may exceed the file by at most 64 KiB, which bounds the allocation a damaged
  // header can ask for.
  if (header.decompressedSize > file.size() + kSystemPageAllowance) return false;
  return checksumMatches(page, header) && unpack(page + kSystemHeaderSize, header, out);
}

bool readR2004PageMap(std::string_view file, const R2004FileHeader& header, PageMap& pages) {
  std::string map;
  if (!readR2004SystemPage(file, header.pageMapOffset, kPageMapType, map)) return false;
  ByteCursor cursor(reinterpret_cast<const std::uint8_t*>(map.data()), map.size());
  // Addresses are not stored: each page starts where the one before ended. Sizes 0x80 then 0x200
  // put pages at 0x100 and 0x180.
  std::uint64_t address = kR2004FirstPageOffset;
  while (!cursor.atEnd()) {
    const auto number = static_cast<std::int32_t>(cursor.u32());
    const std::uint32_t size = cursor.u32();
    // A running address past the end of the file means the map is damaged.
    if (cursor.failed() || address > file.size()) return false;
    // A negative number marks a gap, whose entry carries 16 more bytes that are skipped.
    if (number < 0) {
      cursor.skip(kGapEntrySize);
    } else if (!pages.emplace(static_cast<std::uint64_t>(number), PageLocation{address, size}).second) {
      return false;
    }
    // Gaps advance the address too, so the pages after them stay placed correctly.
    address += size;
  }
  return !cursor.failed();
}

bool readR2004SectionMap(std::string_view file, const R2004FileHeader& header, const PageMap& pages,
                         SectionMap& sections) {
  // The section map's page number comes from the header and is looked up in the page map read
  // before.
  const auto location = pages.find(header.sectionMapId);
  if (location == pages.end()) return false;
  std::string map;
  if (!readR2004SystemPage(file, location->second.fileOffset, kSectionMapType, map)) return false;
  ByteCursor cursor(reinterpret_cast<const std::uint8_t*>(map.data()), map.size());
  const std::uint32_t count = cursor.u32();
  // The count is the first u32 of a 20-byte preamble; the rest of the preamble is skipped.
  cursor.skip(kSectionMapPreamble - 4);
  // Each description takes at least 0x60 bytes before its page entries, so an impossible count is
  // rejected before the resize.
  if (cursor.failed() || count > cursor.remaining() / kDescriptionSize) return false;
  sections.resize(count);
  for (SectionDescription& section : sections) {
    if (!readDescription(cursor, section)) return false;
  }
  return true;
}

}  // namespace dwg

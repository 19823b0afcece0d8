// R2004-family files (AC1018, AC1024, AC1027, AC1032): a masked file header locates the page
// map; the section map lists each named section's pages; each data page has a masked 32-byte
// header with checksums, then its compressed bytes.
#include <cstring>

#include "dwg_byte_cursor.h"
#include "dwg_containers.h"
#include "dwg_page_checksum.h"
#include "dwg_paged_container.h"
#include "dwg_r2004_decompressor.h"
#include "dwg_r2004_file_header.h"
#include "dwg_r2004_maps.h"

namespace dwg {

namespace {

constexpr std::uint32_t kDataPageType = 0x4163043B;
constexpr std::uint32_t kDataPageMask = 0x4164536B;
constexpr std::size_t kDataPageHeaderSize = 32;
constexpr std::size_t kHeaderChecksumOffset = 0x18;

struct DataPageHeader {
  std::uint32_t type = 0;
  std::uint32_t sectionNumber = 0;
  std::uint32_t dataSize = 0;
  std::uint32_t pageSize = 0;
  std::uint32_t startOffset = 0;
  std::uint32_t headerChecksum = 0;
  std::uint32_t dataChecksum = 0;
};

// Unmasks the page header in place (each long XORed with the mask and the page's file offset).
DataPageHeader unmaskHeader(std::uint8_t* bytes, std::uint64_t fileOffset) {
  const std::uint32_t mask = kDataPageMask ^ static_cast<std::uint32_t>(fileOffset);
  for (std::size_t i = 0; i < kDataPageHeaderSize; i += 4) {
    for (std::size_t b = 0; b < 4; ++b) bytes[i + b] ^= static_cast<std::uint8_t>(mask >> (8 * b));
  }
  ByteCursor cursor(bytes, kDataPageHeaderSize);
  DataPageHeader header;
  header.type = cursor.u32();
  header.sectionNumber = cursor.u32();
  header.dataSize = cursor.u32();
  header.pageSize = cursor.u32();
  header.startOffset = cursor.u32();
  cursor.skip(4);
  header.headerChecksum = cursor.u32();
  header.dataChecksum = cursor.u32();
  return header;
}

// The header agrees with the map, and both checksums (data, then the header seeded with the
// data's) match.
bool pageIntact(std::uint8_t* headerBytes, const DataPageHeader& header, const std::uint8_t* data,
                const SectionDescription& section, const SectionPage& page) {
  if (header.type != kDataPageType || header.sectionNumber != section.sectionNumber ||
      header.dataSize != page.compressedSize || header.startOffset != static_cast<std::uint32_t>(page.startOffset)) {
    return false;
  }
  if (r2004PageChecksum(0, data, header.dataSize) != header.dataChecksum) return false;
  std::memset(headerBytes + kHeaderChecksumOffset, 0, 4);
  return r2004PageChecksum(header.dataChecksum, headerBytes, kDataPageHeaderSize) == header.headerChecksum;
}

class DataPageReader {
 public:
  DataPageReader(std::string_view file, const PageMap& pages, const SectionDescription& section)
      : m_file(file), m_pages(pages), m_section(section) {}

  bool operator()(const SectionPage& page, std::uint8_t* target) const {
    const auto location = m_pages.find(page.pageNumber);
    if (location == m_pages.end()) return false;
    const std::uint64_t offset = location->second.fileOffset;
    if (offset > m_file.size() || m_file.size() - offset < kDataPageHeaderSize ||
        page.compressedSize > m_file.size() - offset - kDataPageHeaderSize) {
      return false;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(m_file.data()) + offset;
    std::uint8_t headerBytes[kDataPageHeaderSize];
    std::memcpy(headerBytes, bytes, kDataPageHeaderSize);
    const DataPageHeader header = unmaskHeader(headerBytes, offset);
    const std::uint8_t* data = bytes + kDataPageHeaderSize;
    if (!pageIntact(headerBytes, header, data, m_section, page)) return false;
    return unpack(data, header.dataSize, target, static_cast<std::size_t>(page.uncompressedSize));
  }

 private:
  // Fills the whole page: a page that decodes short ends in zeros.
  bool unpack(const std::uint8_t* data, std::size_t size, std::uint8_t* target, std::size_t capacity) const {
    std::size_t produced = size < capacity ? size : capacity;
    if (!m_section.compressed) {
      std::memcpy(target, data, produced);
    } else if (!decompressR2004(data, size, target, capacity, produced)) {
      return false;
    }
    std::memset(target + produced, 0, capacity - produced);
    return true;
  }

  std::string_view m_file;
  const PageMap& m_pages;
  const SectionDescription& m_section;
};

}  // namespace

bool readR2004Container(std::string_view file, FileSections& sections) {
  return readPagedContainer<R2004FileHeader, DataPageReader>(file, sections, decodeR2004FileHeader, readR2004PageMap,
                                                             readR2004SectionMap);
}

}  // namespace dwg

// R2007 files (AC1021): a Reed-Solomon coded file header locates the page map and names the
// section map; data pages are Reed-Solomon codewords (interleaved for the sections read here)
// holding compressed data, each checked by the checksum of its decompressed bytes.
#include <cstring>

#include "dwg_containers.h"
#include "dwg_page_checksum.h"
#include "dwg_paged_container.h"
#include "dwg_r2007_decompressor.h"
#include "dwg_r2007_file_header.h"
#include "dwg_r2007_maps.h"
#include "dwg_reed_solomon.h"

namespace dwg {

namespace {

constexpr std::uint64_t kAlignment = 8;

class DataPageReader {
 public:
  DataPageReader(std::string_view file, const PageMap& pages, const SectionDescription& section)
      : m_file(file), m_pages(pages), m_section(section) {}

  bool operator()(const SectionPage& page, std::uint8_t* target) const {
    const auto location = m_pages.find(page.pageNumber);
    // A stored size beyond the file is damage (and must not overflow what follows).
    if (location == m_pages.end() || page.compressedSize == 0 || page.compressedSize > m_file.size()) return false;
    const std::uint64_t stored = (page.compressedSize + kAlignment - 1) / kAlignment * kAlignment;
    const std::size_t codewords = codewordsFor(stored, kDataPageDataSize);
    const std::uint64_t offset = location->second.fileOffset;
    if (offset > m_file.size() || static_cast<std::uint64_t>(codewords) * kCodewordSize > m_file.size() - offset) {
      return false;
    }
    const auto* encoded = reinterpret_cast<const std::uint8_t*>(m_file.data()) + offset;
    const SectionBytes data =
        reedSolomonData(encoded, codewords, kDataPageDataSize, m_section.interleaved);
    const auto size = static_cast<std::size_t>(page.uncompressedSize);
    return unpack(data.data(), static_cast<std::size_t>(page.compressedSize), target, size) &&
           r2007PageChecksum(0, target, size) == page.checksum;
  }

 private:
  static bool unpack(const std::uint8_t* data, std::size_t size, std::uint8_t* target, std::size_t capacity) {
    if (size >= capacity) {
      std::memcpy(target, data, capacity);
      return true;
    }
    std::size_t produced = 0;
    return decompressR2007(data, size, target, capacity, produced) && produced == capacity;
  }

  std::string_view m_file;
  const PageMap& m_pages;
  const SectionDescription& m_section;
};

}  // namespace

bool readR2007Container(std::string_view file, FileSections& sections) {
  return readPagedContainer<R2007FileHeader, DataPageReader>(file, sections, decodeR2007FileHeader, readR2007PageMap,
                                                             readR2007SectionMap);
}

}  // namespace dwg

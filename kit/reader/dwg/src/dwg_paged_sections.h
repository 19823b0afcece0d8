#pragma once
// The maps of paged files (R2004 and later): where each page lies in the file, and which pages,
// at which offsets, make up each named section. Both the R2004-family and the R2007 container
// decode their own maps into these records and assemble sections from them the same way.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace dwg {

// The section names the later stages read; every other section is left alone.
constexpr std::string_view kHeaderSectionName = "AcDb:Header";
constexpr std::string_view kClassesSectionName = "AcDb:Classes";
constexpr std::string_view kObjectMapSectionName = "AcDb:Handles";
constexpr std::string_view kObjectsSectionName = "AcDb:AcDbObjects";

struct PageLocation {
  std::uint64_t fileOffset = 0;
  std::uint64_t size = 0;  // bytes the page takes in the file
};

// Page number -> location.
using PageMap = std::map<std::uint64_t, PageLocation>;

// One page of a section as its map lists it.
struct SectionPage {
  std::uint64_t pageNumber = 0;
  std::uint64_t startOffset = 0;       // in the assembled section
  std::uint64_t compressedSize = 0;    // stored bytes
  std::uint64_t uncompressedSize = 0;  // R2007 only; R2004 pages decompress to maxPageSize
  std::uint64_t checksum = 0;          // R2007 only: of the decompressed bytes
};

struct SectionDescription {
  std::string name;
  std::uint64_t size = 0;  // assembled size
  std::uint64_t maxPageSize = 0;
  std::uint64_t sectionNumber = 0;  // R2004: page headers name it
  bool compressed = true;
  bool encrypted = false;
  bool interleaved = false;  // R2007: Reed-Solomon blocks interleaved
  std::vector<SectionPage> pages;
};

using SectionMap = std::vector<SectionDescription>;

// The description named `name`, or null.
const SectionDescription* findSection(const SectionMap& map, std::string_view name);

}  // namespace dwg

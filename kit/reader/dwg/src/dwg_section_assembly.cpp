#include "dwg_section_assembly.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace dwg {

namespace {

constexpr std::uint64_t kExpansionRatio = 64;
constexpr std::uint64_t kLimitAllowance = 1 << 20;

// The buffer length that holds every page at its offset (pages may decode past the section's
// end, e.g. R2004 pages always decode to the full page size).
bool extentOf(const SectionDescription& section, std::uint64_t limit, std::uint64_t& extent) {
  if (section.size > limit) return false;
  extent = section.size;
  for (const SectionPage& page : section.pages) {
    if (page.startOffset > limit || page.uncompressedSize > limit - page.startOffset) return false;
    extent = std::max(extent, page.startOffset + page.uncompressedSize);
  }
  return true;
}

}  // namespace

std::uint64_t sectionSizeLimit(std::uint64_t fileSize) {
  // Also within what one buffer of this platform can index.
  const std::uint64_t addressable = std::numeric_limits<std::size_t>::max() / 4;
  return std::min(fileSize * kExpansionRatio + kLimitAllowance, addressable);
}

bool assembleSection(const SectionDescription& section, std::uint64_t limit, const PageDecoder& decode,
                     std::string& out, std::size_t& damagedPages) {
  std::uint64_t extent = 0;
  if (!extentOf(section, limit, extent)) return false;
  out.assign(static_cast<std::size_t>(extent), '\0');
  auto* buffer = reinterpret_cast<std::uint8_t*>(&out[0]);
  for (const SectionPage& page : section.pages) {
    std::uint8_t* target = buffer + page.startOffset;
    if (decode(page, target)) continue;
    std::memset(target, 0, static_cast<std::size_t>(page.uncompressedSize));
    ++damagedPages;
  }
  out.resize(static_cast<std::size_t>(section.size));
  return true;
}

}  // namespace dwg

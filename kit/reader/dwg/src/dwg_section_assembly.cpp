#include "dwg_section_assembly.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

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

// Zeroes the bytes of `buffer` (of `extent` bytes) that no page covers.
void zeroGaps(const SectionDescription& section, std::uint8_t* buffer, std::uint64_t extent) {
  std::vector<std::pair<std::uint64_t, std::uint64_t>> spans;
  spans.reserve(section.pages.size());
  for (const SectionPage& page : section.pages) spans.emplace_back(page.startOffset, page.startOffset + page.uncompressedSize);
  std::sort(spans.begin(), spans.end());
  std::uint64_t covered = 0;
  for (const auto& [start, end] : spans) {
    if (start > covered) std::memset(buffer + covered, 0, static_cast<std::size_t>(start - covered));
    covered = std::max(covered, end);
  }
  if (extent > covered) std::memset(buffer + covered, 0, static_cast<std::size_t>(extent - covered));
}

}  // namespace

std::uint64_t sectionSizeLimit(std::uint64_t fileSize) {
  // Also within what one buffer of this platform can index.
  const std::uint64_t addressable = std::numeric_limits<std::size_t>::max() / 4;
  return std::min(fileSize * kExpansionRatio + kLimitAllowance, addressable);
}

bool assembleSection(const SectionDescription& section, std::uint64_t limit, const PageDecoder& decode,
                     SectionBytes& out, std::size_t& damagedPages) {
  std::uint64_t extent = 0;
  if (!extentOf(section, limit, extent)) return false;
  out.clear();
  out.reserve(std::max<std::size_t>(static_cast<std::size_t>(extent), 1));  // never a null target
  out.resize(static_cast<std::size_t>(extent));
  std::uint8_t* buffer = out.data();
  zeroGaps(section, buffer, extent);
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

#pragma once
// Puts a named section of a paged file together from its pages.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "dwg_paged_sections.h"
#include "dwg_section_bytes.h"

namespace dwg {

// The largest assembled section a file of `fileSize` bytes may declare: compression of real
// drawings stays far below this ratio, and it keeps memory proportional to the file.
std::uint64_t sectionSizeLimit(std::uint64_t fileSize);

// Decodes one page into `target`, which has room for the page's uncompressedSize bytes, and
// writes every one of them (a page that decodes to fewer bytes zeroes the rest); false for a
// damaged page (its bytes are then zeroed).
using PageDecoder = std::function<bool(const SectionPage& page, std::uint8_t* target)>;

// Assembles `section` into `out`: a buffer of the section's size, each page decoded at its
// start offset, and the bytes no page covers zero (pages the map leaves out are all-zero pages). False, with nothing
// allocated, when the section's size or a page's extent exceeds `limit`. Damaged pages cost
// only themselves and are counted in `damagedPages`.
bool assembleSection(const SectionDescription& section, std::uint64_t limit, const PageDecoder& decode,
                     SectionBytes& out, std::size_t& damagedPages);

}  // namespace dwg

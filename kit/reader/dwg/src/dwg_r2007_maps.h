#pragma once
// The system pages of R2007 files: the page map (page number -> file offset) and the section
// map (named sections, their pages and how each page is stored).
#include <string>
#include <string_view>

#include "dwg_paged_sections.h"
#include "dwg_r2007_file_header.h"

namespace dwg {

// Reads a system page at `fileOffset` as `page` describes it: Reed-Solomon codewords holding
// the (compressed) data repeated, the CRCs of the compressed and decompressed data checked.
// The data goes to `out`; false for any mismatch.
bool readR2007SystemPage(std::string_view file, std::uint64_t fileOffset, const R2007SystemPage& page,
                         std::uint64_t crcSeed, std::string& out);

// The page map the header points to. False when it is damaged.
bool readR2007PageMap(std::string_view file, const R2007FileHeader& header, PageMap& pages);

// The section map on the page the header names. False when it is damaged.
bool readR2007SectionMap(std::string_view file, const R2007FileHeader& header, const PageMap& pages,
                         SectionMap& sections);

}  // namespace dwg

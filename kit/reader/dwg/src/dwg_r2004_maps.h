#pragma once
// The system pages of R2004-family files: the page map (page number -> file offset) and the
// section map (named sections and their pages).
#include <string>
#include <string_view>

#include "dwg_paged_sections.h"
#include "dwg_r2004_file_header.h"

namespace dwg {

// Reads the system page at `fileOffset`: its 0x14-byte header (`type`, sizes, compression,
// checksum), checked, then its data decompressed into `out`. False for any mismatch.
bool readR2004SystemPage(std::string_view file, std::uint64_t fileOffset, std::uint32_t type, std::string& out);

// The page map the header points to. False when it is damaged (page numbers repeated, pages
// outside the file).
bool readR2004PageMap(std::string_view file, const R2004FileHeader& header, PageMap& pages);

// The section map on the page the header names. R2004 pages all decode to the section's page
// size, which each page's uncompressedSize is set to. False when it is damaged.
bool readR2004SectionMap(std::string_view file, const R2004FileHeader& header, const PageMap& pages,
                         SectionMap& sections);

}  // namespace dwg

#pragma once
// What the R2004-family and R2007 containers share once their maps are read: the file's
// description and the sections the later stages read, assembled page by page.
#include <functional>
#include <string_view>

#include "dwg_file_sections.h"
#include "dwg_paged_sections.h"
#include "dwg_section_assembly.h"

namespace dwg {

// Makes the page decoder of one section.
using PageDecoderFactory = std::function<PageDecoder(const SectionDescription& section)>;

// Fills `sections`: version, code page and maintenance version from the file, and the header,
// classes, object map and objects sections from `map`, each assembled with the decoder
// `decoderFor` makes for it. False when one is missing or declares more than the file can hold;
// an encrypted one raises the kit's error for encrypted drawings.
bool readPagedSections(std::string_view file, const SectionMap& map, const PageDecoderFactory& decoderFor,
                       FileSections& sections);

// Raises the kit's error for encrypted drawings when the file says its data is encrypted.
void refuseEncryptedFile(std::string_view file);

// A paged container's read: its file header, the encryption flag, its page map and section
// map, then the sections with `PageReader(file, pages, section)` as each section's decoder.
template <typename Header, typename PageReader>
bool readPagedContainer(std::string_view file, FileSections& sections,
                        bool (*decodeHeader)(std::string_view, Header&),
                        bool (*readPageMap)(std::string_view, const Header&, PageMap&),
                        bool (*readSectionMap)(std::string_view, const Header&, const PageMap&, SectionMap&)) {
  Header header;
  if (!decodeHeader(file, header)) return false;
  refuseEncryptedFile(file);
  PageMap pages;
  SectionMap map;
  if (!readPageMap(file, header, pages) || !readSectionMap(file, header, pages, map)) return false;
  const auto decoderFor = [&](const SectionDescription& section) -> PageDecoder {
    return PageReader(file, pages, section);
  };
  return readPagedSections(file, map, decoderFor, sections);
}

}  // namespace dwg

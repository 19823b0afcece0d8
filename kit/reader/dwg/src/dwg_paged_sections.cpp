/*
 * Finds a section description by exact name with a linear scan; when names repeat, the first in
 * map order is returned.
 */
#include "dwg_paged_sections.h"

namespace dwg {

const SectionDescription* findSection(const SectionMap& map, std::string_view name) {
  for (const SectionDescription& section : map) {
    if (section.name == name) return &section;
  }
  return nullptr;
}

}  // namespace dwg

#pragma once
// Reader of the font-mapping file (one JSON value; see font_scheme_manager.h for the format).
#include <istream>

#include "impl/font_scheme_manager_types.h"

namespace sheetcast {
namespace impl {

// Reads the first JSON value of `input` into the two tables.
//
// Returns false, leaving both tables untouched, when the text does not parse (an empty text and a
// comment are syntax errors); text after the first value is not read. Otherwise both tables are
// cleared and filled from the value's "font_mappings" and "font_fallbacks" arrays, and the result
// is true, also for a value that is not an object (nothing usable: both tables stay empty).
// A member of the wrong type makes the result false; the elements read before the failing one stay
// in the tables and the failing element adds nothing. Never throws: exceptions of the standard
// library (allocation failure included) become false; the reader raises no other kind.
bool ReadFontMappingJson(std::istream& input, FontMappingTable& mappings,
                         FontFallbackTable& fallbacks);

// "cn", "tw", "jp", "kr" in any ASCII case give their region; any other text gives CN.
RegionCode ParseRegionCode(const std::string& text);

}  // namespace impl
}  // namespace sheetcast

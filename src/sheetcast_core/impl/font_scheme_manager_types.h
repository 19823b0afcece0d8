#pragma once
// Records of the font map: regional fallback fonts and the tables the font-mapping file fills.
#include <string>
#include <unordered_map>
#include <vector>

namespace sheetcast {

// Regions for which fallback fonts are held.
enum class RegionCode : int {
  CN = 0,
  TW = 1,
  JP = 2,
  KR = 3,
};

// One region's fallback fonts, each a font name in UTF-8 (empty: none given).
struct FontFallbackEntry {
  RegionCode region = RegionCode::CN;
  std::string shx_fallback;       // for shape fonts
  std::string bigfont_fallback;   // for big fonts
  std::string truetype_fallback;  // for TrueType fonts
};

// Source font name, lower-cased ASCII, to its replacement file names in file order, as written.
using FontMappingTable = std::unordered_map<std::string, std::vector<std::string>>;
// At most one fallback entry per region; an entry's region equals its key.
using FontFallbackTable = std::unordered_map<RegionCode, FontFallbackEntry>;

}  // namespace sheetcast

/*
 * Maps the --export-flags, hatch and searchable-text words onto ExportParams values and renders
 * the flag table of the help text. kFlagNames is the one list that both ParseExportFlags and
 * ExportFlagNamesText walk, so a new entry is both accepted and documented. ParseExportFlags tries
 * a plain number first and falls back to a comma-separated list of names ORed together.
 */
#include "export_flag_names.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace {

using Params = sheetcast::ExportParams;

struct FlagName {
  const char* name;
  Params::PDFExportFlags flag;
  const char* meaning;
};

const FlagName kFlagNames[] = {
    {"embedded-ttf", Params::kEmbededTTF, "TrueType fonts embedded"},
    {"ttf-as-geometry", Params::kTTFTextAsGeometry, "TrueType text drawn as outlines"},
    {"shx-as-geometry", Params::kSHXTextAsGeometry, "shape-font text drawn as strokes"},
    {"simple-geometry", Params::kSimpleGeomOptimization, "simple geometry optimisation"},
    {"layers", Params::kEnableLayers, "layers as PDF layers (optional content)"},
    {"off-layers", Params::kIncludeOffLayers, "off layers included, hidden (with layers)"},
    {"embedded-optimized-ttf", Params::kEmbededOptimizedTTF, "embedded TrueType fonts subset"},
    {"hlr", Params::kUseHLR, "hidden-line removal"},
    {"flate", Params::kFlateCompression, "Flate compression"},
    {"ascii-hex", Params::kASCIIHexEncoding, "ASCII hex encoding"},
    {"hyperlinks", Params::kExportHyperlinks, "entity hyperlinks as links"},
    {"zoom-to-extents", Params::kZoomToExtentsMode, "each layout's extents fitted to its page"},
    {"linearized", Params::kLinearized, "linearised (fast web view)"},
    {"merge-lines", Params::kMergeLines, "touching segments merged"},
    {"measuring", Params::kMeasuring, "measuring"},
};

// The text must start with a digit, which rules out signs and blanks that strtoull would accept.
// '0x' needs at least one more character to count as hexadecimal, so a bare '0x' is read in
// decimal and fails on the 'x'. Values above 32 bits fail.
bool parseFlagNumber(const std::string& text, std::uint32_t& flags) {
  if (text.empty() || text[0] < '0' || text[0] > '9') return false;
  const bool hexadecimal = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  errno = 0;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text.c_str(), &end, hexadecimal ? 16 : 10);
  if (errno != 0 || *end != '\0' || value > 0xFFFFFFFFull) return false;
  flags = static_cast<std::uint32_t>(value);
  return true;
}

bool flagNamed(const std::string& name, std::uint32_t& flag) {
  // 'default' and 'none' are accepted as list items too, so 'none,flate' gives just the flate bit.
  if (name == "default") {
    flag = Params::kDefault;
    return true;
  }
  if (name == "none") {
    flag = Params::kZeroFlag;
    return true;
  }
  for (const FlagName& entry : kFlagNames) {
    if (name != entry.name) continue;
    flag = entry.flag;
    return true;
  }
  return false;
}

}  // namespace

bool ParseExportFlags(const std::string& text, std::uint32_t& flags) {
  if (parseFlagNumber(text, flags)) return true;
  std::uint32_t result = 0;
  std::istringstream items(text);
  std::string item;
  bool any = false;
  // getline yields an empty item for ',,' or a leading comma, which no name matches; a trailing
  // comma yields no item, hence the check after the loop.
  while (std::getline(items, item, ',')) {
    std::uint32_t flag = 0;
    if (!flagNamed(item, flag)) return false;
    result |= flag;
    any = true;
  }
  // An empty text gives no items and fails.
  if (!any || (!text.empty() && text.back() == ',')) return false;
  flags = result;
  return true;
}

bool ParseHatchesType(const std::string& text, Params::ExportHatchesType& type) {
  if (text == "bitmap") type = Params::kBitmap;
  else if (text == "drawing") type = Params::kDrawing;
  else if (text == "paths") type = Params::kPdfPaths;
  else if (text == "polygons") type = Params::kPolygons;
  else return false;
  return true;
}

bool ParseSearchableText(const std::string& text, Params::SearchableTextType& type) {
  if (text == "none") type = Params::kNoSearch;
  else if (text == "shx") type = Params::kSHX;
  else if (text == "ttf") type = Params::kTTF;
  else return false;
  return true;
}

std::string ExportFlagNamesText() {
  std::string text;
  for (const FlagName& entry : kFlagNames) {
    std::string line = std::string("                            ") + entry.name;
    // Pads the indented name with spaces to 53 characters, or by one space when it is already that
    // long, then right-aligns the numeric flag in five columns; e.g. a value of 8 gets four
    // leading spaces.
    line.resize(std::max<std::size_t>(line.size() + 1, 53), ' ');
    const std::string value = std::to_string(static_cast<unsigned>(entry.flag));
    line += std::string(5 - std::min<std::size_t>(value.size(), 5), ' ') + value;
    text += line + "  " + entry.meaning + "\n";
  }
  return text;
}

#pragma once
// Where font files are and which font stands in for one that cannot be used.
//
// Font files are looked up in one directory (the Fonts directory beside the library). When a font's
// own file is not there, the font map read from font_mapping.json names replacement files, tried in
// order; when neither helps, a fallback font is named by font type. Every directory answer, misses
// included, is cached by the exact name asked until the directory is set again.
//
// font_mapping.json is one JSON object (text after it is not read, comments are not allowed):
//   "font_mappings":  [ { "source": "<font name>", "targets": ["<file in Fonts>", ...] }, ... ]
//   "font_fallbacks": [ { "region": "cn|tw|jp|kr", "shx_fallback": "...",
//                         "bigfont_fallback": "...", "truetype_fallback": "..." }, ... ]
// Sources match without regard to ASCII case; a later source replaces an earlier equal one.
// Targets are kept as written and are file names relative to the Fonts directory. Only the "cn"
// fallback entry is consulted (an unknown or missing region counts as "cn").
//
// Reports by its results alone; no lookup throws. Not for concurrent use: lookups write the cache.
#include <string>
#include <unordered_map>
#include <vector>

#include "db_host_app_services.h"
#include "impl/font_scheme_manager_types.h"
#include "od_rx_object.h"
#include "od_string.h"

namespace sheetcast {

class FontSchemeManager {
 public:
  FontSchemeManager();
  ~FontSchemeManager();

  // Reads the font map and fallbacks from jsonPath. False, with nothing changed, when jsonPath is
  // not a regular file, cannot be opened or does not parse; false also when a member has the wrong
  // type, keeping what was read before it. True when the file was read, also when it held nothing
  // usable (a top-level value that is not an object leaves no mappings and no fallbacks). The path
  // cache is kept.
  bool LoadConfiguration(const OdString& jsonPath);

  // The directory searched for font files from now on; forgets every cached answer.
  void SetFontsDirectory(const OdString& fontsDir);

  // Full path of the font file for filename, or empty. Answers only the font hints (kFontFile,
  // kCompiledShapeFile, kTrueTypeFontFile); any other hint gives empty at once. The directory part
  // of filename ('/' or '\', and a drive prefix) is dropped and the rest lower-cased; a name without an extension is
  // tried with ".shx", ".ttf", ".ttc", ".otf", ".fon" in that order. When the font's own file is
  // not there, the targets of its font-map entry are looked up as written, in order.
  // pDb and sysCodePage do not change the result.
  OdString FindFontFile(const OdString& filename, OdRxObject* pDb,
                        OdDbBaseHostAppServices::FindFileHint hint,
                        OdCodePageId sysCodePage) const;

  // The font name to use for fontName: fontName itself when its file (lower-cased name) is in the
  // fonts directory; else the first target of its font-map entry that is there, as written; else
  // the "cn" fallback for fontType (shape: shx_fallback, TrueType: truetype_fallback, big font:
  // bigfont_fallback, other types: empty), unchecked and possibly empty; else, with no "cn"
  // fallback entry, "NotoSansSC-VF.ttf". A name with a ".." component, an absolute name or a drive
  // name is looked up (directory and map) by its last component only, which is what it gives back
  // when found in the directory. pDb and sysCodePage do not change the result.
  OdString GetSubstituteFont(const OdString& fontName, OdTagFontType fontType, OdRxObject* pDb,
                             OdCodePageId sysCodePage) const;

 private:
  // Looks baseName (UTF-8) up in the fonts directory with its candidate names; writes
  // resolvedPath only when found.
  bool FindInFontsDir(const std::string& baseName, OdString& resolvedPath) const;
  // Full path of the first candidate name of baseName that is a file in the fonts directory, or
  // empty (also when the directory is unset or missing). Not cached.
  OdString FirstExistingCandidate(const std::string& baseName) const;
  // The file names to try for filename, in order.
  std::vector<std::string> GetCandidates(const std::string& filename) const;

  OdString m_fontsDir;
  FontMappingTable m_mappings;
  FontFallbackTable m_fallbacks;
  // Name as asked -> full path found, or empty for a name looked up and not found.
  mutable std::unordered_map<std::string, OdString> m_resolvedPathCache;
};

}  // namespace sheetcast

#include "impl/font_scheme_manager.h"

#include <fstream>

#include "impl/font_scheme_manager_json.h"
#include "impl/font_scheme_manager_path_rules.h"
#include "utils/file_path_utils.h"
#include "utils/file_utils.h"
#include "utils/string_utils.h"

namespace sheetcast {
namespace {

// The order decides which file wins when several exist: "txt" finds "txt.shx" before "txt.ttf".
const char* const kCandidateExtensions[] = {".shx", ".ttf", ".ttc", ".otf", ".fon"};
const char* const kLastResortFont = "NotoSansSC-VF.ttf";

bool IsFontHint(OdDbBaseHostAppServices::FindFileHint hint) {
  return hint == OdDbBaseHostAppServices::kFontFile ||
         hint == OdDbBaseHostAppServices::kCompiledShapeFile ||
         hint == OdDbBaseHostAppServices::kTrueTypeFontFile;
}

// Font types other than these three give an empty name, which GetSubstituteFont returns unchecked.
std::string FallbackFor(const FontFallbackEntry& entry, OdTagFontType fontType) {
  switch (fontType) {
    case kFontTypeShx:
      return entry.shx_fallback;
    case kFontTypeTrueType:
      return entry.truetype_fallback;
    case kFontTypeBig:
      return entry.bigfont_fallback;
    default:
      return std::string();
  }
}

}  // namespace

FontSchemeManager::FontSchemeManager() = default;
FontSchemeManager::~FontSchemeManager() = default;

// The path cache stays valid here, because it holds only directory answers and no map results.
bool FontSchemeManager::LoadConfiguration(const OdString& jsonPath) {
  if (!FileUtils::FileExistsForRead(jsonPath)) return false;
  std::ifstream stream;
  if (!FileUtils::OpenInput(stream, jsonPath, std::ios::in)) return false;
  return impl::ReadFontMappingJson(stream, m_mappings, m_fallbacks);
}

void FontSchemeManager::SetFontsDirectory(const OdString& fontsDir) {
  m_fontsDir = fontsDir;
  m_resolvedPathCache.clear();  // answers about another directory no longer hold
}

std::vector<std::string> FontSchemeManager::GetCandidates(const std::string& filename) const {
  const std::size_t dot = filename.rfind('.');
  // A dot at index 0 or at the end does not count as an extension: ".shx" is tried as ".shx.shx"
  // and so on, and "arial." as "arial..shx".
  const bool hasExtension = dot != std::string::npos && dot != 0 && dot + 1 != filename.size();
  if (hasExtension) return {filename};

  std::vector<std::string> candidates;
  for (const char* extension : kCandidateExtensions) candidates.push_back(filename + extension);
  return candidates;
}

bool FontSchemeManager::FindInFontsDir(const std::string& baseName, OdString& resolvedPath) const {
  auto cached = m_resolvedPathCache.find(baseName);
  if (cached == m_resolvedPathCache.end()) {
    // Misses are cached as an empty path, so each name reaches the disk once per directory. The
    // key is the exact name, so "txt" and "txt.shx" are separate entries.
    cached = m_resolvedPathCache.emplace(baseName, FirstExistingCandidate(baseName)).first;
  }
  if (cached->second.isEmpty()) return false;
  resolvedPath = cached->second;
  return true;
}

OdString FontSchemeManager::FirstExistingCandidate(const std::string& baseName) const {
  // With the directory unset or missing, the empty answer is still cached by the caller and stays
  // until SetFontsDirectory is called, even if the directory appears later.
  if (m_fontsDir.isEmpty() || !FileUtils::IsExistingDirectory(m_fontsDir)) return OdString();
  for (const std::string& candidate : GetCandidates(baseName)) {
    OdString directPath = FilePathUtils::JoinPath(m_fontsDir, StringUtils::ToOdString(candidate));
    if (FileUtils::FileExistsForRead(directPath)) return directPath;
  }
  return OdString();
}

OdString FontSchemeManager::FindFontFile(const OdString& filename, OdRxObject* /*pDb*/,
                                         OdDbBaseHostAppServices::FindFileHint hint,
                                         OdCodePageId /*sysCodePage*/) const {
  if (!IsFontHint(hint)) return OdString();

  // A name such as "C:\Fonts\TXT.SHX" becomes "txt.shx".
  const std::string fontName = StringUtils::ToLowerAscii(StringUtils::ToStdString(impl::BaseNameOf(filename)));
  // A name ending in a separator leaves nothing to look up.
  if (fontName.empty()) return OdString();

  OdString resolved;
  if (FindInFontsDir(fontName, resolved)) return resolved;

  auto mapping = m_mappings.find(fontName);
  if (mapping == m_mappings.end()) return OdString();
  // Targets are used as written, not lower-cased, so their case has to match the files.
  for (const std::string& target : mapping->second) {
    if (FindInFontsDir(target, resolved)) return resolved;
  }
  return OdString();
}

OdString FontSchemeManager::GetSubstituteFont(const OdString& fontName, OdTagFontType fontType,
                                              OdRxObject* /*pDb*/,
                                              OdCodePageId /*sysCodePage*/) const {
  // A name with a directory part is looked up by its last component, never joined to the directory.
  const OdString baseName = impl::MayJoinToSearchDirectory(fontName) ? fontName : impl::BaseNameOf(fontName);
  const std::string rawName = StringUtils::ToLowerAscii(StringUtils::ToStdString(baseName));

  OdString resolved;
  // This returns the name, not the path, with its original case: "Simplex" found as "simplex.shx"
  // gives "Simplex".
  if (!rawName.empty() && FindInFontsDir(rawName, resolved)) return baseName;

  auto mapping = m_mappings.find(rawName);
  if (mapping != m_mappings.end()) {
    for (const std::string& target : mapping->second) {
      if (FindInFontsDir(target, resolved)) return StringUtils::ToOdString(target);
    }
  }

  // Only the CN entry is read, whatever the drawing's region.
  auto fallback = m_fallbacks.find(RegionCode::CN);
  if (fallback != m_fallbacks.end()) return StringUtils::ToOdString(FallbackFor(fallback->second, fontType));
  // Reached only when the configuration held no CN fallback entry.
  return StringUtils::ToOdString(kLastResortFont);
}

}  // namespace sheetcast

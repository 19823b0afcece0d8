#include "ft_font_engine.h"

#include "od_char_mapper.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>
#include <unordered_map>

namespace TD_FONT {

namespace {

// Shape fonts are kept with the faces under this face index.
constexpr int kShapeFontIndex = -1;

// Beyond this many system font files the search for a character's fallback face stops.
constexpr std::size_t kMaxFallbackFiles = 64;

std::string toUtf8(const OdString& text) { return odUtf8FromWide(text.c_str(), text.str().size()); }

std::string lowerAscii(std::string text) {
  for (char& ch : text) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return text;
}

// The extension of a file name or path, lower-cased, with its dot; empty when there is none.
std::string extensionOf(const std::string& name) {
  std::size_t slash = name.find_last_of("/\\");
  std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
  std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  if (dot == start || dot + 1 == name.size()) return std::string();
  return lowerAscii(name.substr(dot));
}

bool isShapeFontName(const std::string& name) { return extensionOf(name) == ".shx"; }

// Names without an extension are TrueType face names.
bool isTrueTypeName(const std::string& name) {
  std::string extension = extensionOf(name);
  return extension.empty() || extension == ".ttf" || extension == ".ttc" || extension == ".otf";
}

bool isFontFileName(const std::string& name) {
  std::string extension = extensionOf(name);
  return extension == ".ttf" || extension == ".ttc" || extension == ".otf";
}

FontFileHint hintFor(const std::string& name) {
  return isTrueTypeName(name) ? FontFileHint::kTrueTypeFontFile : FontFileHint::kFontFile;
}

bool isRegularFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// What a face is kept by: the file's device and inode, which every spelling of it shares (links,
// "." and ".."), found by one look-up; the path as given when it names no file (the load then
// fails, and is remembered under that spelling).
std::string fileIdentity(const std::string& path) {
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0) return "path " + path;
  return "file " + std::to_string(info.st_dev) + " " + std::to_string(info.st_ino);
}

// Font files under the directories, sorted so every run picks the same one.
std::vector<std::string> listFontFiles(const std::vector<std::string>& directories) {
  std::vector<std::string> files;
  for (const std::string& directory : directories) {
    std::error_code error;
    std::filesystem::recursive_directory_iterator it(
        directory, std::filesystem::directory_options::skip_permission_denied, error);
    if (error) continue;
    for (std::filesystem::recursive_directory_iterator end; it != end; it.increment(error)) {
      if (error) break;
      if (!it->is_regular_file(error)) continue;
      std::string path = it->path().string();
      if (isFontFileName(path)) files.push_back(path);
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Fonts whose names suggest wide coverage come first when a character is missing.
bool looksWideCoverage(const std::string& path) {
  std::string name = lowerAscii(std::filesystem::path(path).filename().string());
  for (const char* mark : {"cjk", "wqy", "fallback", "han", "hei", "song", "ming", "gothic", "unifont", "sc",
                           "tc", "jp", "kr"}) {
    if (name.find(mark) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

struct FontEngine::Impl {
  FontFileServices* services = nullptr;
  std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> faces;
  std::map<FontFace*, std::unique_ptr<FontFace>> emboldenedFaces;
  std::unordered_map<std::string, ResolvedFont> resolved;  // node-based: answers keep their address
  OdString lastName;
  const ResolvedFont* lastResolved = nullptr;
  std::unordered_map<std::string, ResolvedFont> resolvedBigFonts;
  std::vector<std::string> preferredFallbackFiles{
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
      "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
  };
  std::vector<std::string> fallbackDirectories{"/usr/share/fonts", "/usr/local/share/fonts"};
  bool fallbackSearched = false;
  FontFace* fallback = nullptr;
  bool candidatesListed = false;
  std::vector<std::string> candidateFiles;  // for characters the faces in use lack
  std::size_t candidatesLoaded = 0;
  std::vector<FontFace*> candidateFaces;
  std::unordered_map<char32_t, FontFace*> characterFaces;
  std::string codePage;  // iconv name of the drawing's code page; empty: none known
  int findFileCalls = 0;
  int substituteFontCalls = 0;
  int loadedFaces = 0;

  // Faces are kept by the resolved file: a drawing naming one file in many spellings loads it once.
  FontFace* load(const std::string& path, int faceIndex) {
    return keep(path, faceIndex, [&] { return FontFace::load(path, faceIndex); });
  }

  // The face kept for (path, faceIndex), read by open the first time (a failure is kept too).
  template <class Open>
  FontFace* keep(const std::string& path, int faceIndex, Open open) {
    auto key = std::make_pair(fileIdentity(path), faceIndex);
    auto found = faces.find(key);
    if (found != faces.end()) return found->second.get();
    std::unique_ptr<FontFace> face = open();
    FontFace* result = face.get();
    if (result) ++loadedFaces;
    faces.emplace(key, std::move(face));
    return result;
  }

  FontFace* fallbackFace() {
    if (fallbackSearched) return fallback;
    fallbackSearched = true;
    for (const std::string& path : preferredFallbackFiles) {
      fallback = load(path, 0);
      if (fallback) return fallback;
    }
    for (const std::string& path : listFontFiles(fallbackDirectories)) {
      fallback = load(path, 0);
      if (fallback) return fallback;
    }
    return nullptr;
  }

  OdString findFile(const std::string& name) {
    ++findFileCalls;
    return services->findFile(OdString(name.c_str(), CP_UTF_8), hintFor(name));
  }

  // A shape font, kept like the faces (under a face index no TrueType face has).
  FontFace* loadShape(const std::string& path) {
    return keep(path, kShapeFontIndex, [&] { return FontFace::loadShapeFont(path, codePage); });
  }

  // The face of a path the services gave: a shape font for .shx, else TrueType; null when the
  // file is not a readable font of its kind.
  FontFace* loadFound(const OdString& path) {
    std::string utf8 = toUtf8(path);
    if (utf8.empty()) return nullptr;
    return isShapeFontName(utf8) ? loadShape(utf8) : load(utf8, 0);
  }

  void resolveThroughServices(const std::string& name, FontType type, ResolvedFont& result) {
    OdString path = findFile(name);
    if (!path.isEmpty()) {
      if (isShapeFontName(toUtf8(path))) result.shapeFilePath = path;
      if (FontFace* face = loadFound(path)) {
        result.face = face;
        result.source = FontSource::kFound;
        return;
      }
    }
    ++substituteFontCalls;
    OdString answer = services->getSubstituteFont(OdString(name.c_str(), CP_UTF_8), type);
    std::string substitute = toUtf8(answer);
    if (substitute.empty()) return;
    OdString substitutePath = findFile(substitute);
    if (substitutePath.isEmpty() && isRegularFile(substitute)) substitutePath = answer;
    if (FontFace* face = loadFound(substitutePath)) {
      result.face = face;
      result.source = FontSource::kSubstitute;
    }
  }

  FontFace* nextCandidate() {
    if (!candidatesListed) {
      candidatesListed = true;
      candidateFiles = listFontFiles(fallbackDirectories);
      std::stable_partition(candidateFiles.begin(), candidateFiles.end(), looksWideCoverage);
      if (candidateFiles.size() > kMaxFallbackFiles) candidateFiles.resize(kMaxFallbackFiles);
    }
    while (candidatesLoaded < candidateFiles.size()) {
      FontFace* face = load(candidateFiles[candidatesLoaded++], 0);
      if (face) return face;
    }
    return nullptr;
  }
};

FontEngine::FontEngine(FontFileServices* services) : m_impl(std::make_unique<Impl>()) {
  m_impl->services = services;
}
FontEngine::~FontEngine() = default;

FontFace* FontEngine::loadFace(const std::string& utf8Path, int faceIndex) {
  return m_impl->load(utf8Path, faceIndex);
}

FontFace* FontEngine::fallbackFace() { return m_impl->fallbackFace(); }

FontFace* FontEngine::boldFace(FontFace* face) {
  // Strokes have no weight to add to: a shape font stays as it is.
  if (!face || face->isShapeFont() || face->isBold() || face->isEmboldened()) return face;
  auto found = m_impl->emboldenedFaces.find(face);
  if (found == m_impl->emboldenedFaces.end()) {
    found = m_impl->emboldenedFaces.emplace(face, FontFace::load(face->filePath(), face->faceIndex(), true)).first;
  }
  return found->second ? found->second.get() : face;
}

const ResolvedFont& FontEngine::resolveFont(const OdString& fontFileName) {
  // Texts come in runs of one style: the last answer is checked first, without conversions.
  if (m_impl->lastResolved && m_impl->lastName == fontFileName) return *m_impl->lastResolved;
  std::string name = toUtf8(fontFileName);
  std::string key = lowerAscii(name);
  auto found = m_impl->resolved.find(key);
  if (found == m_impl->resolved.end()) found = m_impl->resolved.emplace(key, resolveNew(fontFileName, name)).first;
  m_impl->lastName = fontFileName;
  m_impl->lastResolved = &found->second;
  return found->second;
}

ResolvedFont FontEngine::resolveNew(const OdString& fontFileName, const std::string& name) {

  ResolvedFont result;
  result.requestedName = fontFileName;
  if (!name.empty() && m_impl->services) {
    FontType type = isShapeFontName(name) ? FontType::kFontTypeShx : FontType::kFontTypeTrueType;
    m_impl->resolveThroughServices(name, type, result);
  }
  if (!result.face) {
    result.face = m_impl->fallbackFace();
    result.source = result.face ? FontSource::kFallback : FontSource::kNone;
  }
  return result;
}

const ResolvedFont& FontEngine::resolveBigFont(const OdString& bigFontFileName) {
  std::string name = toUtf8(bigFontFileName);
  std::string key = lowerAscii(name);
  auto found = m_impl->resolvedBigFonts.find(key);
  if (found != m_impl->resolvedBigFonts.end()) return found->second;

  ResolvedFont result;
  result.requestedName = bigFontFileName;
  if (!name.empty() && m_impl->services) m_impl->resolveThroughServices(name, FontType::kFontTypeBig, result);
  return m_impl->resolvedBigFonts.emplace(key, std::move(result)).first->second;
}

FontFace* FontEngine::faceForCharacter(FontFace* preferred, char32_t character) {
  if (!preferred) preferred = fallbackFace();
  if (!preferred || preferred->hasCharacter(character)) return preferred;
  auto known = m_impl->characterFaces.find(character);
  if (known != m_impl->characterFaces.end()) return known->second ? known->second : preferred;

  FontFace* answer = nullptr;
  FontFace* fallback = fallbackFace();
  if (fallback && fallback->hasCharacter(character)) answer = fallback;
  for (std::size_t i = 0; !answer && i < m_impl->candidateFaces.size(); ++i) {
    if (m_impl->candidateFaces[i]->hasCharacter(character)) answer = m_impl->candidateFaces[i];
  }
  while (!answer) {
    FontFace* candidate = m_impl->nextCandidate();
    if (!candidate) break;
    m_impl->candidateFaces.push_back(candidate);
    if (candidate->hasCharacter(character)) answer = candidate;
  }
  m_impl->characterFaces.emplace(character, answer);
  return answer ? answer : preferred;
}

void FontEngine::setFallbackSearch(const std::vector<std::string>& preferredFiles,
                                   const std::vector<std::string>& searchDirectories) {
  m_impl->preferredFallbackFiles = preferredFiles;
  m_impl->fallbackDirectories = searchDirectories;
  m_impl->fallbackSearched = false;
  m_impl->fallback = nullptr;
  m_impl->candidatesListed = false;
  m_impl->candidateFiles.clear();
  m_impl->candidatesLoaded = 0;
  m_impl->candidateFaces.clear();
  m_impl->characterFaces.clear();
}

void FontEngine::setDrawingCodePage(const OdString& drawingCodePage) {
  bool isUtf8 = false;
  const char* name = odIconvNameOfCodePage(toUtf8(drawingCodePage), isUtf8);
  m_impl->codePage = name ? name : "";
}

int FontEngine::findFileCalls() const { return m_impl->findFileCalls; }
int FontEngine::substituteFontCalls() const { return m_impl->substituteFontCalls; }
int FontEngine::loadedFaceCount() const { return m_impl->loadedFaces; }

}  // namespace TD_FONT

#pragma once
// The font engine of one export: loads faces once per file, resolves the fonts of text styles
// through the host services once per name, and knows the built-in fallback faces.
//
// Resolution of a style's font name (each distinct name, compared ignoring ASCII case, is
// resolved once per engine; the host services are asked at most once per question):
//  1. findFile(name, hint): kTrueTypeFontFile for .ttf/.ttc/.otf and for names without an
//     extension (TrueType face names), kFontFile for .shx and other extensions;
//  2. when that finds nothing (or a file that is not a readable font: a TrueType/OpenType font,
//     or for a .shx path a normal or unicode shape font), getSubstituteFont(name, type) once
//     (kFontTypeShx for .shx, kFontTypeTrueType otherwise) and findFile(answer, hint of the
//     answer) once; the answer is never substituted again;
//  3. the built-in fallback: DejaVu Sans, then Liberation Sans, then the first .ttf/.otf found
//     under /usr/share/fonts.
// A damaged shape font (see ft_shape_font.h) is unreadable, so its text falls back like a
// missing one.
// Kit errors the host services raise pass to the caller (the name is then not remembered).
// An engine and its faces are used from one thread at a time.
#include <memory>
#include <string>
#include <vector>

#include "ft_font_face.h"
#include "ft_font_services.h"
#include "od_string.h"

namespace TD_FONT {

enum class FontSource {
  kFound,       // the style's own file, found by the host services
  kSubstitute,  // the host services' substitute
  kFallback,    // the built-in fallback
  kNone,        // nothing usable at all (no TrueType font on the system)
};

struct ResolvedFont {
  FontFace* face = nullptr;  // owned by the engine; null only with kNone
  FontSource source = FontSource::kNone;
  OdString requestedName;
  OdString shapeFilePath;  // full path of an SHX file found in step 1 (kept for later use)
};

class FontEngine {
 public:
  // services may be null (only the built-in fallback is used); it is not owned and must
  // outlive the engine's resolve calls.
  explicit FontEngine(FontFileServices* services = nullptr);
  ~FontEngine();
  FontEngine(const FontEngine&) = delete;
  FontEngine& operator=(const FontEngine&) = delete;

  // The face of a file, loaded on first use and kept (failures too); null when unreadable. Faces
  // are kept by the file itself: every spelling of one file (links, "." and "..") gives the
  // same face, whose filePath() is the spelling first asked for.
  FontFace* loadFace(const std::string& utf8Path, int faceIndex = 0);

  // A bold form of face: face itself when its font is bold already, else an emboldened copy
  // (made once per face). Null gives null.
  FontFace* boldFace(FontFace* face);

  // The font for a style's font file name (see the rules above); memoised per name. An empty
  // name gives the built-in fallback.
  const ResolvedFont& resolveFont(const OdString& fontFileName);

  // The face for a style's big font (the font of its Asian characters): findFile once, then
  // getSubstituteFont(name, kFontTypeBig) once when that finds no readable font (a shape font
  // for a .shx path, else TrueType), and findFile of the answer. Null (kNone) when neither gives
  // a font: characters the style's font lacks then come from the fallback faces. Memoised per
  // name like resolveFont.
  const ResolvedFont& resolveBigFont(const OdString& bigFontFileName);

  // The drawing's code page as the drawing names it ("ANSI_936"): normal and big shape fonts
  // number their shapes in it (see FontFace::loadShapeFont). Call it before the first resolve.
  void setDrawingCodePage(const OdString& drawingCodePage);

  // The built-in fallback face; null only when the system has no usable TrueType font.
  FontFace* fallbackFace();

  // The face that draws character: preferred when it has the glyph, else the first fallback
  // face that has it (the built-in fallback, then CJK-capable system fonts), else preferred
  // (which draws its missing-glyph box). A null preferred is treated as the fallback face.
  FontFace* faceForCharacter(FontFace* preferred, char32_t character);

  // Files and directories searched by the built-in fallback; tests replace them. Call it before
  // the first resolve: answers already given are kept.
  void setFallbackSearch(const std::vector<std::string>& preferredFiles,
                         const std::vector<std::string>& searchDirectories);

  // Counts of host-service calls made so far (for tests and diagnostics).
  int findFileCalls() const;
  int substituteFontCalls() const;
  // Faces read from font files so far (emboldened copies not counted).
  int loadedFaceCount() const;

 private:
  ResolvedFont resolveNew(const OdString& fontFileName, const std::string& name);

  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace TD_FONT

#pragma once
// One laid-out line of text in line coordinates: x along the baseline from the line's start,
// y up from the baseline, drawing units.
#include <cstdint>
#include <string>
#include <vector>

#include "ft_font_engine.h"
#include "ft_text_codes.h"
#include "ge_matrix3d.h"

namespace TD_FONT {

struct RunStyle {
  double height = 1.0;
  double widthFactor = 1.0;
  double obliqueAngle = 0.0;
  double tracking = 1.0;
  TextColor color;
  bool underline = false;
  bool overline = false;
  bool strikethrough = false;
};

struct LineGlyph {
  FontFace* face = nullptr;
  unsigned glyphId = 0;
  double x = 0.0;
  double y = 0.0;
  double scaleX = 1.0;
  double scaleY = 1.0;
  double slant = 0.0;  // tan(oblique)
  TextColor color;
  // The characters the glyph stands for: textLength characters of the line's text from
  // textStart (a ligature stands for several; the later glyphs of a cluster for none).
  std::uint32_t textStart = 0;
  std::uint32_t textLength = 0;

  // Glyph space -> line coordinates: scale, slant about the glyph's baseline, then move.
  OdGeMatrix3d localMatrix() const;
};

struct LineDecoration {
  double startX = 0.0;
  double endX = 0.0;
  double y = 0.0;
  TextColor color;
};

struct TextLine {
  std::vector<LineGlyph> glyphs;
  std::u32string text;  // the characters the glyphs stand for
  std::vector<LineDecoration> decorations;
  double width = 0.0;         // pen position after the last glyph
  double trimmedWidth = 0.0;  // the same without trailing white space
  double height = 0.0;        // largest run height

  // Empties the line, keeping its buffers.
  void clear();
  // Appends other moved right by offsetX and up by offsetY.
  void append(const TextLine& other, double offsetX, double offsetY = 0.0);
};

// Adds shaped runs to a line; characters a face lacks come from the engine's fallback faces.
class TextLineBuilder {
 public:
  // bigFontFace (may be null) draws the characters a run's face lacks before the fallbacks.
  TextLineBuilder(FontEngine& engine, TextLine& line, FontFace* bigFontFace = nullptr)
      : m_engine(engine), m_line(line), m_bigFontFace(bigFontFace) {}
  void addRun(FontFace* preferred, const std::u32string& text, const RunStyle& style);
  // Stacked text: top over bottom at a smaller size, with a bar for the '/' and '#' dividers.
  void addStack(FontFace* preferred, const std::u32string& top, const std::u32string& bottom,
                char32_t divider, const RunStyle& style);

 private:
  void addSegment(FontFace* face, const std::u32string& text, const RunStyle& style);

  FontFace* faceFor(FontFace* preferred, char32_t character) const;

  FontEngine& m_engine;
  TextLine& m_line;
  FontFace* m_bigFontFace;
};

// Lays out formatted paragraphs as lines; wrapWidth > 0 wraps them at that width.
std::vector<TextLine> layoutParagraphs(FontEngine& engine, FontFace* styleFace, FontFace* bigFontFace,
                                       const std::vector<MTextParagraph>& paragraphs, double wrapWidth);

}  // namespace TD_FONT

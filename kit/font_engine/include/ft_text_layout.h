#pragma once
// Layout of CAD text (TEXT, ATTRIB, ATTDEF and MTEXT) as glyph placements.
//
// Each placement pairs a glyph of a face with a matrix from glyph space (one unit = the font's
// cap height, see ft_glyph_outline.h) to world coordinates: the matrix already holds the text
// height, width factor, oblique angle, rotation, alignment, mirroring and the entity's plane.
// The caller draws face->glyphOutline(glyphId) through the matrix (filled, non-zero rule).
//
// Rules (drawing units; h = text height, cap height of the font = h):
// - Single-line text: the line's width is the sum of the shaped advances times h times the
//   width factor. Vertical modes: baseline y = 0, bottom = the font's descender, middle = h/2,
//   top = h. Horizontal modes: left x = 0, centre = width/2, right = width. Middle (4) is
//   horizontally centred and vertically centred between the descender and the cap height.
//   Left+baseline anchors at position; every other mode at alignmentPoint, except aligned and
//   fit, which run the baseline from position to alignmentPoint (aligned scales the height with
//   the width, fit stretches the width only). Backward mirrors x and upside-down mirrors y,
//   about the anchor. Oblique slants each glyph about its own baseline: x += y tan(oblique).
// - Multi-line text: lines are wrapped at spaces (and between CJK ideographs) when a reference
//   width is given (> 0). A line's height is its largest run height; the first baseline lies
//   one line height below the top; each later baseline lies spacing x 5/3 x that line's height
//   below the previous one. The block's height runs from the top to the last baseline.
//   Attachment 1-3 top, 4-6 middle, 7-9 bottom of the block; 1/4/7 left, 2/5/8 centre,
//   3/6/9 right: each line is placed by its own width (trailing spaces not counted).
// - Characters: the style's font draws what it has; a character it lacks comes from the style's
//   big font when that resolves to a TrueType font, else from the engine's fallback faces.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ft_font_engine.h"
#include "ft_text_codes.h"
#include "ge_matrix3d.h"
#include "ge_point3d.h"
#include "ge_vector3d.h"

namespace TD_FONT {

struct TextLine;

enum class TextHorizontalMode { kLeft = 0, kCenter = 1, kRight = 2, kAligned = 3, kMiddle = 4, kFit = 5 };
enum class TextVerticalMode { kBaseline = 0, kBottom = 1, kMiddle = 2, kTop = 3 };

struct GlyphPlacement {
  FontFace* face = nullptr;  // owned by the FontEngine
  unsigned glyphId = 0;
  OdGeMatrix3d transform;  // glyph space -> world
  TextColor color;         // kDefault unless inline codes changed it
  // The characters the glyph stands for: textLength characters of the result's text from
  // textStart. A ligature stands for several, the later glyphs of a cluster for none.
  std::uint32_t textStart = 0;
  std::uint32_t textLength = 0;
};

// Underline, overline or strike-through as one world line segment.
struct TextDecorationLine {
  OdGePoint3d start;
  OdGePoint3d end;
  TextColor color;
};

struct TextLayoutResult {
  std::vector<GlyphPlacement> glyphs;
  std::u32string text;  // the characters the glyphs stand for, in line order
  std::vector<TextDecorationLine> lines;
  // The text box before it is placed: in text coordinates (x along the baseline from the
  // anchor, y up, drawing units), after alignment shifts; empty text gives a zero box.
  double boxMinX = 0.0, boxMinY = 0.0, boxMaxX = 0.0, boxMaxY = 0.0;
  OdGeMatrix3d textToWorld;  // places the box in the world
};

// TEXT, ATTRIB and ATTDEF. Points are world coordinates (as OdDbText::position() gives them);
// rotation is about normal, measured in the entity's plane from its X axis (arbitrary-axis rule).
struct SingleLineTextInput {
  OdString text;             // raw, with %% codes
  OdString fontFileName;     // the style's font file (or TrueType face name)
  OdString bigFontFileName;  // the style's big font; empty when it has none
  double height = 1.0;
  double widthFactor = 1.0;   // the entity's (TEXT keeps its own copy of the style's)
  double obliqueAngle = 0.0;  // radians
  double rotation = 0.0;      // radians
  OdGePoint3d position;
  OdGePoint3d alignmentPoint;
  OdGeVector3d normal{0.0, 0.0, 1.0};
  TextHorizontalMode horizontalMode = TextHorizontalMode::kLeft;
  TextVerticalMode verticalMode = TextVerticalMode::kBaseline;
  bool backward = false;    // generation flag 2
  bool upsideDown = false;  // generation flag 4
};

struct MTextInput {
  OdString contents;         // raw, with inline codes
  OdString fontFileName;     // the style's font file (or TrueType face name)
  OdString bigFontFileName;  // the style's big font; empty when it has none
  double height = 1.0;
  double widthFactor = 1.0;   // the style's
  double obliqueAngle = 0.0;  // the style's, radians
  OdGePoint3d location;       // world
  OdGeVector3d normal{0.0, 0.0, 1.0};
  // Text X direction in world; a zero vector uses rotation in the plane instead.
  OdGeVector3d direction;
  double rotation = 0.0;
  double referenceWidth = 0.0;  // 0: no wrapping
  int attachment = 1;           // 1..9; anything else is taken as 1
  double lineSpacingFactor = 1.0;
};

class TextLayouter {
 public:
  explicit TextLayouter(FontEngine& engine);
  ~TextLayouter();
  TextLayouter(const TextLayouter&) = delete;
  TextLayouter& operator=(const TextLayouter&) = delete;

  // Non-finite or non-positive heights and empty texts give an empty result.
  TextLayoutResult layoutText(const SingleLineTextInput& input);
  TextLayoutResult layoutMText(const MTextInput& input);
  // The same into result, which is cleared first and keeps its capacity: a caller that lays
  // out many texts reuses one result and saves an allocation per text.
  void layoutText(const SingleLineTextInput& input, TextLayoutResult& result);
  void layoutMText(const MTextInput& input, TextLayoutResult& result);

 private:
  struct Scratch;  // buffers reused from one text to the next
  const TextLine& buildSingleLine(const SingleLineTextInput& input, FontFace* face);
  FontFace* bigFontFace(const OdString& bigFontFileName);

  FontEngine& m_engine;
  std::unique_ptr<Scratch> m_scratch;
};

}  // namespace TD_FONT

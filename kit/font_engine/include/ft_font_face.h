#pragma once
// One face loaded from a file: metrics, glyph lookup, shaping and outlines. A TrueType/OpenType
// face is read with FreeType and shaped with HarfBuzz; a shape font (.shx, see ft_shape_font.h)
// gives each character its shape, advanced by where the shape's pen ends (no kerning), and its
// outlines are strokes (GlyphOutline::stroked). Glyph ids of a shape font are shape numbers.
//
// All lengths a face returns are in glyph space (see ft_glyph_outline.h): one unit is the
// font's cap height. A face is made by FontEngine and lives as long as the engine; it is not
// safe for concurrent use.
#include <memory>
#include <string>
#include <vector>

#include "ft_glyph_outline.h"

struct hb_face_t;

namespace TD_FONT {

// What a document needs to describe an embedded font; lengths in font units.
struct FontDescription {
  std::string postScriptName;  // may be empty
  double unitsPerEm = 1000.0;
  double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;  // the font's bounding box
  double ascent = 0.0;
  double descent = 0.0;  // <= 0
  double capHeight = 0.0;
  double italicAngle = 0.0;  // degrees, counter-clockwise from vertical
  bool fixedPitch = false;
  bool italic = false;
};

// One glyph of a shaped run, in glyph space. The pen moves by xAdvance after the glyph; the
// glyph is drawn at pen + (xOffset, yOffset). cluster is the index of the first character of
// the run that produced the glyph.
struct ShapedGlyph {
  unsigned glyphId = 0;
  unsigned cluster = 0;
  double xAdvance = 0.0;
  double xOffset = 0.0;
  double yOffset = 0.0;
};

struct ShapedRun {
  std::vector<ShapedGlyph> glyphs;
  double width = 0.0;  // sum of the advances
};

class FontFace {
 public:
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // The face in the file at utf8Path (faceIndex picks one face of a collection); null when the
  // file cannot be read or holds no scalable face. An emboldened face draws every glyph thicker
  // (by 1/24 em, as bold is made up for a font without a bold face) and advances it as much more.
  static std::unique_ptr<FontFace> load(const std::string& utf8Path, int faceIndex = 0,
                                        bool emboldened = false);

  // The shape font in the file at utf8Path; null when it is not a readable one. Its glyph space
  // unit is the font's height above the baseline. codePage is the iconv name of the drawing's
  // code page, in which normal and big fonts number their shapes: a character is encoded in it,
  // one byte giving a normal font's shape, two bytes led by an escape byte a big font's. Empty
  // (UTF-8 drawings, unknown code pages): a normal font's shapes are the characters up to 255
  // and a big font has only its single-byte shapes. Unicode fonts number shapes by code point.
  static std::unique_ptr<FontFace> loadShapeFont(const std::string& utf8Path, const std::string& codePage = "");

  const std::string& filePath() const;
  bool isShapeFont() const;
  int faceIndex() const;
  std::string familyName() const;  // may be empty
  bool isBold() const;              // the font's own style
  bool isItalic() const;
  bool isEmboldened() const;        // made bold by the engine

  double unitsPerEm() const;            // font units per em
  double capHeightInFontUnits() const;  // the unit of glyph space, in font units (> 0)
  double ascender() const;              // top of the tallest letters ('d'), glyph space
  double descender() const;             // bottom of descending letters ('p'), glyph space, <= 0

  // The glyph of a character, 0 (the missing glyph) when the face has none.
  unsigned glyphIndex(char32_t character) const;
  bool hasCharacter(char32_t character) const { return glyphIndex(character) != 0; }

  // Horizontal advance of a glyph, glyph space.
  double glyphAdvance(unsigned glyphId) const;

  // True when a document may carry the face as a TrueType font program: the glyphs are
  // TrueType outlines (a glyf table), the font's licence allows embedding (neither restricted
  // nor bitmap-only) and the engine did not embolden it (an embedded font draws unemboldened).
  bool isEmbeddable() const;
  FontDescription description() const;
  // Horizontal advance of a glyph in font units, as the font states it.
  double glyphAdvanceInFontUnits(unsigned glyphId) const;
  // The face as HarfBuzz reads it (for subsetting); owned by the face.
  hb_face_t* harfBuzzFace() const;
  std::size_t glyphCount() const;

  // The glyph's outline, extracted once and kept: later calls return the same object, valid as
  // long as the face. An unknown glyph id gives an empty outline.
  const GlyphOutline& glyphOutline(unsigned glyphId);

  // Shapes a left-to-right line with HarfBuzz (kerning and ligatures of the font applied).
  // Results are kept per text, so repeating a string is cheap; the reference is valid until
  // the next shape() call on this face.
  const ShapedRun& shape(const std::u32string& text);

  // Shaped strings are kept in two generations of at most limit strings each (65536 by
  // default): when the current one is full it replaces the previous one, and a string found in
  // the previous one moves back, so strings in use stay cached and memory stays bounded.
  void setShapeCacheLimit(std::size_t limit);

  // Counts for tests and benchmarks.
  std::size_t outlineCacheSize() const;
  std::size_t shapeCacheSize() const;

 private:
  struct Impl;
  explicit FontFace(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> m_impl;
};

}  // namespace TD_FONT

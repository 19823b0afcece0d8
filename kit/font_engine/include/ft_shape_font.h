#pragma once
// Compiled shape fonts (.shx): the stroke fonts of CAD text. Three kinds share one shape code:
// - normal fonts: shapes numbered by the character's code (1-255 in the drawing's code page, 256,
//   257 and 258 for the degree, plus-minus and diameter signs), shape 0 the font's description;
// - big fonts: shapes numbered by double-byte codes whose lead byte lies in the font's escape
//   ranges (single bytes otherwise), found through an index of file offsets;
// - unicode fonts: shapes numbered by the character's code point.
// A shape is a small program for a pen: vectors (length in the high nibble, one of 16 directions
// in the low one) and the special codes 0-14 (end, pen down and up, scale down and up, push and
// pop the position, subshape, displacements, octant, fractional and bulge arcs, and the flag
// that keeps the next command for vertical text). Running it gives strokes, and where the pen
// ends is the advance.
//
// Every number in the file is distrusted: a file whose header, index or description does not
// fit in its bytes is refused whole; a shape that runs past its bytes stops there; subshapes
// nest at most kMaxSubshapeDepth deep (so a cycle ends), and one shape runs at most
// kMaxCommands commands, makes at most kMaxStrokePoints points and keeps its pen within a
// million units of its origin. A shape that breaks one of
// these bounds comes out damaged (ShapeGlyph::damaged).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ft_glyph_outline.h"

namespace TD_FONT {

enum class ShapeFontKind { kNormal, kBig, kUnicode };

// One shape run: strokes in glyph space (one unit = the font's height above the baseline) and
// where the pen ended, which is the advance of a character.
struct ShapeGlyph {
  GlyphOutline strokes;  // open strokes (stroked == true); empty for a shape that only moves
  double advanceX = 0.0;
  double advanceY = 0.0;
  // The run broke a bound (a subshape cycle, runaway code, numbers beyond any size): the shape
  // is broken and its character is better drawn by another font.
  bool damaged = false;
};

class ShapeFont {
 public:
  static constexpr int kMaxSubshapeDepth = 8;
  static constexpr int kMaxCommands = 20000;
  static constexpr std::size_t kMaxStrokePoints = 50000;
  // Larger files are not read (the largest real big fonts are a few megabytes).
  static constexpr std::size_t kMaxFileBytes = 64u << 20;

  // The font held in bytes; null when they are not a shape font whose header, index and font
  // description all fit (a shape file without a font description is not a font either).
  static std::unique_ptr<ShapeFont> parse(std::vector<std::uint8_t> bytes);
  // The same for a file; null when it cannot be read or is larger than kMaxFileBytes.
  static std::unique_ptr<ShapeFont> load(const std::string& utf8Path);

  ShapeFontKind kind() const { return m_kind; }
  const std::string& name() const { return m_name; }
  // The font's heights in its own units: above the baseline (> 0) and below it (>= 0).
  double above() const { return m_above; }
  double below() const { return m_below; }

  // Whether the font has a shape of that number (0, the description, is no character).
  bool hasShape(unsigned number) const { return number != 0 && m_shapes.count(number) != 0; }
  // The numbers of every shape but the description, in no particular order.
  std::vector<unsigned> shapeNumbers() const;
  // Big fonts: whether byte starts a double-byte code.
  bool isEscapeByte(unsigned byte) const;

  // The shape run from its start. An unknown number gives an empty glyph with no advance.
  ShapeGlyph glyph(unsigned number) const;

 private:
  struct Span {
    std::size_t offset = 0;  // of the shape's bytes (after its name) in m_bytes
    std::size_t length = 0;
  };
  struct Runner;

  ShapeFont() = default;
  bool readNormal(std::size_t start);
  bool readBig(std::size_t start);
  bool readUnicode(std::size_t start);
  // Adds a shape whose stored bytes (name, 0, code) lie at offset; false when they do not fit.
  bool addShape(unsigned number, std::size_t offset, std::size_t length);
  bool readDescription();

  ShapeFontKind m_kind = ShapeFontKind::kNormal;
  std::vector<std::uint8_t> m_bytes;
  std::unordered_map<unsigned, Span> m_shapes;
  std::vector<std::pair<unsigned, unsigned>> m_escapeRanges;
  std::string m_name;
  double m_above = 0.0;
  double m_below = 0.0;
};

}  // namespace TD_FONT

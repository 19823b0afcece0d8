// Shape fonts compiled by the test compiler: what each code draws, how characters find their
// shapes, and that damaged files are refused or stay bounded.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ft_font_face.h"
#include "ft_shape_font.h"
#include "shape_font_compiler.h"

using namespace TD_FONT;
using shape_test::compileShapeFont;

namespace {

struct Point {
  double x, y;
};
using Contour = std::vector<Point>;

// The end points of each stroke, in shape units (glyph space times the font's height above).
std::vector<Contour> strokeEnds(const GlyphOutline& outline, double above) {
  std::vector<Contour> contours;
  for (const PathCommand& command : outline.commands) {
    const OdGePoint2d& end = command.points[command.kind == PathCommandKind::kCubicTo ? 2 : 0];
    if (command.kind == PathCommandKind::kMoveTo) contours.emplace_back();
    if (command.kind != PathCommandKind::kClose) contours.back().push_back({end.x * above, end.y * above});
  }
  return contours;
}

std::string describe(const std::vector<Contour>& contours) {
  std::string text;
  for (const Contour& contour : contours) {
    text += "[";
    for (const Point& p : contour) text += " (" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    text += " ]";
  }
  return text;
}

bool sameStrokes(const std::vector<Contour>& a, const std::vector<Contour>& b, double tolerance) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].size() != b[i].size()) return false;
    for (std::size_t k = 0; k < a[i].size(); ++k) {
      if (std::fabs(a[i][k].x - b[i][k].x) > tolerance || std::fabs(a[i][k].y - b[i][k].y) > tolerance) return false;
    }
  }
  return true;
}

// A normal font 2 units above the baseline and 1 below, with the shape under test as 'B' and a
// helper shape 'A' (one unit up) for subshapes.
std::unique_ptr<ShapeFont> fontWithShape(const std::string& code) {
  const std::string source = "*0,4,test\n2,1,0,0\n*65,2,up\n014,0\n*66,0,test\n" + code + "\n";
  return ShapeFont::parse(compileShapeFont(source));
}

TEST(ShapeFont, EachCodeDrawsItsStrokesAndEndsWhereThePenEnds) {
  const double s55 = std::sin(55 * M_PI / 180), c55 = std::cos(55 * M_PI / 180);
  const double s95 = std::sin(95 * M_PI / 180), c95 = std::cos(95 * M_PI / 180);
  const struct {
    const char* label;
    const char* code;
    std::vector<Contour> strokes;
    Point advance;
    double tolerance;
  } cases[] = {
      {"vectors: a unit square", "014,010,01C,018,0", {{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}}}, {0, 0}, 1e-9},
      {"diagonal and half-step directions, lengths", "2,8,(4,0),1,012,01E,021,0C4,0",
       {{{4, 0}, {5, 1}, {6, 0}, {8, 1}, {8, 13}}}, {8, 13}, 1e-9},
      {"pen up breaks the stroke", "010,2,010,1,010,0", {{{0, 0}, {1, 0}}, {{2, 0}, {3, 0}}}, {3, 0}, 1e-9},
      {"scale up then back down", "4,3,010,3,3,010,0", {{{0, 0}, {3, 0}, {4, 0}}}, {4, 0}, 1e-9},
      {"push and pop the position", "5,014,6,010,0", {{{0, 0}, {0, 1}}, {{0, 0}, {1, 0}}}, {1, 0}, 1e-9},
      {"one displacement, then several until (0,0)", "8,(3,-2),9,(1,1),(-2,0),(0,0),0",
       {{{0, 0}, {3, -2}, {4, -1}, {2, -1}}}, {2, -1}, 1e-9},
      {"subshape drawn from the pen, which goes on from its end", "7,65,010,0", {{{0, 0}, {0, 1}, {1, 1}}}, {1, 1}, 1e-9},
      {"vertical-only command skipped with its bytes", "14,8,(5,5),010,0", {{{0, 0}, {1, 0}}}, {1, 0}, 1e-9},
      {"octant arc, counter-clockwise half circle", "10,(2,004),0", {{{0, 0}, {-2, 2}, {-4, 0}}}, {-4, 0}, 1e-9},
      {"octant arc, clockwise from octant 2 for 2 octants", "10,(2,-022),0", {{{0, 0}, {2, -2}}}, {2, -2}, 1e-9},
      {"octant arc, 0 octants is a full circle", "10,(1,000),0",
       {{{0, 0}, {-1, 1}, {-2, 0}, {-1, -1}, {0, 0}}}, {0, 0}, 1e-9},
      {"fractional arc from 55 to 95 degrees", "11,(56,28,0,3,012),0",
       {{{0, 0}, {3 * (c95 - c55), 3 * (s95 - s55)}}}, {3 * (c95 - c55), 3 * (s95 - s55)}, 0.02},
      {"bulge 127 counter-clockwise: the half circle below the chord", "12,(4,0,127),0",
       {{{0, 0}, {2, -2}, {4, 0}}}, {4, 0}, 1e-9},
      {"bulges until (0,0): clockwise half circle, then a straight one", "13,(4,0,-127),(0,4,0),(0,0),0",
       {{{0, 0}, {2, 2}, {4, 0}, {4, 4}}}, {4, 4}, 1e-9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::unique_ptr<ShapeFont> font = fontWithShape(c.code);
    ASSERT_NE(font, nullptr);
    const ShapeGlyph glyph = font->glyph(66);
    EXPECT_TRUE(glyph.strokes.stroked);
    const std::vector<Contour> strokes = strokeEnds(glyph.strokes, font->above());
    EXPECT_TRUE(sameStrokes(strokes, c.strokes, c.tolerance)) << describe(strokes);
    EXPECT_NEAR(glyph.advanceX * font->above(), c.advance.x, c.tolerance);
    EXPECT_NEAR(glyph.advanceY * font->above(), c.advance.y, c.tolerance);
  }
}

TEST(ShapeFont, ArcsAreRoundAndMoveWithoutInkWhenThePenIsUp) {
  // A half circle of radius 2 over the chord reaches 2 above it (control points stay within).
  std::unique_ptr<ShapeFont> font = fontWithShape("10,(2,004),0");
  ASSERT_NE(font, nullptr);
  const ShapeGlyph arc = font->glyph(66);
  EXPECT_NEAR(arc.strokes.maxY * font->above(), 2.0, 1e-9);
  EXPECT_NEAR(arc.strokes.minX * font->above(), -4.0, 1e-9);
  // The same arc with the pen up only moves the pen.
  font = fontWithShape("2,10,(2,004),1,010,0");
  const ShapeGlyph moved = font->glyph(66);
  EXPECT_TRUE(sameStrokes(strokeEnds(moved.strokes, font->above()), {{{-4, 0}, {-3, 0}}}, 1e-9))
      << describe(strokeEnds(moved.strokes, font->above()));
}

TEST(ShapeFont, FacesMapCharactersToShapesOfTheirKind) {
  const std::string normal =
      "*0,4,normal\n4,1,0,0\n*65,2,a\n014,0\n*256,2,degree\n012,0\n*176,2,b0\n010,0\n*32,3,space\n2,060,0\n";
  const std::string unicode = "*UNIFONT,6,uni\n4,1,0,0,0,0\n*000E9,2,e_acute\n014,0\n*02205,2,diameter\n010,0\n";
  const std::string normalPath = shape_test::writeTemporaryFont(compileShapeFont(normal), "normal");
  const std::string unicodePath = shape_test::writeTemporaryFont(compileShapeFont(unicode), "unicode");
  std::unique_ptr<FontFace> face = FontFace::loadShapeFont(normalPath);
  ASSERT_NE(face, nullptr);
  EXPECT_TRUE(face->isShapeFont());
  EXPECT_EQ(face->familyName(), "normal");
  EXPECT_EQ(face->glyphIndex(U'A'), 65u);
  EXPECT_EQ(face->glyphIndex(0x00B0), 256u);  // the degree sign's own shape before code 176
  EXPECT_EQ(face->glyphIndex(U'Z'), 0u);
  EXPECT_DOUBLE_EQ(face->descender(), -0.25);
  // "A A": up one unit (no advance), then the space's 6 units: advances in glyph space (4 above).
  const ShapedRun& run = face->shape(U"A A");
  ASSERT_EQ(run.glyphs.size(), 3u);
  EXPECT_DOUBLE_EQ(run.glyphs[1].xAdvance, 1.5);
  EXPECT_DOUBLE_EQ(run.width, 1.5);
  EXPECT_TRUE(face->glyphOutline(65).stroked);
  EXPECT_NEAR(face->glyphOutline(65).maxY, 0.25, 1e-12);

  std::unique_ptr<FontFace> uni = FontFace::loadShapeFont(unicodePath);
  ASSERT_NE(uni, nullptr);
  EXPECT_EQ(uni->glyphIndex(0x00E9), 0xE9u);
  EXPECT_EQ(uni->glyphIndex(0x2300), 0x2205u);  // the text codes' diameter sign
  EXPECT_EQ(uni->glyphIndex(U'A'), 0u);

  // In the drawing's code page: a normal font's shape 128 is the euro sign of CP1252, a big
  // font's 0xD6D0 the GBK code of U+4E2D (lead byte 0xD6 among its escape bytes).
  const std::string codePageSource = normal + "*128,2,euro\n010,0\n";
  const std::string big = "*BIGFONT 3,1,081,0FE\n*0,5,big\n4,0,0,4,0\n*0D6D0,2,zhong\n012,0\n*65,2,a\n014,0\n";
  const std::string codePagePath = shape_test::writeTemporaryFont(compileShapeFont(codePageSource), "cp1252");
  const std::string bigPath = shape_test::writeTemporaryFont(compileShapeFont(big), "big");
  EXPECT_EQ(FontFace::loadShapeFont(codePagePath, "CP1252")->glyphIndex(0x20AC), 128u);
  EXPECT_EQ(FontFace::loadShapeFont(codePagePath)->glyphIndex(0x20AC), 0u);
  std::unique_ptr<FontFace> bigFace = FontFace::loadShapeFont(bigPath, "GBK");
  ASSERT_NE(bigFace, nullptr);
  EXPECT_EQ(bigFace->glyphIndex(0x4E2D), 0xD6D0u);
  EXPECT_EQ(bigFace->glyphIndex(0x4E00), 0u);  // another character of the code page, not in the font
  EXPECT_EQ(bigFace->glyphIndex(U'A'), 65u);   // single bytes outside the escape ranges
  EXPECT_DOUBLE_EQ(bigFace->glyphAdvance(0xD6D0), 0.25);
  for (const std::string& path : {normalPath, unicodePath, codePagePath, bigPath}) std::remove(path.c_str());
}

// A small font every damage test starts from: a description and three shapes, one of them
// using a subshape and arcs.
std::vector<std::uint8_t> goodFont() {
  return compileShapeFont(
      "*0,4,good\n6,2,0,0\n*65,4,a\n014,010,01C,0\n*66,6,b\n7,65,10,(2,-022),12,(4,0,60),0\n"
      "*67,8,c\n2,8,(1,1),1,9,(2,2),(0,-3),(0,0),13,(2,0,127),(0,0),0\n");
}

void runEveryShape(const ShapeFont& font) {
  for (unsigned number = 0; number < 300; ++number) {
    const ShapeGlyph glyph = font.glyph(number);
    ASSERT_LE(glyph.strokes.commands.size(), ShapeFont::kMaxStrokePoints);
    ASSERT_TRUE(std::isfinite(glyph.advanceX) && std::isfinite(glyph.advanceY));
  }
}

TEST(ShapeFont, DamagedFilesAreRefused) {
  const std::vector<std::uint8_t> good = goodFont();
  ASSERT_NE(ShapeFont::parse(good), nullptr);
  const std::size_t start = std::string(good.begin(), good.end()).find('\x1A') + 1;
  auto damaged = [&](auto change) {
    std::vector<std::uint8_t> bytes = good;
    change(bytes);
    return bytes;
  };
  const struct {
    const char* label;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"no end of the signature", damaged([](auto& b) { b.assign(200, 'x'); })},
      {"unknown kind", damaged([](auto& b) { b[7] = 'X'; })},
      {"cut inside the counts", damaged([&](auto& b) { b.resize(start + 3); })},
      {"cut inside the index", damaged([&](auto& b) { b.resize(start + 6 + 5); })},
      {"a shape longer than the file", damaged([&](auto& b) { b[start + 6 + 4 * 3 + 2] = 0xF0; })},
      {"more shapes than the index holds", damaged([&](auto& b) { b[start + 5] = 0x40; })},
      {"no description", damaged([&](auto& b) { b[start + 6] = 9; })},
      {"nothing above the baseline", damaged([&](auto& b) { b[start + 6 + 16 + 5] = 0; })},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(ShapeFont::parse(c.bytes), nullptr);
  }
  EXPECT_EQ(ShapeFont::load("/nonexistent/font.shx"), nullptr);
}

TEST(ShapeFont, EveryCutAndEveryChangedByteStaysBounded) {
  const std::vector<std::uint8_t> good = goodFont();
  for (std::size_t length = 0; length < good.size(); ++length) {
    std::unique_ptr<ShapeFont> font = ShapeFont::parse(std::vector<std::uint8_t>(good.begin(), good.begin() + length));
    if (font) runEveryShape(*font);
  }
  for (std::size_t at = 0; at < good.size(); ++at) {
    for (std::uint8_t value : {0x00, 0x07, 0x0D, 0x80, 0xFF}) {
      std::vector<std::uint8_t> bytes = good;
      bytes[at] = value;
      std::unique_ptr<ShapeFont> font = ShapeFont::parse(bytes);
      if (font) runEveryShape(*font);
    }
  }
}

TEST(ShapeFont, SubshapeCyclesAndRunawayCodeEnd) {
  const struct {
    const char* label;
    const char* source;
  } cases[] = {
      {"two shapes calling each other", "*0,4,f\n1,0,0,0\n*65,4,a\n7,66,010,0\n*66,4,b\n7,65,010,0\n"},
      {"a shape calling itself twice", "*0,4,f\n1,0,0,0\n*65,6,a\n010,7,65,7,65,0\n"},
      {"pushes past the stack, pops past its bottom",
       "*0,4,f\n1,0,0,0\n*65,2,a\n5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,6,6,6,6,6,6,6,6,6,6,6,6,6,6,6,6,6,6,6,6,6,6,010,0\n"},
      {"scaled up past any size", "*0,4,f\n1,0,0,0\n*65,2,a\n4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,"
                                  "4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,"
                                  "4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,"
                                  "4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,"
                                  "4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,"
                                  "4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,"
                                  "4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,"
                                  "4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,"
                                  "4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,"
                                  "4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,4,255,"
                                  "010,10,(255,000),0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::unique_ptr<ShapeFont> font = ShapeFont::parse(compileShapeFont(c.source));
    ASSERT_NE(font, nullptr);
    runEveryShape(*font);
  }
  // A cycle and runaway numbers break the shape; a face then has no glyph for its character.
  for (int broken : {0, 1, 3}) {
    SCOPED_TRACE(cases[broken].label);
    EXPECT_TRUE(ShapeFont::parse(compileShapeFont(cases[broken].source))->glyph(65).damaged);
    const std::string path = shape_test::writeTemporaryFont(compileShapeFont(cases[broken].source), "broken");
    std::unique_ptr<FontFace> face = FontFace::loadShapeFont(path);
    ASSERT_NE(face, nullptr);
    EXPECT_FALSE(face->hasCharacter(U'A'));
    std::remove(path.c_str());
  }
  EXPECT_FALSE(ShapeFont::parse(compileShapeFont(cases[2].source))->glyph(65).damaged);
}

}  // namespace

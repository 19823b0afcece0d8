/*
 * Tests FontFace on its own. It covers loading a TrueType file, glyph outlines as path commands in
 * units where the cap height is one, metrics, shaping through a cache of runs, the two-generation
 * limit on that cache, synthetic emboldening and right-to-left ordering. Each test loads its own
 * face with FontFace::load, so every cache starts empty. Expected numbers come from test_fonts
 * constants and DejaVu Sans glyph data.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ft_font_face.h"
#include "test_fonts.h"

using namespace TD_FONT;
using font_test::kDejaVuSans;
using font_test::kLiberationSans;

namespace {

// Holds one glyph's expected contour count and bounds, read in font units and divided by the cap
// height before comparison.
struct GlyphCase {
  char32_t character;
  int contours;
  // Bounds in font units (control points included).
  double minX, minY, maxX, maxY;
};

TEST(GlyphOutline, KnownGlyphsOfDejaVuSansHaveTheirContoursAndBounds) {
  REQUIRE_FONT(kDejaVuSans);
  std::unique_ptr<FontFace> face = FontFace::load(kDejaVuSans);
  const double cap = font_test::kDejaVuCapHeight;
  const GlyphCase cases[] = {
      {U'H', 1, 201, 0, 1339, 1493}, {U'o', 2, 113, -29, 1141, 1147}, {U'B', 3, 201, 0, 1260, 1493},
      {U'i', 2, 193, 0, 377, 1556},  {U'8', 3, 139, -29, 1163, 1520},
  };
  for (const GlyphCase& c : cases) {
    SCOPED_TRACE(static_cast<char>(c.character));
    const GlyphOutline& outline = face->glyphOutline(face->glyphIndex(c.character));
    EXPECT_EQ(outline.contourCount, c.contours);
    EXPECT_NEAR(outline.minX, c.minX / cap, 1e-9);
    EXPECT_NEAR(outline.minY, c.minY / cap, 1e-9);
    EXPECT_NEAR(outline.maxX, c.maxX / cap, 1e-9);
    EXPECT_NEAR(outline.maxY, c.maxY / cap, 1e-9);
    // Every contour opens with a move and is closed.
    int moves = 0;
    int closes = 0;
    // Counts the moves and closes over the whole command list; there must be one of each per
    // contour.
    for (const PathCommand& command : outline.commands) {
      moves += command.kind == PathCommandKind::kMoveTo;
      closes += command.kind == PathCommandKind::kClose;
    }
    EXPECT_EQ(moves, c.contours);
    EXPECT_EQ(closes, c.contours);
    EXPECT_EQ(outline.commands.front().kind, PathCommandKind::kMoveTo);
    EXPECT_EQ(outline.commands.back().kind, PathCommandKind::kClose);
  }
}

TEST(GlyphOutline, CapitalsStandOneUnitTallInBothTestFonts) {
  for (const std::string& path : {kDejaVuSans, kLiberationSans}) {
    SCOPED_TRACE(path);
    REQUIRE_FONT(path);
    std::unique_ptr<FontFace> face = FontFace::load(path);
    const GlyphOutline& h = face->glyphOutline(face->glyphIndex(U'H'));
    EXPECT_NEAR(h.maxY, 1.0, 1e-9);
    EXPECT_NEAR(h.minY, 0.0, 1e-9);
    // Descender and ascender use the same cap-height units, so they lie below 0 and above 1,
    // outside the capitals.
    EXPECT_LT(face->descender(), -0.2);
    EXPECT_GT(face->ascender(), 1.0);
  }
}

TEST(GlyphOutline, SpaceHasNoOutlineAndUnknownGlyphIsEmpty) {
  REQUIRE_FONT(kDejaVuSans);
  std::unique_ptr<FontFace> face = FontFace::load(kDejaVuSans);
  EXPECT_TRUE(face->glyphOutline(face->glyphIndex(U' ')).isEmpty());
  EXPECT_GT(face->glyphAdvance(face->glyphIndex(U' ')), 0.0);
  // A glyph index far beyond the font's glyphs gives an empty outline rather than failing.
  EXPECT_TRUE(face->glyphOutline(10000000u).isEmpty());
  EXPECT_EQ(face->glyphIndex(0x4E2D), 0u);  // DejaVu Sans has no ideographs
}

TEST(GlyphOutline, EachOutlineIsExtractedOnceAndReused) {
  REQUIRE_FONT(kDejaVuSans);
  std::unique_ptr<FontFace> face = FontFace::load(kDejaVuSans);
  unsigned glyph = face->glyphIndex(U'B');
  // B's address is kept to show that later insertions neither move nor re-extract its outline.
  const GlyphOutline* first = &face->glyphOutline(glyph);
  for (char32_t ch = U'a'; ch <= U'z'; ++ch) face->glyphOutline(face->glyphIndex(ch));
  EXPECT_EQ(&face->glyphOutline(glyph), first);
  // B plus the 26 lowercase letters makes 27 distinct outlines.
  EXPECT_EQ(face->outlineCacheSize(), 27u);
}

TEST(FontFace, MetricsOfTheTestFonts) {
  REQUIRE_FONT(kDejaVuSans);
  std::unique_ptr<FontFace> face = FontFace::load(kDejaVuSans);
  EXPECT_EQ(face->unitsPerEm(), 2048.0);
  EXPECT_EQ(face->capHeightInFontUnits(), font_test::kDejaVuCapHeight);
  EXPECT_NEAR(face->descender(), font_test::kDejaVuDescender, 1e-9);
  EXPECT_NEAR(face->glyphAdvance(face->glyphIndex(U'H')), font_test::kDejaVuAdvanceH, 1e-9);
  EXPECT_EQ(face->familyName(), "DejaVu Sans");
}

TEST(FontFace, ShapingAppliesKerningAndIsCachedPerText) {
  REQUIRE_FONT(kDejaVuSans);
  std::unique_ptr<FontFace> face = FontFace::load(kDejaVuSans);
  double a = face->glyphAdvance(face->glyphIndex(U'A'));
  double v = face->glyphAdvance(face->glyphIndex(U'V'));
  const ShapedRun& kerned = face->shape(U"AV");
  ASSERT_EQ(kerned.glyphs.size(), 2u);
  // Kerning pulls the pair together, so AV is more than 0.01 narrower than the two advances added
  // up.
  EXPECT_LT(kerned.width, a + v - 0.01);
  const ShapedRun& plain = face->shape(U"HH");
  EXPECT_NEAR(plain.width, 2 * font_test::kDejaVuAdvanceH, 1e-9);
  // cluster is the index of the source character: 1 for the second H.
  EXPECT_EQ(plain.glyphs[1].cluster, 1u);
  // The same text returns the cached run itself.
  EXPECT_EQ(&face->shape(U"AV"), &kerned);
  EXPECT_EQ(face->shapeCacheSize(), 2u);
  // An empty string shapes to an empty run.
  EXPECT_TRUE(face->shape(U"").glyphs.empty());
}

TEST(FontFace, ShapeCacheKeepsStringsInUseWithinItsLimit) {
  REQUIRE_FONT(kDejaVuSans);
  std::unique_ptr<FontFace> face = FontFace::load(kDejaVuSans);
  // The cache keeps a current and a previous generation of at most the limit each. When the
  // current one is full, the next new string makes it the previous one and drops the old previous
  // one, so at most four runs live at once here.
  face->setShapeCacheLimit(2);
  const ShapedRun* h = &face->shape(U"H");
  face->shape(U"HH");
  const ShapedRun& third = face->shape(U"HHH");  // the first two become the previous generation
  ASSERT_EQ(third.glyphs.size(), 3u);
  EXPECT_NEAR(third.width, 3 * font_test::kDejaVuAdvanceH, 1e-9);
  EXPECT_EQ(&face->shape(U"H"), h);  // used again: back in the current generation, not reshaped
  face->shape(U"AV");                // the current generation turns over: "HH" is dropped
  // The previous generation now holds HHH and H, and the current one holds AV, which makes three
  // runs.
  EXPECT_EQ(face->shapeCacheSize(), 3u);
  EXPECT_EQ(&face->shape(U"H"), h);
  for (int i = 0; i < 100; ++i) face->shape(std::u32string(static_cast<std::size_t>(i % 7 + 1), U'x'));
  EXPECT_LE(face->shapeCacheSize(), 4u);
}

TEST(FontFace, EmboldenedFacesDrawThickerAndAdvanceFurther) {
  REQUIRE_FONT(kDejaVuSans);
  std::unique_ptr<FontFace> regular = FontFace::load(kDejaVuSans);
  std::unique_ptr<FontFace> bold = FontFace::load(kDejaVuSans, 0, true);
  ASSERT_NE(bold, nullptr);
  EXPECT_TRUE(bold->isEmboldened());
  EXPECT_FALSE(regular->isEmboldened());
  EXPECT_FALSE(regular->isBold());
  const double strength = 2048.0 / 24.0 / font_test::kDejaVuCapHeight;  // 1/24 em in glyph space
  unsigned h = regular->glyphIndex(U'H');
  const GlyphOutline& thin = regular->glyphOutline(h);
  const GlyphOutline& thick = bold->glyphOutline(h);
  // The outline widens by about the strength, while the advance grows by exactly the strength, so
  // a run of two H's grows by twice it.
  EXPECT_NEAR((thick.maxX - thick.minX) - (thin.maxX - thin.minX), strength, 0.01);
  EXPECT_NEAR(bold->glyphAdvance(h), regular->glyphAdvance(h) + strength, 1e-9);
  EXPECT_NEAR(bold->shape(U"HH").width, 2 * (font_test::kDejaVuAdvanceH + strength), 1e-9);
}

TEST(FontFace, RightToLeftRunsComeBackInVisualOrder) {
  REQUIRE_FONT(kDejaVuSans);
  std::unique_ptr<FontFace> face = FontFace::load(kDejaVuSans);
  const char32_t alef = 0x05D0;
  const char32_t bet = 0x05D1;
  ASSERT_TRUE(face->hasCharacter(alef));
  const ShapedRun& run = face->shape(std::u32string{alef, bet});
  ASSERT_EQ(run.glyphs.size(), 2u);
  // Alef then bet, in logical order, come back bet first, as they are placed from left to right.
  EXPECT_EQ(run.glyphs[0].glyphId, face->glyphIndex(bet));
  EXPECT_EQ(run.glyphs[1].glyphId, face->glyphIndex(alef));
}

TEST(FontFace, UnreadableFilesGiveNull) {
  std::string notAFont = ::testing::TempDir() + "not_a_font.ttf";
  std::ofstream(notAFont) << "plain text, no font";
  std::string empty = ::testing::TempDir() + "empty.ttf";
  // The braces make this a temporary stream that creates the empty file. With parentheses, it
  // would declare a new variable named empty.
  std::ofstream{empty};
  for (const std::string& path :
       {std::string("/nonexistent/font.ttf"), notAFont, empty, std::string("/usr/share/fonts")}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(FontFace::load(path), nullptr);
  }
  if (font_test::haveFont(kDejaVuSans)) {
    EXPECT_EQ(FontFace::load(kDejaVuSans, 5), nullptr);  // a single-face file
    // A negative face index is refused as well.
    EXPECT_EQ(FontFace::load(kDejaVuSans, -1), nullptr);
  }
}

}  // namespace

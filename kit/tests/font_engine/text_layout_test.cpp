/*
 * Tests the layouter that turns single-line text and MTEXT input into placed glyphs. Each glyph
 * gets a transform from glyph space to world, plus decoration lines such as underlines and
 * fraction bars, and a bounding box. The engine is built without file services, so the style font
 * is the engine's fallback face. Expected positions come from the font's 'H' advance and
 * descender, measured in cap heights and scaled by kHeight. origin and axis read a glyph's
 * transform.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <map>
#include <set>

#include "ft_text_layout.h"
#include "test_fonts.h"

using namespace TD_FONT;
using font_test::kDejaVuAdvanceH;
using font_test::kDejaVuDescender;
using font_test::kDejaVuSans;

namespace {

constexpr double kTol = 1e-9;
constexpr double kHeight = 2.5;
// Glyph units are cap heights, so each H advances kDejaVuAdvanceH * kHeight in the world. Centring
// uses half of this width and right alignment all of it.
const double kWidthHH = 2 * kDejaVuAdvanceH * kHeight;  // "HH" at kHeight

// Where the glyph's baseline start lands in the world.
OdGePoint3d origin(const GlyphPlacement& glyph) { return glyph.transform * OdGePoint3d(0, 0, 0); }

OdGeVector3d axis(const GlyphPlacement& glyph, double x, double y) {
  // The image of a glyph-space vector without the translation. (0,1) gives the glyph's scaled,
  // slanted and rotated up direction.
  return glyph.transform * OdGePoint3d(x, y, 0) - origin(glyph);
}

void expectPoint(const OdGePoint3d& actual, double x, double y, double z = 0.0) {
  EXPECT_NEAR(actual.x, x, kTol);
  EXPECT_NEAR(actual.y, y, kTol);
  EXPECT_NEAR(actual.z, z, kTol);
}

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp also skips the test body.
    if (!font_test::haveFont(kDejaVuSans)) GTEST_SKIP() << kDejaVuSans << " is not installed";
  }

  SingleLineTextInput text(const wchar_t* contents) {
    // Left-baseline text starts at position (10,20). The alignment point (50,60) is used by the
    // other modes.
    SingleLineTextInput input;
    input.text = OdString(contents);
    input.height = kHeight;
    input.position = OdGePoint3d(10, 20, 0);
    input.alignmentPoint = OdGePoint3d(50, 60, 0);
    return input;
  }

  MTextInput mtext(const wchar_t* contents, int attachment = 1) {
    // The default attachment 1 is top left, with the top of the first line at the location
    // (100,50).
    MTextInput input;
    input.contents = OdString(contents);
    input.height = kHeight;
    input.location = OdGePoint3d(100, 50, 0);
    input.attachment = attachment;
    return input;
  }

  FontEngine m_engine{nullptr};  // no services: the style font is the built-in DejaVu Sans
  // Declared after m_engine, so the engine exists when the layouter is built from it.
  TextLayouter m_layouter{m_engine};
};

TEST_F(TextLayoutTest, SingleLineAlignmentsPlaceTheTextAsCadDoes) {
  const double ap = 50, apY = 60;
  const struct {
    TextHorizontalMode horizontal;
    TextVerticalMode vertical;
    double x, y;  // start of the baseline
  } cases[] = {
      {TextHorizontalMode::kLeft, TextVerticalMode::kBaseline, 10, 20},
      {TextHorizontalMode::kCenter, TextVerticalMode::kBaseline, ap - kWidthHH / 2, apY},
      {TextHorizontalMode::kRight, TextVerticalMode::kBaseline, ap - kWidthHH, apY},
      {TextHorizontalMode::kLeft, TextVerticalMode::kBottom, ap, apY - kDejaVuDescender * kHeight},
      {TextHorizontalMode::kLeft, TextVerticalMode::kMiddle, ap, apY - kHeight / 2},
      {TextHorizontalMode::kLeft, TextVerticalMode::kTop, ap, apY - kHeight},
      {TextHorizontalMode::kCenter, TextVerticalMode::kTop, ap - kWidthHH / 2, apY - kHeight},
      {TextHorizontalMode::kRight, TextVerticalMode::kMiddle, ap - kWidthHH, apY - kHeight / 2},
      {TextHorizontalMode::kRight, TextVerticalMode::kBottom, ap - kWidthHH,
       apY - kDejaVuDescender * kHeight},
      {TextHorizontalMode::kMiddle, TextVerticalMode::kBaseline, ap - kWidthHH / 2,
       apY - (kDejaVuDescender * kHeight + kHeight) / 2},
  };
  // Left with baseline uses position, and every other mode uses the alignment point. Bottom lifts
  // the baseline by the descender's depth. Vertical middle puts half a cap height below the point.
  // Horizontal middle centres between the descender's bottom and the cap top, e.g. midway between
  // kDejaVuDescender * kHeight and kHeight.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "modes " << static_cast<int>(c.horizontal) << "/"
                                    << static_cast<int>(c.vertical));
    SingleLineTextInput input = text(L"HH");
    input.horizontalMode = c.horizontal;
    input.verticalMode = c.vertical;
    TextLayoutResult result = m_layouter.layoutText(input);
    ASSERT_EQ(result.glyphs.size(), 2u);
    expectPoint(origin(result.glyphs[0]), c.x, c.y);
    expectPoint(origin(result.glyphs[1]), c.x + kDejaVuAdvanceH * kHeight, c.y);
    // A capital stands kHeight tall.
    expectPoint(result.glyphs[0].transform * OdGePoint3d(0, 1, 0), c.x, c.y + kHeight);
    // The box is as wide as the text, whatever the alignment.
    EXPECT_NEAR(result.boxMaxX - result.boxMinX, kWidthHH, kTol);
  }
}

TEST_F(TextLayoutTest, UnknownModesAreLeftAndBaseline) {
  SingleLineTextInput input = text(L"HH");
  // Out-of-range values fall back to left and baseline, so the text starts at position.
  input.horizontalMode = static_cast<TextHorizontalMode>(9);
  input.verticalMode = static_cast<TextVerticalMode>(-2);
  TextLayoutResult result = m_layouter.layoutText(input);
  ASSERT_EQ(result.glyphs.size(), 2u);
  expectPoint(origin(result.glyphs[0]), 10, 20);
}

TEST_F(TextLayoutTest, AlignedScalesTheHeightAndFitOnlyTheWidth) {
  for (TextHorizontalMode mode : {TextHorizontalMode::kAligned, TextHorizontalMode::kFit}) {
    SCOPED_TRACE(static_cast<int>(mode));
    SingleLineTextInput input = text(L"HH");
    input.horizontalMode = mode;
    input.verticalMode = TextVerticalMode::kTop;    // ignored by both
    input.alignmentPoint = OdGePoint3d(10, 40, 0);  // 20 units straight up
    input.rotation = 1.0;                           // replaced by the baseline's direction
    TextLayoutResult result = m_layouter.layoutText(input);
    ASSERT_EQ(result.glyphs.size(), 2u);
    // Both modes stretch the two H's over the 20 units from position to alignment point. Half of
    // that brings the second H to (10,30).
    double scale = 20.0 / kWidthHH;
    expectPoint(origin(result.glyphs[0]), 10, 20);
    expectPoint(origin(result.glyphs[1]), 10, 30);
    OdGeVector3d along = axis(result.glyphs[0], 1, 0);
    OdGeVector3d up = axis(result.glyphs[0], 0, 1);
    EXPECT_NEAR(along.y, kHeight * scale, kTol);
    EXPECT_NEAR(along.x, 0.0, kTol);
    // The baseline runs up the page, so the glyph's up axis points along -x. Aligned scales the
    // height by the same factor as the width, while fit keeps kHeight.
    double expectedHeight = mode == TextHorizontalMode::kAligned ? kHeight * scale : kHeight;
    EXPECT_NEAR(up.x, -expectedHeight, kTol);
  }
}

TEST_F(TextLayoutTest, AlignedWithCoincidentPointsFallsBackToLeft) {
  SingleLineTextInput input = text(L"HH");
  input.horizontalMode = TextHorizontalMode::kFit;
  input.alignmentPoint = input.position;
  TextLayoutResult result = m_layouter.layoutText(input);
  ASSERT_EQ(result.glyphs.size(), 2u);
  // With no direction between the two points, the text is laid out like plain left text at normal
  // size.
  expectPoint(origin(result.glyphs[0]), 10, 20);
  EXPECT_NEAR(axis(result.glyphs[0], 1, 0).x, kHeight, kTol);
}

TEST_F(TextLayoutTest, WidthFactorObliqueRotationAndMirroring) {
  const double step = kDejaVuAdvanceH * kHeight;
  const double slant = std::tan(15.0 * M_PI / 180.0);
  const struct {
    const char* label;
    double widthFactor, oblique, rotation;
    bool backward, upsideDown;
    OdGeVector3d normal;
    OdGePoint3d secondOrigin;
    OdGeVector3d glyphX, glyphY;  // images of the glyph's unit axes
  } cases[] = {
      {"width factor",
       0.5,
       0,
       0,
       false,
       false,
       {0, 0, 1},
       {10 + step * 0.5, 20, 0},
       {1.25, 0, 0},
       {0, kHeight, 0}},
      {"oblique",
       1,
       15.0 * M_PI / 180.0,
       0,
       false,
       false,
       {0, 0, 1},
       {10 + step, 20, 0},
       {kHeight, 0, 0},
       {kHeight * slant, kHeight, 0}},
      {"rotation",
       1,
       0,
       M_PI / 2,
       false,
       false,
       {0, 0, 1},
       {10, 20 + step, 0},
       {0, kHeight, 0},
       {-kHeight, 0, 0}},
      {"backward", 1, 0, 0, true, false, {0, 0, 1}, {10 - step, 20, 0}, {-kHeight, 0, 0}, {0, kHeight, 0}},
      {"upside down", 1, 0, 0, false, true, {0, 0, 1}, {10 + step, 20, 0}, {kHeight, 0, 0}, {0, -kHeight, 0}},
      // The plane of normal -Z has its X axis along world -X (arbitrary-axis rule).
      {"normal -Z", 1, 0, 0, false, false, {0, 0, -1}, {10 - step, 20, 0}, {-kHeight, 0, 0}, {0, kHeight, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    SingleLineTextInput input = text(L"HH");
    input.widthFactor = c.widthFactor;
    input.obliqueAngle = c.oblique;
    input.rotation = c.rotation;
    input.backward = c.backward;
    input.upsideDown = c.upsideDown;
    input.normal = c.normal;
    TextLayoutResult result = m_layouter.layoutText(input);
    ASSERT_EQ(result.glyphs.size(), 2u);
    // The first glyph starts at position in every case. Backward text and the -Z plane run
    // leftward, so their second glyph sits one step to the left. A width factor of 0.5 halves both
    // the x axis (1.25) and the step. Oblique slants the up axis by tan 15° times kHeight. Upside
    // down flips only the up axis.
    expectPoint(origin(result.glyphs[0]), 10, 20);
    expectPoint(origin(result.glyphs[1]), c.secondOrigin.x, c.secondOrigin.y, c.secondOrigin.z);
    OdGeVector3d x = axis(result.glyphs[0], 1, 0);
    OdGeVector3d y = axis(result.glyphs[0], 0, 1);
    expectPoint(OdGePoint3d(x.x, x.y, x.z), c.glyphX.x, c.glyphX.y, c.glyphX.z);
    expectPoint(OdGePoint3d(y.x, y.y, y.z), c.glyphY.x, c.glyphY.y, c.glyphY.z);
  }
}

TEST_F(TextLayoutTest, SpecialsAndUnderlineInSingleLineText) {
  TextLayoutResult result = m_layouter.layoutText(text(L"%%uHH%%u %%c"));
  // %%u before HH and again after it underlines only HH. The space draws nothing, and %%c becomes
  // the diameter sign.
  ASSERT_EQ(result.glyphs.size(), 3u);  // H, H and the diameter sign; the space draws nothing
  FontFace* face = result.glyphs[2].face;
  EXPECT_EQ(result.glyphs[2].glyphId, face->glyphIndex(0x2300));
  ASSERT_EQ(result.lines.size(), 1u);
  // The underline lies 0.2 kHeight below the baseline and spans the underlined HH only.
  expectPoint(result.lines[0].start, 10, 20 - 0.2 * kHeight);
  expectPoint(result.lines[0].end, 10 + kWidthHH, 20 - 0.2 * kHeight);
}

TEST_F(TextLayoutTest, TabsTakeFourSpacesAndControlCharactersNothing) {
  FontFace* face = m_engine.fallbackFace();
  // The space is measured in the same face, so a tab advances by four of its widths.
  const double space = face->glyphAdvance(face->glyphIndex(U' ')) * kHeight;
  const double step = kDejaVuAdvanceH * kHeight;
  const struct {
    const wchar_t* text;
    double secondX;
  } cases[] = {{L"H\tH", 10 + step + 4 * space}, {L"H\x01\rH", 10 + step}};
  for (const auto& c : cases) {
    TextLayoutResult result = m_layouter.layoutText(text(c.text));
    ASSERT_EQ(result.glyphs.size(), 2u);
    expectPoint(origin(result.glyphs[1]), c.secondX, 20);
  }
}

TEST_F(TextLayoutTest, NothingToDrawGivesAnEmptyResult) {
  for (const auto& [contents, height] : {std::pair<const wchar_t*, double>{L"", kHeight},
                                         {L"   ", kHeight},
                                         {L"HH", 0.0},
                                         {L"HH", -1.0},
                                         {L"HH", NAN}}) {
    // Empty text, spaces only, and a zero, negative or NaN height each give no glyphs in both
    // layouts.
    SingleLineTextInput input = text(contents);
    input.height = height;
    EXPECT_TRUE(m_layouter.layoutText(input).glyphs.empty());
    MTextInput multi = mtext(contents);
    multi.height = height;
    EXPECT_TRUE(m_layouter.layoutMText(multi).glyphs.empty());
  }
}

TEST_F(TextLayoutTest, MTextAttachmentPointsOneToNine) {
  for (int attachment = 1; attachment <= 9; ++attachment) {
    SCOPED_TRACE(attachment);
    TextLayoutResult result = m_layouter.layoutMText(mtext(L"HH", attachment));
    ASSERT_EQ(result.glyphs.size(), 2u);
    // column (attachment - 1) % 3 picks left, centre or right, and row (attachment - 1) / 3 picks
    // top, middle or bottom. Each column shifts the text left by half its width, and each row
    // lifts the baseline by half the one-line block. For attachment 5: x = 100 - kWidthHH / 2, y =
    // 50 - kHeight / 2.
    int column = (attachment - 1) % 3;
    int row = (attachment - 1) / 3;
    double x = 100 - kWidthHH * column / 2.0;
    double y = 50 - kHeight + kHeight * row / 2.0;  // one line: the block is kHeight tall
    expectPoint(origin(result.glyphs[0]), x, y);
    EXPECT_NEAR(result.boxMaxY - result.boxMinY, kHeight, kTol);
  }
  // Out-of-range attachments are top left.
  for (int attachment : {0, 10, -3}) {
    TextLayoutResult result = m_layouter.layoutMText(mtext(L"HH", attachment));
    // 0, 10 and -3 all lay out as attachment 1.
    expectPoint(origin(result.glyphs[0]), 100, 50 - kHeight);
  }
}

TEST_F(TextLayoutTest, MTextParagraphsAndLineSpacing) {
  // At factor 1 lines are 5/3 of the height apart, and factor 2 doubles that. Two lines make a
  // block kHeight + pitch tall. Attachment 9 puts the last baseline at the location, with each
  // line right-aligned by its own width. Attachment 5 moves the block half its height up and
  // centres each line.
  const double pitch = 5.0 / 3.0 * kHeight;
  const double step = kDejaVuAdvanceH * kHeight;
  const struct {
    int attachment;
    double spacing;
    OdGePoint3d first, second;  // starts of the two lines
  } cases[] = {
      {1, 1.0, {100, 50 - kHeight, 0}, {100, 50 - kHeight - pitch, 0}},
      {1, 2.0, {100, 50 - kHeight, 0}, {100, 50 - kHeight - 2 * pitch, 0}},
      {9, 1.0, {100 - 2 * step, 50 + pitch, 0}, {100 - step, 50, 0}},
      {5,
       1.0,
       {100 - step, 50 - kHeight + (kHeight + pitch) / 2, 0},
       {100 - step / 2, 50 - kHeight - pitch + (kHeight + pitch) / 2, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.attachment << " spacing " << c.spacing);
    MTextInput input = mtext(L"HH\\PH", c.attachment);
    input.lineSpacingFactor = c.spacing;
    TextLayoutResult result = m_layouter.layoutMText(input);
    ASSERT_EQ(result.glyphs.size(), 3u);
    expectPoint(origin(result.glyphs[0]), c.first.x, c.first.y);
    expectPoint(origin(result.glyphs[2]), c.second.x, c.second.y);
  }
}

TEST_F(TextLayoutTest, MTextWrapsAtTheReferenceWidth) {
  FontFace* face = m_engine.fallbackFace();
  const double space = face->glyphAdvance(face->glyphIndex(U' ')) * kHeight;
  const struct {
    double width;
    std::size_t lines;
  } cases[] = {
      {0.0, 1},                          // no wrapping
      {2 * kWidthHH, 3},                 // "HH HH" is wider by the space
      {2 * kWidthHH + space + 1e-6, 2},  // "HH HH" fits, trailing space not counted
      {3 * kWidthHH + 2 * space, 1},
      {0.1, 3},  // a word wider than the box still takes a line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    MTextInput input = mtext(L"HH HH HH");
    input.referenceWidth = c.width;
    TextLayoutResult result = m_layouter.layoutMText(input);
    ASSERT_EQ(result.glyphs.size(), 6u);
    std::set<long> baselines;
    // Baselines are rounded to millionths so that lines count as the distinct y values of their
    // glyphs.
    for (const GlyphPlacement& glyph : result.glyphs) baselines.insert(std::lround(origin(glyph).y * 1e6));
    EXPECT_EQ(baselines.size(), c.lines);
    // The box never grows past the reference width or the unwrapped width, whichever is larger. At
    // 2 * kWidthHH, "HH HH" needs one more space, so each word gets a line.
    EXPECT_LE(result.boxMaxX - result.boxMinX, std::max(c.width, 3 * kWidthHH + 2 * space) + kTol);
  }
}

TEST_F(TextLayoutTest, MTextInlineHeightColourAndFont) {
  // \H2x doubles the height inside the group. \c16711680 is 0xFF0000 as stored, which comes out as
  // rgb 0x0000FF, the same byte order the parser test shows.
  MTextInput input = mtext(L"{\\H2x;\\C1;H}\\c16711680;H\\P\\fLiberation Sans.ttf;H");
  TextLayoutResult result = m_layouter.layoutMText(input);
  ASSERT_EQ(result.glyphs.size(), 3u);
  // The first line is as tall as its largest run.
  expectPoint(origin(result.glyphs[0]), 100, 50 - 2 * kHeight);
  EXPECT_NEAR(axis(result.glyphs[0], 0, 1).y, 2 * kHeight, kTol);
  EXPECT_EQ(result.glyphs[0].color.kind, TextColor::Kind::kIndex);
  EXPECT_EQ(result.glyphs[0].color.index, 1);
  // The second H follows the advance of the double-height H.
  expectPoint(origin(result.glyphs[1]), 100 + 2 * kDejaVuAdvanceH * kHeight, 50 - 2 * kHeight);
  EXPECT_NEAR(axis(result.glyphs[1], 0, 1).y, kHeight, kTol);
  EXPECT_EQ(result.glyphs[1].color.kind, TextColor::Kind::kTrueColor);
  EXPECT_EQ(result.glyphs[1].color.rgb, 0x0000FFu);
  // An unknown font name resolves to the fallback without services.
  EXPECT_EQ(result.glyphs[2].face, m_engine.fallbackFace());
  // The next paragraph is 5/3 of the base height lower, not of the taller first line.
  expectPoint(origin(result.glyphs[2]), 100, 50 - 2 * kHeight - 5.0 / 3.0 * kHeight);
}

TEST_F(TextLayoutTest, MTextStacksFractionsAndTolerances) {
  FontFace* face = m_engine.fallbackFace();
  const double small = 0.7 * kHeight;
  const double digit = face->glyphAdvance(face->glyphIndex(U'1')) * small;
  const double baseline = 50 - kHeight;
  const double middle = baseline + 0.45 * kHeight;

  // A fraction: parts centred, a bar between them, the text goes on after the wider part.
  TextLayoutResult fraction = m_layouter.layoutMText(mtext(L"\\S1/22;H"));
  ASSERT_EQ(fraction.glyphs.size(), 4u);
  // The top "1" is centred over the two-digit bottom and stands 0.15 kHeight above the middle. The
  // bottom's cap top is 0.15 kHeight below it, so its baseline is that minus small.
  expectPoint(origin(fraction.glyphs[0]), 100 + digit / 2, middle + 0.15 * kHeight);
  EXPECT_NEAR(axis(fraction.glyphs[0], 0, 1).y, small, kTol);
  expectPoint(origin(fraction.glyphs[1]), 100, middle - 0.15 * kHeight - small);
  // The H after the stack starts past the wider part.
  expectPoint(origin(fraction.glyphs[3]), 100 + 2 * digit, baseline);
  ASSERT_EQ(fraction.lines.size(), 1u);
  expectPoint(fraction.lines[0].start, 100, middle);
  expectPoint(fraction.lines[0].end, 100 + 2 * digit, middle);

  // A tolerance: parts on the left, no bar.
  TextLayoutResult tolerance = m_layouter.layoutMText(mtext(L"\\S1^22;"));
  ASSERT_EQ(tolerance.glyphs.size(), 3u);
  // The tolerance parts sit half as far from the middle, at 0.075 kHeight, and are left-aligned.
  expectPoint(origin(tolerance.glyphs[0]), 100, middle + 0.075 * kHeight);
  expectPoint(origin(tolerance.glyphs[1]), 100, middle - 0.075 * kHeight - small);
  EXPECT_TRUE(tolerance.lines.empty());

  // Wrapping keeps a stack with the word before it.
  MTextInput wrapped = mtext(L"HH HH\\S1/2;");
  // One "HH" fits, so the stack stays with the second word and both go to the next line.
  wrapped.referenceWidth = kWidthHH + 0.1;
  TextLayoutResult result = m_layouter.layoutMText(wrapped);
  ASSERT_EQ(result.glyphs.size(), 6u);
  EXPECT_NEAR(origin(result.glyphs[2]).x, 100, kTol);  // second word on the next line
  EXPECT_LT(origin(result.glyphs[4]).y, baseline);
}

TEST_F(TextLayoutTest, MTextBoldAndItalicFaces) {
  TextLayoutResult result = m_layouter.layoutMText(mtext(L"H{\\fDejaVu Sans|b1|i1;H}H"));
  ASSERT_EQ(result.glyphs.size(), 3u);
  FontFace* regular = m_engine.fallbackFace();
  EXPECT_EQ(result.glyphs[0].face, regular);
  EXPECT_EQ(result.glyphs[1].face, m_engine.boldFace(regular));
  EXPECT_EQ(result.glyphs[2].face, regular);
  // Made-up italic slants the glyph; the others stand upright.
  EXPECT_NEAR(axis(result.glyphs[1], 0, 1).x, 0.2126 * kHeight, kTol);
  EXPECT_NEAR(axis(result.glyphs[0], 0, 1).x, 0.0, kTol);
  const double step = kDejaVuAdvanceH * kHeight;
  // The made-up bold adds 2048 / 24 font units, one twenty-fourth of an em, to the advance,
  // converted to cap heights.
  const double boldStep = (kDejaVuAdvanceH + 2048.0 / 24.0 / font_test::kDejaVuCapHeight) * kHeight;
  expectPoint(origin(result.glyphs[2]), 100 + step + boldStep, 50 - kHeight);
}

TEST_F(TextLayoutTest, MTextDirectionAndNormal) {
  MTextInput input = mtext(L"HH");
  input.direction = OdGeVector3d(0, 3, 0);
  TextLayoutResult result = m_layouter.layoutMText(input);
  ASSERT_EQ(result.glyphs.size(), 2u);
  // Only the direction counts, not its length of 3. The text runs up the page, and the top-left
  // attachment puts the baseline kHeight to the right of the location.
  expectPoint(origin(result.glyphs[0]), 100 + kHeight, 50);
  expectPoint(origin(result.glyphs[1]), 100 + kHeight, 50 + kDejaVuAdvanceH * kHeight);

  MTextInput rotated = mtext(L"HH");
  rotated.rotation = M_PI;
  result = m_layouter.layoutMText(rotated);
  // A half turn runs the text leftward and puts the baseline kHeight above the location.
  expectPoint(origin(result.glyphs[1]), 100 - kDejaVuAdvanceH * kHeight, 50 + kHeight);
}

// Hands out fixed files for names; no substitutes.
class FixedFiles : public FontFileServices {
 public:
  std::map<std::string, std::string> files;
  OdString findFile(const OdString& fileName, FontFileHint) override {
    // Names are looked up exactly as given, and an unknown name gives an empty string.
    auto found = files.find(OdAnsiString(fileName).c_str());
    return found == files.end() ? OdString() : OdString(found->second.c_str());
  }
  OdString getSubstituteFont(const OdString&, FontType) override { return OdString(); }
};

TEST_F(TextLayoutTest, CharactersTheStyleFontLacksComeFromItsBigFontFirst) {
  const std::string mono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
  REQUIRE_FONT(font_test::kLiberationSans);
  REQUIRE_FONT(mono);
  FixedFiles services;
  services.files["arial.ttf"] = font_test::kLiberationSans;
  services.files["big.ttf"] = mono;
  FontEngine engine(&services);
  TextLayouter layouter(engine);
  // The checks below compare face pointers, so they rely on the engine giving back the same face
  // for this file.
  FontFace* bigFont = engine.loadFace(mono);
  // %%c decodes to U+2300, which the style font lacks; the test needs the big-font file to have
  // it.
  if (!bigFont->hasCharacter(0x2300)) GTEST_SKIP() << "the big-font stand-in lacks U+2300";

  SingleLineTextInput input = text(L"H%%c");
  input.fontFileName = OdString("arial.ttf");
  input.bigFontFileName = OdString("big.ttf");
  TextLayoutResult result = layouter.layoutText(input);
  ASSERT_EQ(result.glyphs.size(), 2u);
  // H comes from the style font, and the diameter sign from the big font before any fallback.
  EXPECT_EQ(result.glyphs[0].face->filePath(), font_test::kLiberationSans);
  EXPECT_EQ(result.glyphs[1].face, bigFont);

  // Without the big font the engine's fallback (DejaVu Sans) draws it.
  input.bigFontFileName = OdString();
  result = layouter.layoutText(input);
  ASSERT_EQ(result.glyphs.size(), 2u);
  EXPECT_EQ(result.glyphs[1].face, engine.fallbackFace());

  MTextInput multi = mtext(L"H%%c");
  multi.fontFileName = OdString("arial.ttf");
  multi.bigFontFileName = OdString("big.ttf");
  result = layouter.layoutMText(multi);
  ASSERT_EQ(result.glyphs.size(), 2u);
  EXPECT_EQ(result.glyphs[1].face, bigFont);
}

// Random mixes of codes, braces, digits and letters: layout never fails and every matrix and
// decoration is finite.
TEST_F(TextLayoutTest, ArbitraryCodeSoupLaysOutFinitely) {
  const wchar_t* pieces[] = {L"\\H", L"\\P", L"{",      L"}",  L"\\C", L"\\c",   L"\\f", L"\\S",
                             L"\\W", L"\\Q", L"\\T",    L";",  L"x",   L"1e300", L"-",   L"0",
                             L"|",   L"^",   L"/",      L"%%", L"%%c", L"\\U+",  L"41",  L"\\",
                             L" ",   L"H",   L"\u4E2D", L"\t", L"\\L", L"\\~",   L"999"};
  // A fixed-seed linear congruential generator yields 15-bit values, so every run builds the same
  // 2000 inputs.
  unsigned seed = 12345;
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  const wchar_t* fixed[] = {L"\\W1e300;\\H1e300;H", L"\\H1e300;\\H1e300x;H\\PH", L"\\T1e300;HHH",
                            L"\\W1e300;\\T1e300;H H", L"\\H1e308;H\\PH\\PH"};
  for (int round = 0; round < 2000; ++round) {
    std::wstring contents;
    int count = 1 + next() % 24;
    for (int i = 0; i < count; ++i) contents += pieces[next() % (sizeof(pieces) / sizeof(pieces[0]))];
    // next() has already run for this round, so the random sequence stays the same while the first
    // five rounds use the fixed overflow inputs.
    if (round < 5) contents = fixed[round];
    // Attachments 1 to 9 and reference widths of 0, 10 or 20, chosen at random.
    MTextInput multi = mtext(contents.c_str(), 1 + next() % 9);
    multi.referenceWidth = (next() % 3) * 10.0;
    SingleLineTextInput single = text(contents.c_str());
    // The same contents go through both layouts, so single-line decoding meets MTEXT codes and the
    // other way round.
    for (const TextLayoutResult& result : {m_layouter.layoutMText(multi), m_layouter.layoutText(single)}) {
      for (const GlyphPlacement& glyph : result.glyphs) {
        // Rows 0 to 2 and columns 0 to 3 cover every entry of the 3D transform that can vary.
        for (int row = 0; row < 3; ++row) {
          for (int column = 0; column < 4; ++column) {
            ASSERT_TRUE(std::isfinite(glyph.transform(row, column)))
                << OdAnsiString(OdString(contents)).c_str();
          }
        }
      }
      for (const TextDecorationLine& line : result.lines) {
        ASSERT_TRUE(std::isfinite(line.start.x + line.start.y + line.end.x + line.end.y));
      }
    }
  }
}

TEST_F(TextLayoutTest, HugeSingleLineHeightsStayFinite) {
  // Modes 0 to 5 cover each horizontal mode, aligned and fit included, with a tenfold width factor
  // added to the huge heights.
  for (int mode = 0; mode <= 5; ++mode) {
    for (double height : {1e300, 1e308}) {
      SingleLineTextInput input = text(L"HH HH");
      input.height = height;
      input.widthFactor = 10.0;
      input.horizontalMode = static_cast<TextHorizontalMode>(mode);
      input.verticalMode = TextVerticalMode::kMiddle;
      for (const GlyphPlacement& glyph : m_layouter.layoutText(input).glyphs) {
        for (int row = 0; row < 3; ++row) {
          for (int column = 0; column < 4; ++column)
            ASSERT_TRUE(std::isfinite(glyph.transform(row, column))) << mode;
        }
      }
    }
  }
}

TEST_F(TextLayoutTest, CjkTextUsesAFaceThatHasTheIdeographs) {
  // Asks the engine for any face with U+4E2D. The test is skipped when there is none.
  FontFace* cjk = m_engine.faceForCharacter(nullptr, 0x4E2D);
  if (!cjk || !cjk->hasCharacter(0x4E2D)) GTEST_SKIP() << "no CJK font installed";
  TextLayoutResult result = m_layouter.layoutText(text(L"A\u4E2D\u6587"));
  ASSERT_EQ(result.glyphs.size(), 3u);
  EXPECT_EQ(result.glyphs[1].face, cjk);
  EXPECT_EQ(result.glyphs[1].glyphId, cjk->glyphIndex(0x4E2D));
  double advanceA = m_engine.fallbackFace()->glyphAdvance(m_engine.fallbackFace()->glyphIndex(U'A'));
  // The ideograph comes from the CJK face but still starts one fallback-face A advance after the
  // start.
  expectPoint(origin(result.glyphs[1]), 10 + advanceA * kHeight, 20);

  // Ideographs wrap one by one.
  MTextInput input = mtext(L"\u4E2D\u6587\u5B57");
  // A width of 1.5 ideograph advances fits only one of them. The first and third glyphs therefore
  // share an x, and the second sits on a lower line.
  input.referenceWidth = cjk->glyphAdvance(cjk->glyphIndex(0x4E2D)) * kHeight * 1.5;
  TextLayoutResult wrapped = m_layouter.layoutMText(input);
  ASSERT_EQ(wrapped.glyphs.size(), 3u);
  EXPECT_NEAR(origin(wrapped.glyphs[0]).x, origin(wrapped.glyphs[2]).x, kTol);
  EXPECT_GT(origin(wrapped.glyphs[0]).y, origin(wrapped.glyphs[1]).y);

  // A box exactly as wide as the ideographs holds them on one line: no earlier wrap.
  for (const wchar_t* ideographs : {L"\u4E2D\u6587\u5B57", L"\u4E2D\u6587\u5B57\u4E2D\u6587\u5B57\u4E2D"}) {
    MTextInput exact = mtext(ideographs);
    const double count = static_cast<double>(std::wcslen(ideographs));
    // The width is exactly the sum of the advances, for 3 and for 7 ideographs. Summing must not
    // overshoot it and push the last ideograph onto a new line.
    exact.referenceWidth = count * cjk->glyphAdvance(cjk->glyphIndex(0x4E2D)) * kHeight;
    TextLayoutResult oneLine = m_layouter.layoutMText(exact);
    ASSERT_EQ(oneLine.glyphs.size(), static_cast<std::size_t>(count));
    EXPECT_NEAR(origin(oneLine.glyphs.front()).y, origin(oneLine.glyphs.back()).y, kTol) << count;
  }
}

}  // namespace

namespace {

// The characters each glyph stands for, in glyph order.
std::u32string charactersOfGlyphs(const TextLayoutResult& result) {
  std::u32string joined;
  for (const GlyphPlacement& glyph : result.glyphs) {
    // Each glyph's character range must lie inside the laid-out text. A ligature's range covers
    // all of its letters, so the joined text lists each character once.
    EXPECT_LE(glyph.textStart + glyph.textLength, result.text.size());
    joined += result.text.substr(glyph.textStart, glyph.textLength);
  }
  return joined;
}

}  // namespace

TEST_F(TextLayoutTest, GlyphsStandForEveryCharacterOnceLigaturesFallbacksAndStacksIncluded) {
  // Spaces have no glyph; a ligature stands for its letters; characters the style's face lacks
  // come from a fallback face; a stack's parts and every MTEXT line are kept in order.
  struct Case {
    const wchar_t* text;
    bool mtext;
    const char32_t* characters;
  };
  // Spaces and format codes give no glyph. A paragraph break and a stack's parts keep their order,
  // and %%d and the ideographs stand for their decoded characters.
  const Case cases[] = {
      {L"office affluent", false, U"officeaffluent"},
      {L"Gr\u00F6\u00DFe \u00B15 %%dC \u4E2D\u6587", false, U"Gr\u00F6\u00DFe\u00B15\u00B0C\u4E2D\u6587"},
      {L"A\\PB\\S1/2;C", true, U"AB12C"},
      {L"{\\H2x;big} \\C1;red", true, U"bigred"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
    const TextLayoutResult result = c.mtext ? m_layouter.layoutMText(mtext(c.text)) : m_layouter.layoutText(text(c.text));
    EXPECT_EQ(charactersOfGlyphs(result), std::u32string(c.characters));
  }
}

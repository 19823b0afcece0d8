/*
 * Checks the functions that turn an export request into a scale policy, a visual policy with
 * background and palette, PDF export flags, paper orientation, lineweight scaling and page set-up
 * margins. Each test sets only the request fields under test, runs a table of cases under
 * SCOPED_TRACE and compares the results with hand-worked values. Two of the scale policy's flags
 * feed the later steps: scaleByPlotSettings goes into buildPdfExportFlags and scaleByMargin into
 * buildExportPageSetupData.
 */
#include "impl/export_policy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "od_cm_color.h"

namespace {

using sheetcast::ExportParams;
using Pdf2D = TD_PDF_2D_EXPORT::PDFExport2DParams;

// Passed in as a scale to check that NaN takes neither scaling path and leaves lineweight scaling
// off.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Every other field of the request keeps its default.
ExportParams requestWith(double scale, int margin) {
  ExportParams params;
  params.m_scale = scale;
  params.m_margin = margin;
  return params;
}

// --- scale --------------------------------------------------------------------------------

struct ScaleCase {
  double scale;
  bool byMargin;
  bool byPlotSettings;
};

TEST(ExportScalePolicy, ScaleDecidesHowItIsCarriedOut) {
  // Below one the scale is carried out through the margins, and above one through plot settings.
  // Values within about 1e-10 of one count as one: 1.00000000005 takes neither path, but
  // 1.0000000002 takes plot settings. Zero, negative and NaN scales take neither path, while
  // infinity counts as above one. The margin of 5 keeps forceFullBleed off in every case.
  const std::vector<ScaleCase> cases = {
      {1.0, false, false},           {1.00000000005, false, false}, {0.99999999995, false, false},
      {1.0000000002, false, true},   {0.9999999998, true, false},
      {0.5, true, false},            {1e-12, true, false},          {2.0, false, true},
      {0.0, false, false},           {-0.5, false, false},          {kNaN, false, false},
      {std::numeric_limits<double>::infinity(), false, true},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.scale);
    const ExportScalePolicy policy = buildExportScalePolicy(requestWith(c.scale, 5));
    EXPECT_EQ(policy.scaleByMargin, c.byMargin);
    EXPECT_EQ(policy.scaleByPlotSettings, c.byPlotSettings);
    EXPECT_EQ(policy.hasCustomScale, c.byMargin || c.byPlotSettings);
    EXPECT_FALSE(policy.forceFullBleed);
  }
}

// Full bleed follows the margin alone: 0 forces it, and 1 already does not.
TEST(ExportScalePolicy, OnlyAZeroMarginForcesFullBleed) {
  EXPECT_TRUE(buildExportScalePolicy(requestWith(1.0, 0)).forceFullBleed);
  EXPECT_FALSE(buildExportScalePolicy(requestWith(1.0, 1)).forceFullBleed);
}

// --- colour, background, palette ------------------------------------------------------------

TEST(BackgroundColor, ByDrawingColourIndex) {
  // Colours for indices that are not special are expected to match this palette for a black
  // background.
  const OdUInt32* palette = odcmAcadPalette(0x000000);
  ASSERT_NE(palette, nullptr);
  // Index 7 and anything outside 0..255 (256, -1, INT_MIN) give white, while index 0 gives black.
  EXPECT_EQ(backgroundColorFromTkIndex(7), 0xFFFFFFu);
  EXPECT_EQ(backgroundColorFromTkIndex(0), 0x000000u);
  EXPECT_EQ(backgroundColorFromTkIndex(256), 0xFFFFFFu);
  EXPECT_EQ(backgroundColorFromTkIndex(-1), 0xFFFFFFu);
  EXPECT_EQ(backgroundColorFromTkIndex(std::numeric_limits<int>::min()), 0xFFFFFFu);
  for (int index : {1, 2, 5, 8, 250, 255}) {
    EXPECT_EQ(backgroundColorFromTkIndex(index), odcmLookupRGB(index, palette)) << index;
  }
}

struct VisualCase {
  ExportParams::ColorPolicy policy;
  int background;
  int lineweightMode;
  bool hasColorPolicy;
  Pdf2D::ColorPolicy colorPolicy;
  OdUInt32 expectedBackground;
  bool palette;
};

TEST(ExportVisualPolicy, ColourPolicyTable) {
  // Taken from the function itself, so the red cases do not depend on the palette's exact value.
  const OdUInt32 red = backgroundColorFromTkIndex(1);
  // Mono and grayscale map to the exporter's own policy and force a white background whatever was
  // asked. Index-to-black sets no exporter policy but keeps the requested background, and it uses
  // the palette only with lineweight mode 1 or 2, not 0. An unknown policy value (4) falls back to
  // no policy and a white background, even when black was asked.
  const std::vector<VisualCase> cases = {
      {ExportParams::kNoPolicy, 7, 1, false, Pdf2D::kNoPolicy, 0xFFFFFF, false},
      {ExportParams::kNoPolicy, 0, 1, false, Pdf2D::kNoPolicy, 0x000000, false},
      {ExportParams::kNoPolicy, 1, 1, false, Pdf2D::kNoPolicy, red, false},
      {ExportParams::kMono, 0, 1, true, Pdf2D::kMono, 0xFFFFFF, false},
      {ExportParams::kGrayscale, 1, 1, true, Pdf2D::kGrayscale, 0xFFFFFF, false},
      {ExportParams::kIndexToBlack, 7, 1, false, Pdf2D::kNoPolicy, 0xFFFFFF, true},
      {ExportParams::kIndexToBlack, 0, 2, false, Pdf2D::kNoPolicy, 0x000000, true},
      {ExportParams::kIndexToBlack, 1, 0, false, Pdf2D::kNoPolicy, red, false},
      {static_cast<ExportParams::ColorPolicy>(4), 0, 1, false, Pdf2D::kNoPolicy, 0xFFFFFF, false},
  };
  for (const VisualCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "policy " << c.policy << " background " << c.background
                                    << " lineweight mode " << c.lineweightMode);
    ExportParams request;
    request.m_color_policy = c.policy;
    request.m_background = c.background;
    request.m_lineweight_style_mode = c.lineweightMode;
    const ExportVisualPolicy visual = buildExportVisualPolicy(request);
    EXPECT_EQ(visual.hasColorPolicy, c.hasColorPolicy);
    EXPECT_EQ(visual.colorPolicy, c.colorPolicy);
    EXPECT_EQ(visual.background, c.expectedBackground);
    EXPECT_EQ(visual.useIndexToBlackPalette, c.palette);
  }
}

TEST(IndexToBlackPalette, EveryIndexPrintsBlackOnLightPages) {
  // Prefilled with 0x123456, so any entry the function leaves unwritten fails the check; every
  // entry from 1 up must turn black on a white page.
  std::vector<OdUInt32> palette(kExportPaletteSize, 0x123456);
  buildIndexToBlackPalette(0xFFFFFF, palette.data());
  // Index 0 is not forced: it keeps the library palette's entry for the same background.
  EXPECT_EQ(palette[0], odcmAcadPalette(0xFFFFFF)[0]);
  for (int i = 1; i < kExportPaletteSize; ++i) EXPECT_EQ(palette[i], 0x000000u) << i;
}

TEST(IndexToBlackPalette, EveryIndexPrintsWhiteOnABlackPage) {
  std::vector<OdUInt32> palette(kExportPaletteSize, 0x123456);
  buildIndexToBlackPalette(0x000000, palette.data());
  EXPECT_EQ(palette[0], odcmAcadPalette(0x000000)[0]);
  for (int i = 1; i < kExportPaletteSize; ++i) EXPECT_EQ(palette[i], 0xFFFFFFu) << i;
}

// A background one step above black still gives black entries, so 0x010101 counts as a light page.
TEST(IndexToBlackPalette, ANearlyBlackPageStillGetsBlackColours) {
  std::vector<OdUInt32> palette(kExportPaletteSize);
  buildIndexToBlackPalette(0x010101, palette.data());
  for (int i = 1; i < kExportPaletteSize; ++i) EXPECT_EQ(palette[i], 0x000000u) << i;
}

// --- flags ----------------------------------------------------------------------------------

TEST(PdfExportFlags, ZoomToExtentsUnlessEnlargedThroughAPlotWindow) {
  struct Case {
    OdUInt32 requested;
    bool byPlotSettings;
    OdUInt32 expected;
  };
  // Without a plot window the bits 0xB40 (2880) are added to the requested flags. With a window
  // 0x340 (832) is added and 0x800 (2048) is cleared even when requested, so 2048 alone gives 832
  // and all bits set lose only 0x800. isZoomToExtentsEnabled must agree, giving true exactly for
  // the cases without a window.
  const std::vector<Case> cases = {
      {0, true, 832},
      {0, false, 2880},
      {2048, true, 832},
      {2822, false, 2822 | 0xB40},
      {2822, true, (2822 & ~0x800u) | 0x340},
      {0xFFFFFFFFu, true, 0xFFFFFFFFu & ~0x800u},
      {16 | 4096, false, 16 | 4096 | 0xB40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.requested << (c.byPlotSettings ? " window" : ""));
    ExportParams request;
    request.m_export_flags = static_cast<ExportParams::PDFExportFlags>(c.requested);
    ExportScalePolicy policy;
    policy.scaleByPlotSettings = c.byPlotSettings;
    const Pdf2D::PDFExportFlags flags = buildPdfExportFlags(request, policy);
    EXPECT_EQ(static_cast<OdUInt32>(flags), c.expected);
    EXPECT_EQ(isZoomToExtentsEnabled(flags), !c.byPlotSettings);
  }
}

// --- orientation ----------------------------------------------------------------------------

TEST(OrientPaper, FollowsTheBoundingBox) {
  struct Case {
    double bboxW, bboxH, paperW, paperH, expectW, expectH;
  };
  // The paper's longer side is turned to follow the box's longer side, so a 10 x 5 box turns 210 x
  // 297 paper to 297 x 210. A square or empty box gives portrait (420 x 297 becomes 297 x 420),
  // and square paper stays as it is.
  const std::vector<Case> cases = {
      {10, 5, 210, 297, 297, 210}, {10, 5, 297, 210, 297, 210}, {5, 10, 297, 210, 210, 297},
      {5, 5, 297, 210, 210, 297},  {0, 0, 420, 297, 297, 420},  {100, 50, 100, 100, 100, 100},
  };
  for (const Case& c : cases) {
    double width = c.paperW;
    double height = c.paperH;
    orientPaperByBoundingSize(c.bboxW, c.bboxH, width, height);
    EXPECT_EQ(width, c.expectW) << c.bboxW << "x" << c.bboxH;
    EXPECT_EQ(height, c.expectH) << c.bboxW << "x" << c.bboxH;
  }
}

// --- lineweight -----------------------------------------------------------------------------

TEST(LineweightScale, EnabledOnlyForModeOneAndAScaleOtherThanOne) {
  struct Case {
    int mode;
    double scale;
    bool enabled;
  };
  // Only mode 1 with a positive scale other than one enables scaling: 1.00000000001 still counts
  // as one, but 1.0000000002 does not. Zero, negative and NaN scales are off. When scaling is off
  // the effective scale is 1.0; when it is on, the scale is returned unchanged.
  const std::vector<Case> cases = {
      {1, 2.0, true},  {1, 0.5, true},           {1, 1.0, false},  {1, 1.00000000001, false},
      {1, 0.0, false}, {1, -2.0, false},         {1, kNaN, false}, {0, 2.0, false},
      {2, 2.0, false}, {1, 1.0000000002, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " scale " << c.scale);
    ExportParams request;
    request.m_lineweight_style_mode = c.mode;
    request.m_lineweight_scale = c.scale;
    EXPECT_EQ(isLineweightScaleEnabled(request), c.enabled);
    if (c.enabled) {
      EXPECT_EQ(getEffectiveLineweightScale(request), c.scale);
    } else {
      EXPECT_EQ(getEffectiveLineweightScale(request), 1.0);
    }
  }
}

TEST(ScaledLineweight, ScalesAndSnapsToStandardWeights) {
  struct Case {
    int lineweight;
    double scale;
    int scaledDefault;
    int expected;
  };
  // A weight is multiplied by the scale and snapped with OdDb::getNearestLineWeight: 25 x 2 gives
  // 50, and 13 x 0.5 gives 7. The values 0, -1 and -2 pass through unchanged, even under an
  // infinite scale, while -3 becomes the scaled default passed in. A scale within about 1e-10 of
  // one leaves the weight as it is.
  const std::vector<Case> cases = {
      {25, 2.0, 40, OdDb::getNearestLineWeight(50)},
      {35, 2.0, 40, OdDb::getNearestLineWeight(70)},
      {13, 0.5, 40, OdDb::getNearestLineWeight(7)},  // 6.5 rounds half up
      {0, 5.0, 40, 0},
      {-1, 2.0, 40, -1},
      {-2, 2.0, 40, -2},
      {-3, 2.0, 40, 40},
      {-3, 1.0, 53, 53},
      {25, 1.00000000001, 40, 25},
      {30, 1.0, 40, 30},
      // The scaled value stays within the standard range, however large the scale.
      {211, 2.0, 40, 211},
      {100, 1e300, 40, 211},
      {100, std::numeric_limits<double>::infinity(), 40, 211},
      {0, std::numeric_limits<double>::infinity(), 40, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lineweight << " x " << c.scale);
    EXPECT_EQ(scaledLineweightValue(static_cast<OdDb::LineWeight>(c.lineweight), c.scale,
                                    static_cast<OdDb::LineWeight>(c.scaledDefault)),
              c.expected);
  }
}

// --- page set-up ----------------------------------------------------------------------------

struct PageCase {
  const char* name;
  ExportPageSetupData base;
  int requestMargin;
  double scale;
  bool scaleByMargin;
  ExportPageSetupData expected;
};

TEST(PageSetup, MarginsFromTheBasePage) {
  // When the base page has any margin, the request's margin is ignored and each pair of sides
  // takes the larger of its two, so a left margin of 5 gives 5 on both sides and 0 top and bottom.
  // Zero or negative base margins take the request's margin instead. A margin is clamped to keep 1
  // mm printable: (420 - 1) / 2 = 209.5 and (297 - 1) / 2 = 148. With scaleByMargin, 200 x 100
  // less 10 per side is 180 x 80, halved to 90 x 40, which gives margins of 55 and 30.
  const std::vector<PageCase> cases = {
      {"no base margins take the request", {210, 297, 0, 0, 0, 0}, 15, 1.0, false,
       {210, 297, 15, 15, 15, 15}},
      {"no margins anywhere", {210, 297, 0, 0, 0, 0}, 0, 1.0, false, {210, 297, 0, 0, 0, 0}},
      {"larger side margin applies to both", {210, 297, 5, 0, 0, 0}, 20, 1.0, false,
       {210, 297, 5, 5, 0, 0}},
      {"vertical margin alone", {210, 297, 0, 0, 0, 7}, 20, 1.0, false, {210, 297, 0, 0, 7, 7}},
      {"negative margins take the request", {210, 297, -5, -5, -5, -5}, 10, 1.0, false,
       {210, 297, 10, 10, 10, 10}},
      {"tiny paper leaves no margin", {1, 1, 0, 0, 0, 0}, 30, 1.0, false, {1, 1, 0, 0, 0, 0}},
      {"margin clamped to 1 mm printable", {420, 297, 0, 0, 0, 0}, 300, 1.0, false,
       {420, 297, 209.5, 209.5, 148, 148}},
      {"scale by margin shrinks around the centre", {200, 100, 0, 0, 0, 0}, 10, 0.5, true,
       {200, 100, 55, 55, 30, 30}},
      {"scale by margin without a margin", {200, 100, 0, 0, 0, 0}, 0, 0.5, true,
       {200, 100, 50, 50, 25, 25}},
      {"scale ignored without scaleByMargin", {200, 100, 0, 0, 0, 0}, 10, 0.5, false,
       {200, 100, 10, 10, 10, 10}},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ExportPageSetupData setup =
        buildExportPageSetupData(requestWith(c.scale, c.requestMargin), c.base, c.scaleByMargin);
    EXPECT_DOUBLE_EQ(setup.paperWidth, c.expected.paperWidth);
    EXPECT_DOUBLE_EQ(setup.paperHeight, c.expected.paperHeight);
    EXPECT_DOUBLE_EQ(setup.marginLeft, c.expected.marginLeft);
    EXPECT_DOUBLE_EQ(setup.marginRight, c.expected.marginRight);
    EXPECT_DOUBLE_EQ(setup.marginTop, c.expected.marginTop);
    EXPECT_DOUBLE_EQ(setup.marginBottom, c.expected.marginBottom);
  }
}

TEST(PageSetup, RequestFormUsesTheRequestedPaperAndMargin) {
  struct Case {
    double width, height;
    int margin;
    double scale;
    bool scaleByMargin;
    ExportPageSetupData expected;
  };
  // The request's own paper and margin are used: a zero or negative size falls back to 420 x 297
  // and a negative margin to 0. The same clamp and centred scaling apply as with a base page.
  const std::vector<Case> cases = {
      {420, 297, 10, 1.0, false, {420, 297, 10, 10, 10, 10}},
      {420, 297, 300, 1.0, false, {420, 297, 209.5, 209.5, 148, 148}},
      {200, 100, 10, 0.5, true, {200, 100, 55, 55, 30, 30}},
      {0, -1, 0, 1.0, false, {420, 297, 0, 0, 0, 0}},
      {210, 297, -4, 1.0, false, {210, 297, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    ExportParams request = requestWith(c.scale, c.margin);
    request.m_paper_width = c.width;
    request.m_paper_height = c.height;
    const ExportPageSetupData setup = buildExportPageSetupData(request, c.scaleByMargin);
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " margin " << c.margin);
    EXPECT_DOUBLE_EQ(setup.paperWidth, c.expected.paperWidth);
    EXPECT_DOUBLE_EQ(setup.paperHeight, c.expected.paperHeight);
    EXPECT_DOUBLE_EQ(setup.marginLeft, c.expected.marginLeft);
    EXPECT_DOUBLE_EQ(setup.marginRight, c.expected.marginRight);
    EXPECT_DOUBLE_EQ(setup.marginTop, c.expected.marginTop);
    EXPECT_DOUBLE_EQ(setup.marginBottom, c.expected.marginBottom);
  }
}

}  // namespace

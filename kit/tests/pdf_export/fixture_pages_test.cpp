// What the pages of drawings as CAD programs write them show, checked on pictures: colours equal
// to the paper, viewports on hidden layers, the overall viewport, text past the end marker. The
// same checks run on the shared real drawings when they are there.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "drawing_builder.h"
#include "fixture_export.h"
#include "pdf_probe.h"

namespace {

const std::string kFixtures = SHEETCAST_READER_FIXTURES;
const std::string kSharedDrawings = SHEETCAST_SHARED_SAMPLES;

bool exists(const std::string& path) { return std::ifstream(path).good(); }

// A drawing exported like the reference pictures (every layout, own paper, zoomed to extents).
class FixturePages : public ::testing::Test {
 protected:
  void TearDown() override { std::remove(m_pdf.c_str()); }

  // Page `page` of the drawing at dpi; empty when the export failed.
  pdf_probe::Raster page(const std::string& dxfPath, int page, int dpi = 40) {
    if (m_exported != dxfPath) {
      std::string message;
      const OdUInt32 code = pdf_test::exportFixture(dxfPath, m_pdf, &message);
      EXPECT_EQ(code, 0u) << dxfPath << ": " << message;
      if (code != 0) return pdf_probe::Raster();
      m_exported = dxfPath;
    }
    return pdf_probe::render(m_pdf, page, dpi);
  }
  // The path of a shared drawing; skips the test when the shared drawings are missing.
  std::string shared(const std::string& name) {
    const std::string path = kSharedDrawings + "/" + name;
    if (!exists(path)) m_missingShared = path;
    return path;
  }

  pdf_test::RunTime m_runTime;
  std::string m_pdf = pdf_probe::temporaryPath("fixture_page") + ".pdf";
  std::string m_exported;
  std::string m_missingShared;
};

#define SKIP_WITHOUT_SHARED()                                                                  \
  if (!m_missingShared.empty()) GTEST_SKIP() << "shared drawing missing: " << m_missingShared

// Pixels not white inside the box (page pixels, bounds included, clipped to the page).
std::size_t inkIn(const pdf_probe::Raster& raster, int x0, int y0, int x1, int y1) {
  std::size_t count = 0;
  for (int y = std::max(0, y0); y <= std::min(raster.height - 1, y1); ++y) {
    for (int x = std::max(0, x0); x <= std::min(raster.width - 1, x1); ++x) {
      count += raster.isWhite(x, y) ? 0 : 1;
    }
  }
  return count;
}

bool isRed(const pdf_probe::Raster& raster, int x, int y) {
  const std::uint8_t* p = raster.at(x, y);
  return p[0] > 200 && p[1] < 80 && p[2] < 80;
}

TEST_F(FixturePages, ColourOfThePaperIsDrawnInTheForegroundColour) {
  const pdf_probe::Raster raster = page(kFixtures + "/paper_colors.dxf", 1);
  ASSERT_FALSE(raster.empty());
  int minX, minY, maxX, maxY;
  ASSERT_TRUE(raster.inkBox(minX, minY, maxX, maxY)) << "blank page";
  // The frame (layer of index 7 and true-colour white) spans model 0..100 x 0..60.
  const auto rowAt = [&](double modelY) { return static_cast<int>(maxY - (maxY - minY) * modelY / 60.0 + 0.5); };
  const int middle = (minX + maxX) / 2;
  EXPECT_TRUE(raster.isDark(minX + 1, rowAt(30)) || raster.isDark(minX, rowAt(30))) << "left side of the frame";
  EXPECT_TRUE(raster.isDark(middle, minY) || raster.isDark(middle, minY + 1)) << "top of the frame";
  EXPECT_GT(inkIn(raster, middle, rowAt(20) - 1, middle, rowAt(20) + 1), 0u) << "true-colour white line";
  EXPECT_TRUE(raster.isDark(middle, rowAt(20)) || raster.isDark(middle, rowAt(20) - 1) ||
              raster.isDark(middle, rowAt(20) + 1));
  EXPECT_TRUE(isRed(raster, middle, rowAt(40)) || isRed(raster, middle, rowAt(40) - 1) ||
              isRed(raster, middle, rowAt(40) + 1))
      << "other colours unchanged";
  EXPECT_EQ(inkIn(raster, middle - 3, rowAt(30) - 3, middle + 3, rowAt(30) + 3), 0u);
}

TEST_F(FixturePages, QcadLayerColoursPrint) {
  const std::string linetypes = shared("qcad_linetypes.dxf");
  const std::string example = shared("qcad_example01.dxf");
  SKIP_WITHOUT_SHARED();
  for (const std::string& path : {linetypes, example}) {
    SCOPED_TRACE(path);
    const pdf_probe::Raster raster = page(path, 1);
    ASSERT_FALSE(raster.empty());
    std::size_t dark = 0;
    for (int y = 0; y < raster.height; ++y) {
      for (int x = 0; x < raster.width; ++x) dark += raster.isDark(x, y) ? 1 : 0;
    }
    EXPECT_GT(dark, static_cast<std::size_t>(raster.width) * raster.height / 200) << "drawn in black";
  }
}

// Sheet of viewport_layers.dxf: four 40 x 40 viewports centred at x 68.5 + 53 i, y 105, each
// showing a 20 x 20 square in its middle, on layers: not plotted, off, frozen, plain with status 0.
struct ViewportCase {
  const char* layer;
  bool viewShown;
  bool borderShown;
};

TEST_F(FixturePages, ViewportLayersHideBordersFrozenHidesAllAndTheOverallViewportIsNotMeasured) {
  const pdf_probe::Raster raster = page(kFixtures + "/viewport_layers.dxf", 2);
  ASSERT_FALSE(raster.empty());
  // Content: the viewport frames, x 48.5..247.5 and y 85..125, fitted to the page width and
  // centred (the overall viewport, larger than the paper, does not count).
  const double pixelsPerMillimetre = raster.width / 199.0;
  const auto column = [&](double paperX) {
    return static_cast<int>(raster.width / 2.0 + (paperX - 148.0) * pixelsPerMillimetre + 0.5);
  };
  const int centreRow = raster.height / 2;
  int minX, minY, maxX, maxY;
  ASSERT_TRUE(raster.inkBox(minX, minY, maxX, maxY));
  EXPECT_GE(maxX, raster.width - 3) << "the last border lies on the extents: it reaches the page edge";
  EXPECT_NEAR((minY + maxY) / 2.0, centreRow, 2.0) << "centred";

  const ViewportCase cases[] = {
      {"not plotted", true, false}, {"off", true, false}, {"frozen", false, false}, {"status 0", true, true}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(cases[i].layer);
    const double centre = 68.5 + 53.0 * i;
    const int x = column(centre);
    EXPECT_EQ(raster.isDark(x, centreRow), cases[i].viewShown) << "square in the view";
    // Between the square (half side 10) and just past the border (half side 20).
    const int borderBandLeft = column(centre - 22.5), borderBandRight = column(centre - 13.0);
    const std::size_t borderInk = inkIn(raster, borderBandLeft, centreRow - 2, borderBandRight, centreRow + 2);
    EXPECT_EQ(borderInk > 0, cases[i].borderShown) << "border";
  }
}

TEST_F(FixturePages, InchSheetRotatedAndScaledFillsItsPage) {
  // Page 2: an 11 x 17 in sheet set up in inches, rotated 270 degrees, at 1:48; its border
  // (0.5 in inside the sheet, 16 x 10 in) with both diagonals is the content.
  const pdf_probe::Raster raster = page(kFixtures + "/inch_sheet.dxf", 2);
  ASSERT_FALSE(raster.empty());
  int minX, minY, maxX, maxY;
  ASSERT_TRUE(raster.inkBox(minX, minY, maxX, maxY));
  EXPECT_LE(minX, 2);
  EXPECT_GE(maxX, raster.width - 3);
  EXPECT_NEAR((minY + maxY) / 2.0, raster.height / 2.0, 2.0);
  EXPECT_NEAR(static_cast<double>(maxX - minX) / (maxY - minY), 1.6, 0.05) << "unturned, unstretched";
  const int x = raster.width / 2, y = raster.height / 2;
  EXPECT_GT(inkIn(raster, x - 1, y - 1, x + 1, y + 1), 0u) << "the diagonals cross in the middle";
}

// Dark pixels in a run along column x, from row `from` towards `step`.
int darkRun(const pdf_probe::Raster& raster, int x, int from, int step) {
  int run = 0;
  for (int y = from; y >= 0 && y < raster.height && raster.isDark(x, y); y += step) ++run;
  return run;
}

TEST_F(FixturePages, PolylineWidthsCountInTheExtents) {
  // Content y -4..90 (the bottom side 8 wide) fitted to the page's height: the bottom side
  // is drawn whole, from the page's bottom edge, and the page is filled from edge to edge.
  const pdf_probe::Raster raster = page(kFixtures + "/wide_extents.dxf", 1);
  ASSERT_FALSE(raster.empty());
  const double pixelsPerUnit = raster.height / 94.0;
  int minX, minY, maxX, maxY;
  ASSERT_TRUE(raster.inkBox(minX, minY, maxX, maxY));
  EXPECT_LE(minY, 1);
  EXPECT_GE(maxY, raster.height - 2);
  EXPECT_NEAR(darkRun(raster, raster.width / 2, raster.height - 1, -1), 8 * pixelsPerUnit, 2.0);
}

TEST_F(FixturePages, PlacementLeavesRoomForHalfTheWidestStroke) {
  // Two 2.11 mm lines on the extents, fitted to the page's width: each is drawn whole.
  const pdf_probe::Raster raster = page(kFixtures + "/thick_edges.dxf", 1, 100);
  ASSERT_FALSE(raster.empty());
  const double strokePixels = 2.11 / 25.4 * 100;
  const int row = raster.height / 2;
  int first = 0;
  while (first < raster.width && !raster.isDark(first, row)) ++first;
  int last = raster.width - 1;
  while (last >= 0 && !raster.isDark(last, row)) --last;
  EXPECT_NEAR(first, 0, 1.5);
  EXPECT_NEAR(raster.width - 1 - last, 0, 1.5);
  int leftRun = 0;
  while (first + leftRun < raster.width && raster.isDark(first + leftRun, row)) ++leftRun;
  int rightRun = 0;
  while (last - rightRun >= 0 && raster.isDark(last - rightRun, row)) ++rightRun;
  EXPECT_NEAR(leftRun, strokePixels, 1.5);
  EXPECT_NEAR(rightRun, strokePixels, 1.5);
}

TEST_F(FixturePages, TextIsMeasuredAsItIsDrawn) {
  // The glyphs end the drawing on the right (TEXT) and at the bottom (the MTEXT's last line):
  // fitted to the width and centred, the ink runs from edge to edge and sits in the middle.
  const pdf_probe::Raster raster = page(kFixtures + "/text_extents.dxf", 1);
  ASSERT_FALSE(raster.empty());
  int minX, minY, maxX, maxY;
  ASSERT_TRUE(raster.inkBox(minX, minY, maxX, maxY));
  EXPECT_LE(minX, 2);
  EXPECT_GE(maxX, raster.width - 4) << "the text's end is the extents' end";
  EXPECT_NEAR((minY + maxY) / 2.0, raster.height / 2.0, 3.0) << "the MTEXT's last line is measured";
}

TEST_F(FixturePages, SharedViewportsOnLayersThatDoNotPlotShowTheirViews) {
  const std::string flange = shared("qcad_flange.dxf");
  SKIP_WITHOUT_SHARED();
  // Page 2: the first sheet, whose only drawn viewport lies on layer "viewports" (not plotted).
  const pdf_probe::Raster raster = page(flange, 2);
  ASSERT_FALSE(raster.empty());
  int minX, minY, maxX, maxY;
  ASSERT_TRUE(raster.inkBox(minX, minY, maxX, maxY));
  EXPECT_GT(raster.inkCount(), static_cast<std::size_t>(raster.width) * raster.height / 100);
}

TEST_F(FixturePages, WhatFollowsTheEndMarkerIsIgnored) {
  const std::string shareDrawing = shared("r12_eof_ctrl_z.dxf");
  for (const std::string& path : {kFixtures + "/after_eof.dxf", shareDrawing}) {
    if (path == shareDrawing && !m_missingShared.empty()) continue;
    SCOPED_TRACE(path);
    const pdf_probe::Raster raster = page(path, 1);
    ASSERT_FALSE(raster.empty());
    // The circle fills the portrait page's width.
    const int middle = raster.height / 2;
    EXPECT_GT(inkIn(raster, 0, middle - 2, 3, middle + 2), 0u) << "the circle's left side";
    EXPECT_GT(inkIn(raster, raster.width - 4, middle - 2, raster.width - 1, middle + 2), 0u) << "its right side";
    EXPECT_EQ(inkIn(raster, raster.width / 2 - 2, middle - 2, raster.width / 2 + 2, middle + 2), 0u) << "its centre";
  }
  SKIP_WITHOUT_SHARED();
}

}  // namespace

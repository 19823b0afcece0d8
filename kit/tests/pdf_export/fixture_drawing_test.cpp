// What fixture drawings show on their first page: ink where an entity is and none where it is
// not, found through each drawing's probe frame.
#include <gtest/gtest.h>

#include <string>

#include "drawing_builder.h"
#include "fixture_probe.h"

namespace {

const std::string kFixtures = SHEETCAST_READER_FIXTURES;

struct Probe {
  const char* what;
  double x, y;
  bool inked;
};

void expectProbes(const pdf_test::FixturePage& page, std::initializer_list<Probe> probes) {
  for (const Probe& probe : probes) {
    EXPECT_EQ(page.inkAround(probe.x, probe.y, 2) > 0, probe.inked)
        << probe.what << " at (" << probe.x << ", " << probe.y << ")";
  }
}

int red(unsigned rgb) { return static_cast<int>(rgb >> 16); }
int green(unsigned rgb) { return static_cast<int>((rgb >> 8) & 0xFF); }

TEST(FixtureDrawings, HatchBoundaryEdgesRunThroughAngleZeroAndAlongSplines) {
  pdf_test::RunTime runTime;
  const pdf_test::FixturePage page(kFixtures + "/hatch_edges.dxf", 200, 100);
  ASSERT_TRUE(page.ok()) << page.error();
  expectProbes(page, {
      // Elliptic arc from 300 to 420 degrees closed by its chord at x = 56.4.
      {"inside the elliptic cap", 64, 50, true},
      {"inside the cap near its tip", 90, 50, true},
      {"inside the cap near its top end", 60, 58, true},
      {"left of the chord", 45, 50, false},
      {"the ellipse's left end", 10, 50, false},
      {"above the cap", 75, 64, false},
      // Bezier spline from (110, 30) to (190, 30) peaking at y 75, closed by a line.
      {"under the spline's peak", 150, 60, true},
      {"near the spline's foot", 115, 35, true},
      {"above the spline", 150, 85, false},
      {"below the closing line", 150, 22, false},
  });
}

// R12 wide polylines take the POLYLINE's default widths; a bulge above 1 is an arc of more than
// half a circle (its centre across the chord); a wide arc is filled with its width running from
// the start width to the end width.
TEST(FixtureDrawings, WideR12PolylineArcsPastAHalfCircleAndTapered) {
  pdf_test::RunTime runTime;
  const pdf_test::FixturePage page(kFixtures + "/wide_arcs_r12.dxf", 100, 50, 150);
  ASSERT_TRUE(page.ok()) << page.error();
  expectProbes(page, {
      {"the big arc's low point", 25, 5, true},
      {"the big arc's left side", 25 - 8.33, 13.33, true},
      {"the big arc's right side", 25 + 8.33, 13.33, true},
      {"inside the big arc", 25, 13.33, false},
      {"where the arc would be about the wrong centre", 25, 35, false},
      {"the straight wide segment", 38, 20, true},
      {"the half circle's low point", 70, 15, true},
      {"inside the half circle", 70, 22, false},
      {"the thin arc's low point", 90, 25, true},
      {"inside the thin arc", 90, 33.33, false},
  });
  // 1 wide: ink 0.4 off the arc's middle line; the taper is 4 wide at its end, 0.5 at its start.
  EXPECT_GT(page.inkAround(25, 5.4, 0), 0);
  EXPECT_GT(page.inkAround(81.6, 25, 0), 0) << "wide end of the taper";
  EXPECT_EQ(page.inkAround(58.4, 25, 1), 0) << "narrow start of the taper";
}

TEST(FixtureDrawings, DrawOrderTableRaisesALineAboveTheFillThatFollowsIt) {
  pdf_test::RunTime runTime;
  const pdf_test::FixturePage page(kFixtures + "/draw_order.dxf", 200, 100);
  ASSERT_TRUE(page.ok()) << page.error();
  const unsigned fill = page.colorAt(60, 30);
  ASSERT_GT(red(fill), 200);
  ASSERT_LT(green(fill), 60);
  // The raised line crosses the fill: its pixels are dark, not the fill's red.
  for (double x : {30.0, 60.0, 140.0, 170.0}) {
    EXPECT_LT(red(page.colorAt(x, 50)), 160) << "raised line at x " << x;
  }
  // The line without a sort entry stays under the hatch written after it.
  for (double y : {30.0, 70.0}) EXPECT_EQ(page.colorAt(100, y), fill) << "covered line at y " << y;
}

TEST(FixtureDrawings, DimensionTextTurnedByItsBlockRunsAlongTheDimension) {
  pdf_test::RunTime runTime;
  const pdf_test::FixturePage page(kFixtures + "/dimension_texts.dxf", 200, 100, 150);
  ASSERT_TRUE(page.ok()) << page.error();
  // "VERTICAL" 5 high, turned 90 degrees, left of the dimension line at x 160; the window
  // leaves out the arrowheads and extension lines.
  pdf_test::DrawingBox text;
  ASSERT_TRUE(page.inkExtent({145, 30, 159, 70}, text));
  EXPECT_LT(text.width(), 7.0);
  EXPECT_GT(text.height(), 15.0);
  EXPECT_NEAR((text.minY + text.maxY) / 2.0, 50.0, 2.0);
}

TEST(FixtureDrawings, ClippedReferencesDrawOnlyInsideTheirBoundaries) {
  pdf_test::RunTime runTime;
  const pdf_test::FixturePage page(kFixtures + "/xclip.dxf", 200, 100);
  ASSERT_TRUE(page.ok()) << page.error();
  expectProbes(page, {
      // Square (5, 5)-(45, 45) clipped to the rectangle (15, 15)-(35, 35).
      {"inside the rectangle", 25, 25, true},
      {"outside the rectangle", 9, 9, false},
      {"above the rectangle", 25, 41, false},
      // Square (55, 5)-(95, 45) clipped to the triangle below its diagonal.
      {"inside the triangle", 62, 12, true},
      {"beyond the diagonal", 88, 38, false},
      // Square (105, 5)-(145, 45) with the hole (115, 15)-(135, 35) clipped away.
      {"the inverted clip's ring", 109, 9, true},
      {"the ring's top", 125, 41, true},
      {"the inverted clip's hole", 125, 25, false},
      // Square (155, 55)-(195, 95) whose filter is switched off: drawn whole.
      {"outside the switched-off boundary", 190, 90, true},
      // Square (55, 55)-(95, 95) inverted by the triangle (65, 65), (85, 65), (65, 85).
      {"inside the inverting triangle", 70, 70, false},
      {"beyond the triangle's diagonal", 88, 88, true},
      {"below the triangle", 75, 59, true},
  });
}

TEST(FixtureDrawings, CaretEncodedTabInMTextIsATab) {
  pdf_test::RunTime runTime;
  const pdf_test::FixturePage page(kFixtures + "/mtext_codes.dxf", 200, 100, 100);
  ASSERT_TRUE(page.ok()) << page.error();
  // "A^IB" (top, 10 high from y 80) spans what "A    B" (below, from y 40) spans, and the
  // room between its letters stays blank.
  pdf_test::DrawingBox tabbed, spaced;
  ASSERT_TRUE(page.inkExtent({2, 62, 100, 85}, tabbed));
  ASSERT_TRUE(page.inkExtent({2, 22, 100, 45}, spaced));
  EXPECT_NEAR(tabbed.width(), spaced.width(), 1.0);
  const double middle = (tabbed.minX + tabbed.maxX) / 2.0;
  pdf_test::DrawingBox between;
  EXPECT_FALSE(page.inkExtent({middle - 2, 62, middle + 2, 85}, between));
}

TEST(FixtureDrawings, MTextMirroredToNormalMinusZRunsAlongWorldX) {
  pdf_test::RunTime runTime;
  const pdf_test::FixturePage page(kFixtures + "/mtext_codes.dxf", 200, 100, 100);
  ASSERT_TRUE(page.ok()) << page.error();
  // "MIRROR" at (110, 40), normal -Z, no direction: it reads along +X, its glyphs mirrored and
  // its lines stacked upwards.
  pdf_test::DrawingBox mirrored;
  ASSERT_TRUE(page.inkExtent({60, 20, 198, 60}, mirrored));
  EXPECT_GT(mirrored.minX, 109.0);
  EXPECT_GT(mirrored.width(), 20.0);
  EXPECT_GT(mirrored.minY, 39.0);
  EXPECT_LT(mirrored.maxY, 52.0);
}

}  // namespace

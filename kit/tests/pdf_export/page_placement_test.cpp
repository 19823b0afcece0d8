// Where a plotted area lands on the page: fit and centre, custom scale, origin, rotation, and
// pages without room.
#include <gtest/gtest.h>

#include <cmath>

#include "render/page_placement.h"

namespace {

using namespace pdf_export;

// plotToPage takes plot units to page points; dividing by points per millimetre lets the tests
// state positions in millimetres.
OdGePoint2d toMillimetres(const PlotPlacement& placement, double x, double y) {
  OdGePoint3d p = OdGePoint3d(x, y, 0).transformBy(placement.plotToPage);
  return OdGePoint2d(p.x / kPointsPerMillimetre, p.y / kPointsPerMillimetre);
}

// A3 landscape, 420 by 297 mm, with the same margin on all four sides.
PageFrame a3Landscape(double margin = 0.0) {
  PageFrame frame;
  frame.paperWidth = 420;
  frame.paperHeight = 297;
  frame.leftMargin = frame.rightMargin = frame.topMargin = frame.bottomMargin = margin;
  return frame;
}

TEST(PagePlacement, CustomScaleOneToHundredPutsFortyTwoThousandUnitsAcrossA3) {
  PlotPlacementInput input;
  // 42000 units at 0.01 mm each is 420 mm, exactly the paper width, so the right end lands on the
  // right edge.
  input.plotArea = OdGeExtents2d(OdGePoint2d(0, 0), OdGePoint2d(42000, 29700));
  input.fit = false;
  input.millimetresPerUnit = 0.01;
  input.centered = false;
  const PlotPlacement placement = placePlot(a3Landscape(), input);
  const OdGePoint2d left = toMillimetres(placement, 0, 0);
  const OdGePoint2d right = toMillimetres(placement, 42000, 0);
  EXPECT_NEAR(left.x, 0.0, 1e-9);
  EXPECT_NEAR(right.x, 420.0, 1e-9);
  EXPECT_NEAR(right.y, 0.0, 1e-9);
}

TEST(PagePlacement, FitKeepsTheAspectAndCentresInThePrintableArea) {
  PlotPlacementInput input;
  // 200 by 50 units fitted into the printable 400 by 277 mm takes min(400/200, 277/50) = 2 mm per
  // unit.
  input.plotArea = OdGeExtents2d(OdGePoint2d(100, 100), OdGePoint2d(300, 150));  // 200 x 50
  const PlotPlacement placement = placePlot(a3Landscape(10), input);
  // 400 wide printable: scale 2, height 100 centred in 277 -> bottom at 10 + 88.5.
  EXPECT_NEAR(placement.millimetresPerUnit, 2.0, 1e-12);
  const OdGePoint2d lowerLeft = toMillimetres(placement, 100, 100);
  const OdGePoint2d upperRight = toMillimetres(placement, 300, 150);
  EXPECT_NEAR(lowerLeft.x, 10.0, 1e-9);
  EXPECT_NEAR(lowerLeft.y, 98.5, 1e-9);
  EXPECT_NEAR(upperRight.x, 410.0, 1e-9);
  EXPECT_NEAR(upperRight.y, 198.5, 1e-9);
  // Clip bounds are in points: the left margin of 10 mm, and the top at 297 less 10 mm.
  EXPECT_NEAR(placement.clipMinX, 10 * kPointsPerMillimetre, 1e-9);
  EXPECT_NEAR(placement.clipMaxY, 287 * kPointsPerMillimetre, 1e-9);
}

TEST(PagePlacement, QuarterTurnsSwapTheAxes) {
  PlotPlacementInput input;
  input.plotArea = OdGeExtents2d(OdGePoint2d(0, 0), OdGePoint2d(100, 10));
  // One quarter turn stands the 100 by 10 area on end. It is fitted by min(420/10, 297/100) =
  // 2.97, so 100 units span the full 297 mm height.
  input.quarterTurns = 1;
  const PlotPlacement placement = placePlot(a3Landscape(), input);
  // A horizontal line becomes vertical: its ends differ in y only.
  const OdGePoint2d a = toMillimetres(placement, 0, 5);
  const OdGePoint2d b = toMillimetres(placement, 100, 5);
  EXPECT_NEAR(a.x, b.x, 1e-9);
  EXPECT_NEAR(std::fabs(b.y - a.y), 297.0, 1e-9);  // 100 units fitted into the height
  EXPECT_GT(b.y, a.y);                              // counter-clockwise
}

TEST(PagePlacement, OriginPlacesTheLowerLeftCorner) {
  PlotPlacementInput input;
  input.plotArea = OdGeExtents2d(OdGePoint2d(50, 50), OdGePoint2d(60, 60));
  input.fit = false;
  input.millimetresPerUnit = 1.0;
  input.centered = false;
  input.originX = 5;
  input.originY = 7;
  // The origin is added to the margin: 3 + 5 = 8 and 3 + 7 = 10 mm.
  const OdGePoint2d corner = toMillimetres(placePlot(a3Landscape(3), input), 50, 50);
  EXPECT_NEAR(corner.x, 8.0, 1e-9);
  EXPECT_NEAR(corner.y, 10.0, 1e-9);
}

TEST(PagePlacement, DegenerateAreasStillPlace) {
  PlotPlacementInput line;
  line.plotArea = OdGeExtents2d(OdGePoint2d(0, 5), OdGePoint2d(10, 5));  // no height
  // A zero-height area is fitted by its width alone: 420 / 10 = 42 mm per unit.
  EXPECT_NEAR(placePlot(a3Landscape(), line).millimetresPerUnit, 42.0, 1e-9);
  PlotPlacementInput empty;  // invalid extents: a unit square
  EXPECT_TRUE(std::isfinite(placePlot(a3Landscape(), empty).millimetresPerUnit));
}

TEST(PagePlacement, PagesWithoutRoomAreNotDrawable) {
  struct Case {
    double width, height, left, right, top, bottom;
    bool drawable;
  } cases[] = {
      {210, 297, 0, 0, 0, 0, true},       {210, 297, 104, 105, 0, 0, true},
      {210, 297, 105, 105, 0, 0, false},  {210, 297, 0, 0, 150, 147, false},
      {0, 297, 0, 0, 0, 0, false},        {210, 297, -1, 0, 0, 0, false},
      {NAN, 297, 0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    // The braces fill PageFrame's members in declaration order, so the case fields follow that
    // order.
    PageFrame frame{c.width, c.height, c.left, c.right, c.top, c.bottom};
    EXPECT_EQ(isPageDrawable(frame), c.drawable) << c.width << " " << c.left << " " << c.top;
  }
}

}  // namespace

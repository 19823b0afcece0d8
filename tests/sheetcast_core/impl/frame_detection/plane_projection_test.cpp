/*
 * Checks three helpers. PlaneProjection2D builds a right-handed u/v basis from a view direction
 * and maps 3D points to (u·p, v·p). DetectDrawingPlane picks a drawing plane from 3D extents.
 * ResolveViewDirection takes the active view direction when it lies along the plane normal, and
 * otherwise a fixed direction per plane. Each table row runs under SCOPED_TRACE, so a failure
 * names its input.
 */
#include "impl/plane_projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "frame_drawing.h"

using sheetcast::impl::DetectDrawingPlane;
using sheetcast::impl::DrawingPlaneAxis;
using sheetcast::impl::PlaneProjection2D;
using sheetcast::impl::ResolveViewDirection;

namespace {

// Quiet NaN fed into vector and extent components; the rows using it expect the same result as the
// +Z or XY default.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Compares component by component within 1e-12, because the axes come from normalised cross
// products and are not exact.
void ExpectVector(const OdGeVector3d& actual, const OdGeVector3d& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-12);
  EXPECT_NEAR(actual.y, expected.y, 1e-12);
  EXPECT_NEAR(actual.z, expected.z, 1e-12);
}

// One row: the view direction given, the u and v axes expected, and where point (3, 4, 5) lands.
struct ProjectionCase {
  OdGeVector3d viewDirection;
  OdGeVector3d u;
  OdGeVector3d v;
  OdGePoint2d projected;  // of (3, 4, 5)
};

TEST(PlaneProjection2D, AxesAndProjectionPerViewDirection) {
  // Zero, tiny (5e-10) and NaN directions all fall back to +Z, and length does not matter, as the
  // (0,0,2) row shows. For -Z, u flips to -X so that u×v still gives (0,0,-1). For (0,-1,0),
  // u=(1,0,0) and v=(0,0,1), so (3,4,5) maps to (3,5).
  const std::vector<ProjectionCase> cases = {
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {3, 4}},
      {{0, 0, 2}, {1, 0, 0}, {0, 1, 0}, {3, 4}},
      {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {3, 4}},
      {{0, 0, 5e-10}, {1, 0, 0}, {0, 1, 0}, {3, 4}},
      {{kNaN, 0, 1}, {1, 0, 0}, {0, 1, 0}, {3, 4}},
      {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, {-3, 4}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, {3, 5}},
      {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {-3, 5}},
      {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}, {-4, 5}},
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {4, 5}},
  };
  for (const ProjectionCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.viewDirection.x << ", " << c.viewDirection.y << ", "
                                    << c.viewDirection.z);
    const PlaneProjection2D projection(c.viewDirection);
    ExpectVector(projection.uAxis(), c.u);
    ExpectVector(projection.vAxis(), c.v);
    // Compares against viewDirection() rather than the input, so the accessor must give the
    // normalised or fallback direction: (0,0,2) and NaN both have to read back as (0,0,1).
    ExpectVector(projection.uAxis().crossProduct(projection.vAxis()), projection.viewDirection());
    const OdGePoint2d projected = projection.Project(OdGePoint3d(3, 4, 5));
    EXPECT_NEAR(projected.x, c.projected.x, 1e-12);
    EXPECT_NEAR(projected.y, c.projected.y, 1e-12);
  }
  // A default-built projection keeps x and y and drops z, compared exactly rather than within a
  // tolerance.
  const OdGePoint2d byDefault = PlaneProjection2D().Project(OdGePoint3d(3, 4, 5));
  EXPECT_EQ(byDefault.x, 3.0);
  EXPECT_EQ(byDefault.y, 4.0);
}

TEST(PlaneProjection2D, ReferenceAxisSwitchesAtOneSixtyFourth) {
  // Below 1/64 in x and y the first axis comes from Y x n, which keeps it close to +X.
  const OdGeVector3d nearZ = PlaneProjection2D(OdGeVector3d(0.01, 0.01, 1)).uAxis();
  // For n=(0.01,0.01,1), Y×n=(1,0,-0.01), which normalises to x≈0.99995 and y=0.
  EXPECT_GT(nearZ.x, 0.99);
  EXPECT_NEAR(nearZ.y, 0.0, 1e-12);
  // From Z x n: perpendicular to Z.
  const OdGeVector3d tilted = PlaneProjection2D(OdGeVector3d(0.02, 0, 1)).uAxis();
  EXPECT_NEAR(tilted.z, 0.0, 1e-12);
  // For n=(0.02,0,1), 0.02 is above 1/64≈0.0156, so Z×n=(0,0.02,0), which normalises to +Y.
  EXPECT_NEAR(tilted.y, 1.0, 1e-12);
}

struct PlaneCase {
  OdGePoint3d minimum;
  OdGePoint3d maximum;
  DrawingPlaneAxis plane;
};

TEST(DetectDrawingPlane, FlatDirectionDecides) {
  // In these rows the plane follows the axis with the smallest span: z for (100,50,20), y for a
  // 0.04 span. A line with two zero spans, a 5e-10 box, min above max, and NaN extents all come
  // out as XY.
  const std::vector<PlaneCase> cases = {
      {{0, 0, 0}, {100, 50, 0}, DrawingPlaneAxis::kXY},
      {{0, 0, 0}, {100, 50, 20}, DrawingPlaneAxis::kXY},
      {{0, 0, 0}, {100, 0, 50}, DrawingPlaneAxis::kXZ},
      {{0, 0.05, 0}, {100, 0.09, 50}, DrawingPlaneAxis::kXZ},
      {{5, 0, 0}, {5, 80, 60}, DrawingPlaneAxis::kYZ},
      {{0, 0, 0}, {100, 0, 0}, DrawingPlaneAxis::kXY},
      {{0, 0, 0}, {5e-10, 0, 0}, DrawingPlaneAxis::kXY},
      {{1e20, 1e20, 1e20}, {-1e20, -1e20, -1e20}, DrawingPlaneAxis::kXY},
      {{kNaN, 0, 0}, {kNaN, 0, 50}, DrawingPlaneAxis::kXY},
  };
  for (const PlaneCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.maximum.x << ", " << c.maximum.y << ", " << c.maximum.z);
    EXPECT_EQ(DetectDrawingPlane(OdGeExtents3d(c.minimum, c.maximum)), c.plane);
  }
}

// One row: plane, active view direction set on the drawing, and the direction expected back.
struct ViewCase {
  DrawingPlaneAxis plane;
  OdGeVector3d activeView;
  OdGeVector3d expected;
};

TEST(ResolveViewDirection, ActiveViewAlongThePlaneNormalElseTheFixedDirection) {
  // The fixed directions are +Z for XY, -Y for XZ and -X for YZ. An active view mostly along the
  // normal keeps its sign and is normalised: (0.1,-3,0.2) gives (0,-1,0). A view off the normal,
  // zero or NaN gives the fixed direction.
  const std::vector<ViewCase> cases = {
      {DrawingPlaneAxis::kXZ, {0.1, -3, 0.2}, {0, -1, 0}},
      {DrawingPlaneAxis::kXZ, {0.1, 3, 0.2}, {0, 1, 0}},
      {DrawingPlaneAxis::kXZ, {0, 0, 1}, {0, -1, 0}},
      {DrawingPlaneAxis::kXY, {1, 1, 0.5}, {0, 0, 1}},
      {DrawingPlaneAxis::kXY, {0, 0, -2}, {0, 0, -1}},
      {DrawingPlaneAxis::kYZ, {2, 0, 0}, {1, 0, 0}},
      {DrawingPlaneAxis::kYZ, {0, 0, 0}, {-1, 0, 0}},
      {DrawingPlaneAxis::kXY, {kNaN, kNaN, -1}, {0, 0, 1}},
  };
  for (const ViewCase& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.plane) << ": " << c.activeView.x << ", "
                                    << c.activeView.y << ", " << c.activeView.z);
    // A fresh drawing per row, so one row's active view cannot carry into the next.
    FrameDrawing drawing;
    drawing.setActiveViewDirection(c.activeView);
    ExpectVector(ResolveViewDirection(drawing.db(), c.plane), c.expected);
  }
}

TEST(ResolveViewDirection, WithoutDatabaseOrActiveViewTheFixedDirection) {
  // With a null database there is no active view to read, so each plane's fixed direction comes
  // back.
  ExpectVector(ResolveViewDirection(OdDbDatabasePtr(), DrawingPlaneAxis::kXY), {0, 0, 1});
  ExpectVector(ResolveViewDirection(OdDbDatabasePtr(), DrawingPlaneAxis::kXZ), {0, -1, 0});
  ExpectVector(ResolveViewDirection(OdDbDatabasePtr(), DrawingPlaneAxis::kYZ), {-1, 0, 0});

  FrameDrawing drawing;
  drawing.setActiveViewDirection(OdGeVector3d(0, 0, -1));
  // Erasing the active viewport leaves no active view; the -Z set just before is then ignored and
  // +Z returned.
  OdDbViewportTablePtr table(drawing.db()->getViewportTableId().safeOpenObject(OdDb::kForWrite));
  table->getActiveViewportId().safeOpenObject(OdDb::kForWrite)->erase();
  ExpectVector(ResolveViewDirection(drawing.db(), DrawingPlaneAxis::kXY), {0, 0, 1});
}

}  // namespace

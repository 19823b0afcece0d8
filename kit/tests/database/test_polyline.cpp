// Lightweight polylines: world points through the arbitrary-axis rule, and segment kinds.
#include "database_fixture.h"

namespace {
// A polyline with this normal and elevation holds one plane vertex; world is that vertex mapped
// through the arbitrary axes Ax and Ay, with the elevation along the normal.
struct WorldPointCase {
  const char* name;
  OdGeVector3d normal;
  double elevation;
  OdGePoint2d vertex;
  OdGePoint3d world;
};
}  // namespace

// The world point is x·Ax + y·Ay + elevation·N with N normalised. For "normal along -y": 2·(1,0,0)
// + 3·(0,0,1) + 4·(0,-1,0) = (2,-4,3), so the length 2 of the given normal does not scale the
// elevation. The 2D overload returns the vertex as it was added.
TEST(PolylineTest, GetPointAtGivesWorldCoordinates) {
  const WorldPointCase cases[] = {
      {"plan view", {0, 0, 1}, 5, {2, 3}, {2, 3, 5}},
      // N = X: Ax = Z x N = (0,1,0), Ay = N x Ax = (0,0,1).
      {"normal along x", {1, 0, 0}, 5, {2, 3}, {5, 2, 3}},
      // N = -Z: Ax = Y x N = (-1,0,0), Ay = (0,1,0).
      {"upside down", {0, 0, -1}, 5, {2, 3}, {-2, 3, -5}},
      // N = (0,-2,0) (not unit): Ax = Z x N = (1,0,0), Ay = N x Ax = (0,0,1).
      {"normal along -y, unnormalised", {0, -2, 0}, 4, {2, 3}, {2, -4, 3}},
  };
  for (const WorldPointCase& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    polyline->setNormal(testCase.normal);
    polyline->setElevation(testCase.elevation);
    polyline->addVertexAt(0, testCase.vertex);
    OdGePoint3d world;
    polyline->getPointAt(0, world);
    expectPoint(world, testCase.world.x, testCase.world.y, testCase.world.z);
    OdGePoint2d plane;
    polyline->getPointAt(0, plane);
    EXPECT_TRUE(plane.isEqualTo(testCase.vertex));
  }
}

// Reading index 0 of an empty polyline throws, and so does inserting at 1, which is past the
// vertex count of 0.
TEST(PolylineTest, IndexOutOfRangeRaises) {
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  OdGePoint3d point;
  EXPECT_THROW(polyline->getPointAt(0, point), OdError_InvalidIndex);
  EXPECT_THROW(polyline->addVertexAt(1, OdGePoint2d(0, 0)), OdError_InvalidIndex);
}

// An empty polyline reports kEmpty and a single vertex reports kPoint. Vertices 1 and 2 are both
// (1,0), so segment 1 is kCoincident. Segment 3 exists only when the polyline is closed, running
// from (0,1) back to (0,0). Index 4 stays kEmpty either way.
TEST(PolylineTest, SegmentKinds) {
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  EXPECT_EQ(polyline->segType(0), OdDbPolyline::kEmpty);
  polyline->addVertexAt(0, OdGePoint2d(0, 0));
  EXPECT_EQ(polyline->segType(0), OdDbPolyline::kPoint);
  polyline->addVertexAt(1, OdGePoint2d(1, 0), 0.5);
  polyline->addVertexAt(2, OdGePoint2d(1, 0));  // same point as vertex 1
  polyline->addVertexAt(3, OdGePoint2d(0, 1));
  const struct {
    unsigned index;
    bool closed;
    OdDbPolyline::SegType kind;
  } cases[] = {
      {0, false, OdDbPolyline::kLine},  {1, false, OdDbPolyline::kCoincident}, {2, false, OdDbPolyline::kLine},
      {3, false, OdDbPolyline::kEmpty}, {3, true, OdDbPolyline::kLine},        {4, true, OdDbPolyline::kEmpty},
  };
  // Zeroes the bulges, including the 0.5 given to vertex 1, so the cases below see straight
  // segments.
  polyline->setBulgeAt(0, 0.0);
  polyline->setBulgeAt(1, 0.0);
  polyline->setBulgeAt(2, 0.0);
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.index);
    polyline->setClosed(testCase.closed);
    EXPECT_EQ(polyline->segType(testCase.index), testCase.kind);
  }
  // Bulge -1 makes segment 0, from (0,0) to (1,0), a half circle: its centre is the chord's
  // midpoint (0.5,0) and its radius half the chord, 0.5.
  polyline->setBulgeAt(0, -1.0);
  EXPECT_EQ(polyline->segType(0), OdDbPolyline::kArc);
  OdGePoint2d center;
  double radius = 0.0;
  double start = 0.0;
  double end = 0.0;
  ASSERT_TRUE(polyline->getArcSegAt(0, center, radius, start, end));
  EXPECT_NEAR(center.x, 0.5, 1e-12);
  EXPECT_NEAR(center.y, 0.0, 1e-12);
  EXPECT_NEAR(radius, 0.5, 1e-12);
  // Segment 2 has bulge 0, so it is a line and has no arc data.
  EXPECT_FALSE(polyline->getArcSegAt(2, center, radius, start, end));
}

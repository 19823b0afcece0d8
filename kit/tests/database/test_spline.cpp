// Spline sampling: points on the curve, the ends reached, bounded output.
#include "database_fixture.h"

namespace {
// Builds a clamped knot vector: degree + 1 zeros, then 1 up to count - degree - 1, then degree + 1
// copies of count - degree. For 3 points and degree 2 the middle loop adds nothing, giving
// 0,0,0,1,1,1: six knots, count + degree + 1.
OdDbSplinePtr clampedSpline(int degree, const OdGePoint3dArray& points) {
  OdGeDoubleArray knots;
  const int count = static_cast<int>(points.size());
  for (int i = 0; i <= degree; ++i) knots.append(0.0);
  for (int i = 1; i < count - degree; ++i) knots.append(double(i));
  for (int i = 0; i <= degree; ++i) knots.append(double(count - degree));
  OdDbSplinePtr spline = OdDbSpline::createObject();
  spline->setNurbsData(degree, false, false, false, points, knots, OdGeDoubleArray());
  return spline;
}
}  // namespace

TEST(SplineTest, QuadraticSamplesLieOnTheParabola) {
  // Control points (0,0), (1,2), (2,0): y = 2 * x * (2 - x) / 2 on the clamped quadratic.
  OdDbSplinePtr spline = clampedSpline(2, OdGePoint3dArray{{0, 0, 0}, {1, 2, 0}, {2, 0, 0}});
  ASSERT_TRUE(spline->hasValidNurbsData());
  // A request for 8 segments must give at least 9 points, with the ends at the first and last
  // control points.
  const OdGePoint3dArray samples = spline->samplePoints(8);
  ASSERT_GE(samples.size(), 9u);
  expectPoint(samples.first(), 0, 0, 0);
  expectPoint(samples.last(), 2, 0, 0);
  for (const OdGePoint3d& point : samples) EXPECT_NEAR(point.y, point.x * (2 - point.x), 1e-9);
  OdGeExtents3d extents;
  ASSERT_EQ(spline->getGeomExtents(extents), eOk);
  EXPECT_NEAR(extents.maxPoint().y, 1.0, 1e-9);  // the curve's top, not the control point's 2
}

// Degree 3 needs more than two control points and two knots, so the data is invalid and sampling
// falls back to the control points. 200000 points must give at most twice as many samples.
TEST(SplineTest, BadDataFallsBackAndLongCurvesStayBounded) {
  OdDbSplinePtr broken = OdDbSpline::createObject();
  broken->setNurbsData(3, false, false, false, OdGePoint3dArray{{0, 0, 0}, {5, 5, 0}}, OdGeDoubleArray{0, 1},
                       OdGeDoubleArray());
  EXPECT_FALSE(broken->hasValidNurbsData());
  EXPECT_EQ(broken->samplePoints().size(), 2u);  // the control points

  OdGePoint3dArray points;
  for (int i = 0; i < 200000; ++i) points.append(OdGePoint3d(i, i % 2, 0));
  EXPECT_LE(clampedSpline(3, points)->samplePoints().size(), 2u * 200000u);
}

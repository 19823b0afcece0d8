// Points: the axes of the figure a point is drawn as, from its angle and plane, and how they
// follow the point when it is transformed.
#include <cmath>

#include "database_fixture.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

void expectVector(const OdGeVector3d& actual, const OdGeVector3d& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
  EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

}  // namespace

TEST(PointFigure, TheAngleTurnsTheFigureClockwiseInThePointsPlane) {
  const struct {
    double angle;
    OdGeVector3d normal, xAxis, yAxis;
  } cases[] = {
      {0.0, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis},
      {kPi / 2, OdGeVector3d::kZAxis, -OdGeVector3d::kYAxis, OdGeVector3d::kXAxis},
      {kPi / 2, -OdGeVector3d::kZAxis, -OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis},  // seen from below
      {0.0, OdGeVector3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis},  // no plane: XY
      {std::nan(""), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    OdDbPointPtr point = OdDbPoint::createObject();
    point->setEcsRotation(c.angle);
    point->setNormal(c.normal);
    OdGeVector3d xAxis, yAxis;
    point->figureAxes(xAxis, yAxis);
    expectVector(xAxis, c.xAxis);
    expectVector(yAxis, c.yAxis);
  }
}

// Whatever the transform (turn, mirror, tilt out of the plane, uniform scale), the figure's axes
// afterwards are the transformed axes: the figure moves with the point as the rest of a block.
TEST(PointFigure, TransformsCarryTheFiguresAxes) {
  const OdGeMatrix3d transforms[] = {
      OdGeMatrix3d::rotation(kPi / 6, OdGeVector3d::kZAxis),
      OdGeMatrix3d::scaling(OdGeScale3d(-1, 1, 1)),
      OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d::kXAxis),
      OdGeMatrix3d::scaling(3.0) * OdGeMatrix3d::rotation(-kPi / 3, OdGeVector3d(1, 1, 1)),
  };
  for (const OdGeMatrix3d& transform : transforms) {
    OdDbPointPtr point = OdDbPoint::createObject();
    point->setEcsRotation(0.4);
    OdGeVector3d xAxis, yAxis;
    point->figureAxes(xAxis, yAxis);
    xAxis.transformBy(transform);
    yAxis.transformBy(transform);
    ASSERT_EQ(point->transformBy(transform), eOk);
    OdGeVector3d movedX, movedY;
    point->figureAxes(movedX, movedY);
    expectVector(movedX, xAxis.normalize());
    expectVector(movedY, yAxis.normalize());
  }
}

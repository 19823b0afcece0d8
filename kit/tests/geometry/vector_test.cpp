// Points, vectors and tolerances.
#include <cmath>

#include "geometry_expect.h"

namespace {

// Both global tolerances default to 1e-10, and a difference equal to the bound still counts as
// equal: 0 against 0.25 with bound 0.25 passes.
TEST(Tolerance, DefaultsAndInclusiveComparisons) {
  EXPECT_EQ(OdGeContext::gTol.equalPoint(), 1e-10);
  EXPECT_EQ(OdGeContext::gTol.equalVector(), 1e-10);
  EXPECT_EQ(OdGeContext::gZeroTol.equalPoint(), 1e-10);
  EXPECT_TRUE(OdEqual(1.0, 1.0 + 0.5e-10));
  // 1e-9 is ten times the default tolerance, so this pair is unequal while 0.5e-10 above is inside
  // it.
  EXPECT_FALSE(OdEqual(1.0, 1.0 + 1e-9));
  EXPECT_TRUE(OdEqual(0.0, 0.25, 0.25)) << "the bound is inclusive";
  EXPECT_TRUE(OdZero(-1e-11));
  EXPECT_FALSE(OdZero(1e-9));
}

TEST(Vector3d, NormaliseInPlaceDownToOneNanometreOfLength) {
  OdGeVector3d vector(3, 4, 0);
  EXPECT_DOUBLE_EQ(vector.length(), 5);
  vector.normalize();
  EXPECT_VEC3(vector, 0.6, 0.8, 0);
  OdGeVector3d tiny(0, 1e-9, 0);
  // A length of 1e-9 is still above the 1e-10 tolerance, so it normalizes instead of being treated
  // as zero.
  tiny.normalize(OdGeContext::gTol);
  EXPECT_VEC3(tiny, 0, 1, 0);
  OdGeVector3d zero;
  // A zero vector is left at zero by normalize.
  zero.normalize();
  EXPECT_VEC3(zero, 0, 0, 0);
  EXPECT_TRUE(zero.isZeroLength());
  EXPECT_VEC3(OdGeVector3d(0, 0, -7).normal(), 0, 0, -1);
}

TEST(Vector3d, ProductsAndRelations) {
  EXPECT_VEC3(OdGeVector3d::kXAxis.crossProduct(OdGeVector3d::kYAxis), 0, 0, 1);
  // Worked: (2*6-3*5, 3*4-1*6, 1*5-2*4) = (-3, 6, -3); the dot product below is 4+10+18 = 32.
  EXPECT_VEC3(OdGeVector3d(1, 2, 3).crossProduct(OdGeVector3d(4, 5, 6)), -3, 6, -3);
  EXPECT_DOUBLE_EQ(OdGeVector3d(1, 2, 3).dotProduct(OdGeVector3d(4, 5, 6)), 32);
  EXPECT_TRUE(OdGeVector3d(0, 0, 2).isParallelTo(OdGeVector3d(0, 0, -1)));
  // A zero-length vector is not parallel to anything.
  EXPECT_FALSE(OdGeVector3d(0, 0, 2).isParallelTo(OdGeVector3d()));
  EXPECT_TRUE(OdGeVector3d::kXAxis.isPerpendicularTo(OdGeVector3d(0, 3, 3)));
  EXPECT_NEAR(OdGeVector3d::kXAxis.angleTo(OdGeVector3d(1, 1, 0)), std::acos(-1.0) / 4, 1e-15);
  // -(1,2,3)*2 = (-2,-4,-6), which cancels (2,4,6).
  EXPECT_VEC3(-OdGeVector3d(1, 2, 3) * 2 + OdGeVector3d(2, 4, 6), 0, 0, 0);
  // Point and vector equality use the 1e-10 tolerance, so a 1e-11 difference compares equal.
  EXPECT_TRUE(OdGeVector3d(1, 0, 0) == OdGeVector3d(1 + 1e-11, 0, 0));
}

TEST(Point3d, ArithmeticDistanceAndTransform) {
  const OdGePoint3d a(1, 2, 3);
  const OdGePoint3d b = a + OdGeVector3d(3, 4, 0);
  EXPECT_DOUBLE_EQ(a.distanceTo(b), 5);
  EXPECT_VEC3(b - a, 3, 4, 0);
  EXPECT_PT3(b - OdGeVector3d(3, 4, 0), 1, 2, 3);
  EXPECT_TRUE(a.isEqualTo(OdGePoint3d(1, 2, 3 + 5e-11)));
  EXPECT_FALSE(a.isEqualTo(OdGePoint3d(1, 2, 3 + 1e-9)));
  // A custom OdGeTol(0.5) makes the 0.5 difference in z equal, the bound again being inclusive.
  EXPECT_TRUE(a.isEqualTo(OdGePoint3d(1, 2, 3.5), OdGeTol(0.5)));
  OdGePoint3d moved = a;
  moved.transformBy(OdGeMatrix3d::translation(OdGeVector3d(-1, -2, -3)));
  EXPECT_TRUE(moved == OdGePoint3d::kOrigin);
  EXPECT_TRUE(a.convert2d().isEqualTo(OdGePoint2d(1, 2)));
}

TEST(Vector2d, NormaliseAngleAndCross) {
  OdGeVector2d vector(0, -2);
  EXPECT_DOUBLE_EQ(vector.normalize().y, -1);
  // Straight down, (0,-1), gives 3π/2 rather than -π/2.
  EXPECT_NEAR(vector.angle(), 1.5 * std::acos(-1.0), 1e-15);
  // The 2D cross product is the scalar x1*y2 - y1*x2, here 1*1 - 0*0 = 1.
  EXPECT_DOUBLE_EQ(OdGeVector2d::kXAxis.crossProduct(OdGeVector2d::kYAxis), 1);
  EXPECT_TRUE(OdGeVector2d(1, 0).perpVector().isEqualTo(OdGeVector2d(0, 1)));
  EXPECT_DOUBLE_EQ(OdGePoint2d(0, 0).distanceTo(OdGePoint2d(3, 4)), 5);
}

TEST(Scale3d, DefaultsToOneAndMultiplies) {
  const OdGeScale3d scale;
  EXPECT_EQ(scale.sx, 1);
  EXPECT_EQ(scale.sz, 1);
  // OdGeScale3d(0.5) scales all three axes alike, so the product is (2*0.5, -1*0.5, 3*0.5).
  const OdGeScale3d product = OdGeScale3d(2, -1, 3) * OdGeScale3d(0.5);
  EXPECT_TRUE(product.isEqualTo(OdGeScale3d(1, -0.5, 1.5)));
}

}  // namespace

// Transforms: composition order, rotation about a centre, scaling, coordinate systems, inverse.
#include <cmath>

#include "geometry_expect.h"

namespace {

const double kQuarterTurn = std::acos(-1.0) / 2.0;

// For A * B, B acts first: move*rotate turns (1, 0, 0) to (0, 1, 0) then shifts it to (10, 1, 0),
// while rotate*move gives (11, 0, 0) then (0, 11, 0); preMultBy puts its argument on the left,
// postMultBy on the right.
TEST(Matrix3d, ProductAppliesTheRightFactorFirst) {
  const OdGeMatrix3d rotate = OdGeMatrix3d::rotation(kQuarterTurn, OdGeVector3d::kZAxis);
  const OdGeMatrix3d move = OdGeMatrix3d::translation(OdGeVector3d(10, 0, 0));
  OdGePoint3d point(1, 0, 0);
  EXPECT_PT3(OdGePoint3d(1, 0, 0).transformBy(move * rotate), 10, 1, 0);
  EXPECT_PT3(point.transformBy(rotate * move), 0, 11, 0);
  OdGeMatrix3d built = rotate;
  built.preMultBy(move);
  EXPECT_TRUE(built.isEqualTo(move * rotate));
  built = rotate;
  built.postMultBy(move);
  EXPECT_TRUE(built.isEqualTo(rotate * move));
}

TEST(Matrix3d, RotationAboutACentreKeepsTheCentre) {
  // The axis (0, 0, 2) need not be unit; (2, 1, 0) sits at (1, 0) from the centre, turns to (0,
  // 1), giving (1, 2, 0); points on the axis line stay put.
  const OdGeMatrix3d rotate = OdGeMatrix3d::rotation(kQuarterTurn, OdGeVector3d(0, 0, 2), OdGePoint3d(1, 1, 0));
  EXPECT_PT3(rotate * OdGePoint3d(2, 1, 0), 1, 2, 0);
  EXPECT_PT3(rotate * OdGePoint3d(1, 1, 5), 1, 1, 5);
  // Vectors ignore the translation.
  EXPECT_VEC3(rotate * OdGeVector3d(1, 0, 0), 0, 1, 0);
  // About X: Y goes to Z.
  EXPECT_VEC3(OdGeMatrix3d::rotation(kQuarterTurn, OdGeVector3d::kXAxis) * OdGeVector3d::kYAxis, 0, 0, 1);
  // A zero axis yields identity rather than an error.
  EXPECT_TRUE(OdGeMatrix3d::rotation(1.0, OdGeVector3d()).isEqualTo(OdGeMatrix3d::kIdentity));
}

TEST(Matrix3d, ScalingAboutACentre) {
  const OdGeMatrix3d scale = OdGeMatrix3d::scaling(OdGeScale3d(2, 3, -1), OdGePoint3d(1, 1, 1));
  // (2, 2, 2) is (1, 1, 1) from the centre; scaled that is (2, 3, -1), and adding the centre gives
  // (3, 4, 0).
  EXPECT_PT3(scale * OdGePoint3d(2, 2, 2), 3, 4, 0);
  EXPECT_PT3(scale * OdGePoint3d(1, 1, 1), 1, 1, 1);
  EXPECT_DOUBLE_EQ(OdGeMatrix3d::scaling(2.5).scale(), 2.5);
  // Determinant is the product of the factors, 2·3·(-1); the negative sign marks the mirror.
  EXPECT_DOUBLE_EQ(scale.det(), -6.0);
}

TEST(Matrix3d, CoordinateSystemMapsAxesAndOrigin) {
  OdGeMatrix3d system;
  system.setCoordSystem(OdGePoint3d(5, 6, 7), OdGeVector3d(0, 1, 0), OdGeVector3d(-1, 0, 0), OdGeVector3d(0, 0, 1));
  // A point maps to origin + x·X + y·Y + z·Z: (5, 6, 7) + (0, 1, 0) + 2·(-1, 0, 0) + 3·(0, 0, 1).
  EXPECT_PT3(system * OdGePoint3d(1, 2, 3), 5 - 2, 6 + 1, 7 + 3);
  OdGePoint3d origin;
  OdGeVector3d x, y, z;
  system.getCoordSystem(origin, x, y, z);
  EXPECT_PT3(origin, 5, 6, 7);
  EXPECT_VEC3(y, -1, 0, 0);
  EXPECT_VEC3(system.translation(), 5, 6, 7);
}

TEST(Matrix3d, InverseUndoesTheTransform) {
  const OdGeMatrix3d transform = OdGeMatrix3d::translation(OdGeVector3d(3, -2, 1)) *
                                 OdGeMatrix3d::rotation(0.7, OdGeVector3d(1, 2, 3)) *
                                 OdGeMatrix3d::scaling(OdGeScale3d(2, 0.5, 4));
  EXPECT_TRUE((transform * transform.inverse()).isEqualTo(OdGeMatrix3d::kIdentity, OdGeTol(1e-12)));
  OdGePoint3d point(1.5, -2.5, 9);
  point.transformBy(transform).transformBy(transform.inverse());
  EXPECT_PT3(point, 1.5, -2.5, 9);
  // A zero scale factor makes the matrix singular; inverse() then returns identity instead of
  // failing.
  OdGeMatrix3d singular = OdGeMatrix3d::scaling(OdGeScale3d(1, 0, 1));
  EXPECT_TRUE(singular.isSingular());
  EXPECT_TRUE(singular.inverse().isEqualTo(OdGeMatrix3d::kIdentity));
  EXPECT_FALSE(transform.isSingular());
}

TEST(Matrix3d, EntryAccessAndTranspose) {
  OdGeMatrix3d matrix;
  // Index (0, 3) is row 0, column 3; transposing moves it to (3, 0).
  matrix(0, 3) = 4;
  matrix.entry[1][0] = 2;
  EXPECT_DOUBLE_EQ(matrix.transpose()(3, 0), 4);
  EXPECT_DOUBLE_EQ(matrix.transpose()(0, 1), 2);
  EXPECT_FALSE(matrix == OdGeMatrix3d::kIdentity);
}

TEST(Matrix2d, RotationTranslationAndInverse) {
  const OdGeMatrix2d rotate = OdGeMatrix2d::rotation(kQuarterTurn, OdGePoint2d(1, 1));
  OdGePoint2d point(2, 1);
  point.transformBy(rotate);
  EXPECT_TRUE(point.isEqualTo(OdGePoint2d(1, 2)));
  const OdGeMatrix2d combined = OdGeMatrix2d::translation(OdGeVector2d(5, 0)) * rotate;
  point.transformBy(combined.inverse()).transformBy(combined);
  EXPECT_TRUE(point.isEqualTo(OdGePoint2d(1, 2)));
  OdGeVector2d vector(1, 0);
  // The 2D translation is skipped for vectors too, so only the quarter turn acts: (1, 0) becomes
  // (0, 1).
  EXPECT_TRUE(vector.transformBy(combined).isEqualTo(OdGeVector2d(0, 1)));
}

}  // namespace

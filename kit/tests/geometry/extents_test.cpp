// 2D and 3D extents: the empty state, corners stored as given, growing, transforming.
#include <cmath>

#include "geometry_expect.h"

namespace {

// The empty box has min coordinates of 1e20 and max of -1e20, so min exceeds max; it is not valid
// and contains no point.
TEST(Extents3d, DefaultIsTheEmptyBox) {
  const OdGeExtents3d box;
  EXPECT_EQ(box.minPoint().x, 1e20);
  EXPECT_EQ(box.minPoint().z, 1e20);
  EXPECT_EQ(box.maxPoint().y, -1e20);
  EXPECT_FALSE(box.isValidExtents());
  EXPECT_FALSE(box.contains(OdGePoint3d::kOrigin));
}

// Neither the constructor nor set() swaps corners; a box with min above max stays as given and
// reports invalid.
TEST(Extents3d, CornersAreStoredExactlyAsGiven) {
  const OdGeExtents3d reversed(OdGePoint3d(5, 6, 7), OdGePoint3d(1, 2, 3));
  EXPECT_EQ(reversed.minPoint().x, 5);
  EXPECT_EQ(reversed.maxPoint().z, 3);
  EXPECT_FALSE(reversed.isValidExtents());
  OdGeExtents3d set;
  set.set(OdGePoint3d(1, 1, 1), OdGePoint3d(0, 0, 0));
  EXPECT_EQ(set.minPoint().y, 1);
}

// Adding to an empty box replaces the sentinel corners with the point itself; each later point
// widens min and max per axis independently.
TEST(Extents3d, AddPointsAndBoxes) {
  OdGeExtents3d box;
  box.addPoint(OdGePoint3d(1, -2, 3));
  EXPECT_TRUE(box.isValidExtents());
  EXPECT_PT3(box.minPoint(), 1, -2, 3);
  EXPECT_PT3(box.maxPoint(), 1, -2, 3);
  box.addPoint(OdGePoint3d(-1, 4, 0));
  EXPECT_PT3(box.minPoint(), -1, -2, 0);
  EXPECT_PT3(box.maxPoint(), 1, 4, 3);
  box.addExt(OdGeExtents3d());  // nothing
  box.addExt(OdGeExtents3d(OdGePoint3d(9, 9, 9), OdGePoint3d(0, 0, 0)));  // invalid: nothing
  EXPECT_PT3(box.maxPoint(), 1, 4, 3);
  box.addExt(OdGeExtents3d(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 2, 2)));
  EXPECT_PT3(box.maxPoint(), 2, 4, 3);
  // Centre is the midpoint of (-1, -2, 0) and (2, 4, 3).
  EXPECT_PT3(box.center(), 0.5, 1, 1.5);
  EXPECT_TRUE(box.contains(OdGePoint3d(2, 4, 3)));
  // Points on the faces count as inside; 0.001 beyond max x does not.
  EXPECT_FALSE(box.contains(OdGePoint3d(2.001, 4, 3)));
  EXPECT_TRUE(box.contains(OdGeExtents3d(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1))));
}

// The result bounds all eight transformed corners: a 45° turn about Z sends (1, 0) to (h, h), (0,
// 1) to (-h, h) and (1, 1) to (0, 2h), with h = √0.5.
TEST(Extents3d, TransformGivesTheBoxOfTheEightCorners) {
  OdGeExtents3d box(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1));
  box.transformBy(OdGeMatrix3d::rotation(std::acos(-1.0) / 4.0, OdGeVector3d::kZAxis));
  const double half = std::sqrt(0.5);
  EXPECT_PT3(box.minPoint(), -half, 0, 0);
  EXPECT_PT3(box.maxPoint(), half, 2 * half, 1);

  OdGeExtents3d moved(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 1, 0));
  // Scaling acts first: x {0, 2} becomes {0, -2} then {10, 8}, so the mirror swaps which corner is
  // min.
  moved.transformBy(OdGeMatrix3d::translation(OdGeVector3d(10, 20, 30)) * OdGeMatrix3d::scaling(OdGeScale3d(-1, 2, 1)));
  EXPECT_PT3(moved.minPoint(), 8, 20, 30);
  EXPECT_PT3(moved.maxPoint(), 10, 22, 30);

  OdGeExtents3d empty;
  empty.transformBy(OdGeMatrix3d::translation(OdGeVector3d(1, 1, 1)));
  EXPECT_EQ(empty.minPoint().x, 1e20) << "an empty box must stay empty";
}

TEST(Extents2d, EmptyStoredAsGivenAndGrowing) {
  OdGeExtents2d box;
  EXPECT_EQ(box.minPoint().x, 1e20);
  EXPECT_EQ(box.maxPoint().y, -1e20);
  EXPECT_FALSE(box.isValidExtents());
  const OdGeExtents2d reversed(OdGePoint2d(3, 4), OdGePoint2d(1, 2));
  EXPECT_EQ(reversed.minPoint().x, 3);
  EXPECT_EQ(reversed.maxPoint().y, 2);
  box.addPoint(OdGePoint2d(1, 5)).addPoint(OdGePoint2d(-3, 2));
  EXPECT_TRUE(box.minPoint().isEqualTo(OdGePoint2d(-3, 2)));
  EXPECT_TRUE(box.maxPoint().isEqualTo(OdGePoint2d(1, 5)));
  box.addExt(reversed);  // invalid: nothing
  EXPECT_TRUE(box.maxPoint().isEqualTo(OdGePoint2d(1, 5)));
  // A quarter turn maps (x, y) to (-y, x): corners (-3, 2), (1, 5), (-3, 5), (1, 2) go to (-2,
  // -3), (-5, 1), (-5, -3), (-2, 1).
  box.transformBy(OdGeMatrix2d::rotation(std::acos(-1.0) / 2.0));
  EXPECT_TRUE(box.minPoint().isEqualTo(OdGePoint2d(-5, -3)));
  EXPECT_TRUE(box.maxPoint().isEqualTo(OdGePoint2d(-2, 1)));
  EXPECT_TRUE(box.contains(OdGePoint2d(-2, 1)));
}

}  // namespace

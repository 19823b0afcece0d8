// The arbitrary-axis rule: the plane's X and Y axes from its normal.
#include <cmath>

#include "geometry_expect.h"

namespace {

// One table row: a plane normal, which need not be unit length, and the axes expected for it.
struct AxesCase {
  const char* name;
  OdGeVector3d normal;
  OdGeVector3d xAxis;
  OdGeVector3d yAxis;
};

// gtest calls this to print a parameter, so failures show the case name.
void PrintTo(const AxesCase& c, std::ostream* out) { *out << c.name; }

class ArbitraryAxes : public ::testing::TestWithParam<AxesCase> {};

TEST_P(ArbitraryAxes, MatchesTheHandComputedAxes) {
  const AxesCase& c = GetParam();
  OdGeVector3d xAxis;
  OdGeVector3d yAxis;
  odgeArbitraryAxes(c.normal, xAxis, yAxis);
  EXPECT_VEC3(xAxis, c.xAxis.x, c.xAxis.y, c.xAxis.z);
  EXPECT_VEC3(yAxis, c.yAxis.x, c.yAxis.y, c.yAxis.z);
  // The frame is right-handed and orthonormal.
  const OdGeVector3d unitNormal = c.normal.isZeroLength() ? OdGeVector3d::kZAxis : c.normal.normal();
  EXPECT_VEC3(xAxis.crossProduct(yAxis), unitNormal.x, unitNormal.y, unitNormal.z);
}

const double r2 = std::sqrt(2.0);
const double r6 = std::sqrt(6.0);
// World Y × (Nx, 0, Nz) is (Nz, 0, -Nx), which is the expected X axis of the just_inside_limit
// row.
const double nearZx = 0.01 / std::hypot(0.01, 1.0);   // |Nx| < 1/64 after normalising: world Y rule
const double nearZz = 1.0 / std::hypot(0.01, 1.0);

// In just_outside_limit the normalised Nx is about 0.019998, above 1/64, so X = worldZ × N = (0,
// Nx, 0), which normalises to (0, 1, 0), and Y = N × X = (-Nz, 0, Nx).
INSTANTIATE_TEST_SUITE_P(
    Normals, ArbitraryAxes,
    ::testing::Values(
        AxesCase{"z", {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        AxesCase{"x", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        AxesCase{"y", {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
        AxesCase{"minus_z", {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
        AxesCase{"skewed", {1, 1, 1}, {-1 / r2, 1 / r2, 0}, {-1 / r6, -1 / r6, 2 / r6}},
        AxesCase{"unnormalised_z", {0, 0, 5}, {1, 0, 0}, {0, 1, 0}},
        AxesCase{"just_inside_limit", {0.01, 0, 1}, {nearZz, 0, -nearZx}, {0, 1, 0}},
        AxesCase{"just_outside_limit", {0.02, 0, 1}, {0, 1, 0}, {-1 / std::hypot(0.02, 1.0), 0, 0.02 / std::hypot(0.02, 1.0)}},
        AxesCase{"zero_is_z", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));

// Columns of planeToWorld are X, Y and the unit normal, and worldToPlane must undo it.
TEST(PlaneToWorld, ColumnsAreTheArbitraryAxesAndTheNormal) {
  const OdGeVector3d normal(1, 1, 1);
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(normal);
  EXPECT_VEC3(toWorld * OdGeVector3d::kXAxis, -1 / r2, 1 / r2, 0);
  EXPECT_VEC3(toWorld * OdGeVector3d::kYAxis, -1 / r6, -1 / r6, 2 / r6);
  const double third = 1 / std::sqrt(3.0);
  EXPECT_VEC3(toWorld * OdGeVector3d::kZAxis, third, third, third);
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(normal);
  EXPECT_TRUE((toPlane * toWorld).isEqualTo(OdGeMatrix3d::kIdentity));
}

}  // namespace

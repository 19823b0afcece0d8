// Angle reduction in closed form: exact for ordinary angles, constant time for huge ones.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ge_angle.h"

namespace {

// Written out so the expected bounds below are plain multiples of it, independent of any library
// constant.
constexpr double kPi = 3.141592653589793;

TEST(GeAngle, ReducesAnyFiniteAngleIntoOneTurn) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Inputs span both signs, whole turns, 7π, magnitudes up to 1e300 and tiny values; each must
  // land in [0, 2π).
  for (const double angle : {0.0, 1.0, -1.0, 2 * kPi, -2 * kPi, 7 * kPi, 1e18, -1e20, 1e300, -1e-300, 1e-300}) {
    const double reduced = odGeReducedAngle(angle);
    EXPECT_GE(reduced, 0.0) << angle;
    EXPECT_LT(reduced, 2 * kPi) << angle;
    // Huge angles are checked for the range only; small ones must also keep cos and sin within
    // 1e-12 of the input's.
    if (std::fabs(angle) < 100.0) {
      EXPECT_NEAR(std::cos(reduced), std::cos(angle), 1e-12) << angle;
      EXPECT_NEAR(std::sin(reduced), std::sin(angle), 1e-12) << angle;
    }
  }
  // Non-finite input reduces to 0.
  for (const double angle : {nan, inf, -inf}) EXPECT_EQ(odGeReducedAngle(angle), 0.0);
}

TEST(GeAngle, SweepRunsCounterClockwiseAndEqualDirectionsMakeAWholeTurn) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Sweep runs counterclockwise: π/2 to 0 gives 3π/2, 0 to 4π+1 gives 1 as whole turns drop, equal
  // directions (also 0 and 2π) give a whole turn, and NaN or infinity gives 0.
  const struct {
    double start, end, sweep;
  } cases[] = {
      {0, kPi / 2, kPi / 2},         {kPi / 2, 0, 3 * kPi / 2},   {-kPi / 2, kPi / 2, kPi},
      {1, 1, 2 * kPi},               {0, 2 * kPi, 2 * kPi},       {0, 4 * kPi + 1, 1},
      {-1e20, -1e20, 2 * kPi},       {nan, 1, 0},                 {1, HUGE_VAL, 0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(odGeSweepAngle(c.start, c.end), c.sweep, 1e-9) << c.start << " " << c.end;
  }
  // Huge ends must still give a sweep in (0, 2π].
  for (const double end : {1e18, -1e18, 1e300}) {
    const double sweep = odGeSweepAngle(0.0, end);
    EXPECT_GT(sweep, 0.0) << end;
    EXPECT_LE(sweep, 2 * kPi) << end;
  }
}

}  // namespace

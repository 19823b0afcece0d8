#include "ge_angle.h"

#include <cmath>

namespace {
constexpr double kTwoPi = 6.283185307179586;
}  // namespace

double odGeReducedAngle(double angle) {
  if (!std::isfinite(angle)) return 0.0;
  const double reduced = std::fmod(angle, kTwoPi);  // exact, in (-2*pi, 2*pi)
  if (reduced < 0.0) {
    const double turned = reduced + kTwoPi;
    return turned < kTwoPi ? turned : 0.0;  // a tiny negative remainder rounds up to a whole turn
  }
  return reduced;
}

double odGeSweepAngle(double start, double end) {
  if (!std::isfinite(start) || !std::isfinite(end)) return 0.0;
  const double sweep = odGeReducedAngle(end) - odGeReducedAngle(start);  // in (-2*pi, 2*pi)
  return sweep > 0.0 ? sweep : sweep + kTwoPi;
}

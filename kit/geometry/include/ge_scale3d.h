/*
 * Three per-axis scale factors that default to no scaling and combine by multiplication. One scale
 * times another multiplies axis by axis, and a scale times a number scales all three alike.
 */
#pragma once
// Scale factors along X, Y and Z (signed: a negative factor mirrors).
#include "ge_tol.h"

class OdGeScale3d {
 public:
  OdGeScale3d() = default;  // (1, 1, 1)
  explicit OdGeScale3d(double factor) : sx(factor), sy(factor), sz(factor) {}
  OdGeScale3d(double xFactor, double yFactor, double zFactor) : sx(xFactor), sy(yFactor), sz(zFactor) {}

  static const OdGeScale3d kIdentity;  // (1, 1, 1)

  OdGeScale3d& set(double xFactor, double yFactor, double zFactor) {
    sx = xFactor; sy = yFactor; sz = zFactor;
    return *this;
  }
  // Each factor is compared on its own with the vector tolerance, so with the default 1e-10, (1,
  // 1, 1) equals (1, 1, 1 + 1e-11) but not (1, 1, 1 + 1e-9).
  bool isEqualTo(const OdGeScale3d& other, const OdGeTol& tol = OdGeContext::gTol) const {
    return OdEqual(sx, other.sx, tol.equalVector()) && OdEqual(sy, other.sy, tol.equalVector()) &&
           OdEqual(sz, other.sz, tol.equalVector());
  }
  OdGeScale3d operator*(const OdGeScale3d& s) const { return OdGeScale3d(sx * s.sx, sy * s.sy, sz * s.sz); }
  OdGeScale3d operator*(double factor) const { return OdGeScale3d(sx * factor, sy * factor, sz * factor); }
  bool operator==(const OdGeScale3d& s) const { return isEqualTo(s); }
  bool operator!=(const OdGeScale3d& s) const { return !isEqualTo(s); }

  double sx = 1.0;
  double sy = 1.0;
  double sz = 1.0;
};

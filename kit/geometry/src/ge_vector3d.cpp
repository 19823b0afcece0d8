/*
 * Implements 3D vector length, angles, normalising and tolerance tests. The parallel and
 * perpendicular tests normalise both vectors first, so they compare only directions. perpVector
 * reuses odgeArbitraryAxes, and transformBy applies only the 3x3 linear block, ignoring
 * translation.
 */
#include "ge_vector3d.h"

#include <cmath>

#include "ge_arbitrary_axes.h"
#include "ge_matrix3d.h"

const OdGeVector3d OdGeVector3d::kIdentity(0.0, 0.0, 0.0);
const OdGeVector3d OdGeVector3d::kXAxis(1.0, 0.0, 0.0);
const OdGeVector3d OdGeVector3d::kYAxis(0.0, 1.0, 0.0);
const OdGeVector3d OdGeVector3d::kZAxis(0.0, 0.0, 1.0);

double OdGeVector3d::length() const { return std::sqrt(x * x + y * y + z * z); }

// The result lies in 0 to π, and a zero-length operand gives 0.
double OdGeVector3d::angleTo(const OdGeVector3d& other) const {
  const double product = length() * other.length();
  if (product == 0.0) return 0.0;
  // atan2 of |a x b| and a . b stays accurate for nearly parallel vectors.
  return std::atan2(crossProduct(other).length(), dotProduct(other));
}

// Lengths at or below the vector tolerance are left as they are, so the result is not unit length
// then.
OdGeVector3d& OdGeVector3d::normalize(const OdGeTol& tol) {
  const double size = length();
  if (size <= tol.equalVector()) return *this;
  x /= size;
  y /= size;
  z /= size;
  return *this;
}

OdGeVector3d OdGeVector3d::normal(const OdGeTol& tol) const {
  OdGeVector3d copy(*this);
  return copy.normalize(tol);
}

bool OdGeVector3d::isZeroLength(const OdGeTol& tol) const { return length() <= tol.equalVector(); }

bool OdGeVector3d::isUnitLength(const OdGeTol& tol) const {
  return OdEqual(length(), 1.0, tol.equalVector());
}

bool OdGeVector3d::isEqualTo(const OdGeVector3d& other, const OdGeTol& tol) const {
  return (*this - other).length() <= tol.equalVector();
}

// Zero-length vectors are never parallel. Opposite directions count as parallel, since their cross
// product is also zero.
bool OdGeVector3d::isParallelTo(const OdGeVector3d& other, const OdGeTol& tol) const {
  if (isZeroLength(tol) || other.isZeroLength(tol)) return false;
  return normal(tol).crossProduct(other.normal(tol)).length() <= tol.equalVector();
}

// Zero-length vectors are never perpendicular; the test compares the cosine of the angle with the
// tolerance.
bool OdGeVector3d::isPerpendicularTo(const OdGeVector3d& other, const OdGeTol& tol) const {
  if (isZeroLength(tol) || other.isZeroLength(tol)) return false;
  return std::fabs(normal(tol).dotProduct(other.normal(tol))) <= tol.equalVector();
}

// This is the arbitrary x axis of this vector as a normal. A zero vector or Z itself gives
// (1,0,0), from Y crossed with Z.
OdGeVector3d OdGeVector3d::perpVector() const {
  OdGeVector3d xAxis;
  OdGeVector3d yAxis;
  odgeArbitraryAxes(*this, xAxis, yAxis);
  return xAxis;
}

OdGeVector3d& OdGeVector3d::transformBy(const OdGeMatrix3d& m) {
  const double newX = m.entry[0][0] * x + m.entry[0][1] * y + m.entry[0][2] * z;
  const double newY = m.entry[1][0] * x + m.entry[1][1] * y + m.entry[1][2] * z;
  const double newZ = m.entry[2][0] * x + m.entry[2][1] * y + m.entry[2][2] * z;
  set(newX, newY, newZ);
  return *this;
}

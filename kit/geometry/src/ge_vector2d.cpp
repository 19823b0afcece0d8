/*
 * Implements 2D vector length, polar angle, normalising and tolerance comparisons. transformBy
 * uses only the linear 2x2 block, so translation never moves a vector.
 */
#include "ge_vector2d.h"

#include <cmath>

#include "ge_matrix2d.h"

const OdGeVector2d OdGeVector2d::kIdentity(0.0, 0.0);
const OdGeVector2d OdGeVector2d::kXAxis(1.0, 0.0);
const OdGeVector2d OdGeVector2d::kYAxis(0.0, 1.0);

double OdGeVector2d::length() const { return std::hypot(x, y); }

double OdGeVector2d::angle() const {
  const double result = std::atan2(y, x);
  // Negative atan2 results are shifted into the range 0 to 2π; for example, (0,-1) gives 3π/2
  // instead of -π/2.
  return result < 0.0 ? result + 2.0 * M_PI : result;
}

// A length at or below the vector tolerance leaves the vector unchanged rather than dividing by
// near zero.
OdGeVector2d& OdGeVector2d::normalize(const OdGeTol& tol) {
  const double size = length();
  if (size <= tol.equalVector()) return *this;
  x /= size;
  y /= size;
  return *this;
}

OdGeVector2d OdGeVector2d::normal(const OdGeTol& tol) const {
  OdGeVector2d copy(*this);
  return copy.normalize(tol);
}

bool OdGeVector2d::isZeroLength(const OdGeTol& tol) const { return length() <= tol.equalVector(); }

bool OdGeVector2d::isEqualTo(const OdGeVector2d& other, const OdGeTol& tol) const {
  // The distance between the two vector tips is measured against the vector tolerance.
  return (*this - other).length() <= tol.equalVector();
}

OdGeVector2d& OdGeVector2d::transformBy(const OdGeMatrix2d& m) {
  const double newX = m.entry[0][0] * x + m.entry[0][1] * y;
  const double newY = m.entry[1][0] * x + m.entry[1][1] * y;
  x = newX;
  y = newY;
  return *this;
}

/*
 * Points compare equal when their distance is within the point tolerance, and they transform as
 * column vectors with the matrix translation added.
 */
#include "ge_point2d.h"

#include "ge_matrix2d.h"

const OdGePoint2d OdGePoint2d::kOrigin(0.0, 0.0);

bool OdGePoint2d::isEqualTo(const OdGePoint2d& other, const OdGeTol& tol) const {
  return distanceTo(other) <= tol.equalPoint();
}

OdGePoint2d& OdGePoint2d::transformBy(const OdGeMatrix2d& m) {
  const double newX = m.entry[0][0] * x + m.entry[0][1] * y + m.entry[0][2];
  const double newY = m.entry[1][0] * x + m.entry[1][1] * y + m.entry[1][2];
  x = newX;
  y = newY;
  return *this;
}

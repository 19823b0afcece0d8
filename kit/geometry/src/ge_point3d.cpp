/*
 * Points compare equal when their distance is within the point tolerance, and they transform as
 * column vectors with the matrix translation added.
 */
#include "ge_point3d.h"

#include "ge_matrix3d.h"

const OdGePoint3d OdGePoint3d::kOrigin(0.0, 0.0, 0.0);

bool OdGePoint3d::isEqualTo(const OdGePoint3d& other, const OdGeTol& tol) const {
  return distanceTo(other) <= tol.equalPoint();
}

OdGePoint3d& OdGePoint3d::transformBy(const OdGeMatrix3d& m) {
  // The new coordinates are all computed before set, so each row reads the original x, y and z.
  const double newX = m.entry[0][0] * x + m.entry[0][1] * y + m.entry[0][2] * z + m.entry[0][3];
  const double newY = m.entry[1][0] * x + m.entry[1][1] * y + m.entry[1][2] * z + m.entry[1][3];
  const double newZ = m.entry[2][0] * x + m.entry[2][1] * y + m.entry[2][2] * z + m.entry[2][3];
  set(newX, newY, newZ);
  return *this;
}

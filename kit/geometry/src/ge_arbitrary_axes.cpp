/*
 * Builds two unit axes perpendicular to a normal; the x axis, y axis and normal then form a
 * right-handed frame. A zero normal counts as the world Z axis.
 */
#include "ge_arbitrary_axes.h"

#include <cmath>

void odgeArbitraryAxes(const OdGeVector3d& normal, OdGeVector3d& xAxis, OdGeVector3d& yAxis) {
  OdGeVector3d unitNormal = normal;
  if (unitNormal.isZeroLength()) unitNormal = OdGeVector3d::kZAxis;
  unitNormal.normalize();
  // A normal whose x and y are both under 1/64 lies near Z, so Y is the reference instead; the
  // cross product then never nears zero length.
  constexpr double kLimit = 1.0 / 64.0;
  const bool nearZ = std::fabs(unitNormal.x) < kLimit && std::fabs(unitNormal.y) < kLimit;
  const OdGeVector3d& reference = nearZ ? OdGeVector3d::kYAxis : OdGeVector3d::kZAxis;
  xAxis = reference.crossProduct(unitNormal).normalize();
  yAxis = unitNormal.crossProduct(xAxis).normalize();
}

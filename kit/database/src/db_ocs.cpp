/*
 * Converts points and angles between world coordinates and the object coordinate system of a
 * normal. Every conversion is built from the X and Y axes that odgeArbitraryAxes gives for that
 * normal, with Z as their cross product.
 */
#include "db_ocs.h"

#include <cmath>

OdGePoint3d odDbOcsToWcs(const OdGePoint3d& ocsPoint, const OdGeVector3d& normal) {
  OdGeVector3d xAxis;
  OdGeVector3d yAxis;
  odgeArbitraryAxes(normal, xAxis, yAxis);
  const OdGeVector3d zAxis = xAxis.crossProduct(yAxis);
  return OdGePoint3d::kOrigin + xAxis * ocsPoint.x + yAxis * ocsPoint.y + zAxis * ocsPoint.z;
}

OdGePoint3d odDbWcsToOcs(const OdGePoint3d& worldPoint, const OdGeVector3d& normal) {
  OdGeVector3d xAxis;
  OdGeVector3d yAxis;
  odgeArbitraryAxes(normal, xAxis, yAxis);
  const OdGeVector3d zAxis = xAxis.crossProduct(yAxis);
  const OdGeVector3d v = worldPoint.asVector();
  // Dotting with the axes inverts odDbOcsToWcs only when the axes are orthonormal.
  return OdGePoint3d(v.dotProduct(xAxis), v.dotProduct(yAxis), v.dotProduct(zAxis));
}

OdGeVector3d odDbOcsAngleToWcsDirection(double angle, const OdGeVector3d& normal) {
  OdGeVector3d xAxis;
  OdGeVector3d yAxis;
  odgeArbitraryAxes(normal, xAxis, yAxis);
  return xAxis * std::cos(angle) + yAxis * std::sin(angle);
}

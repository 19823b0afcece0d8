/*
 * Keeps a 3D axis-aligned box as its min and max corners, which grow with each added point or box.
 * Containment tests widen every side by the point tolerance. A transform rebuilds the box from all
 * eight transformed corners, so rotated boxes come back enclosing but larger.
 */
#include "ge_extents3d.h"

#include <algorithm>

const OdGeExtents3d OdGeExtents3d::kInvalid;

OdGeExtents3d& OdGeExtents3d::addPoint(const OdGePoint3d& point) {
  m_min.set(std::min(m_min.x, point.x), std::min(m_min.y, point.y), std::min(m_min.z, point.z));
  m_max.set(std::max(m_max.x, point.x), std::max(m_max.y, point.y), std::max(m_max.z, point.z));
  return *this;
}

OdGeExtents3d& OdGeExtents3d::addExt(const OdGeExtents3d& other) {
  if (!other.isValidExtents()) return *this;
  addPoint(other.m_min);
  return addPoint(other.m_max);
}

// The margin lets a point lying on a face within tolerance count as inside.
bool OdGeExtents3d::contains(const OdGePoint3d& point, const OdGeTol& tol) const {
  if (!isValidExtents()) return false;
  const double margin = tol.equalPoint();
  return point.x >= m_min.x - margin && point.x <= m_max.x + margin && point.y >= m_min.y - margin &&
         point.y <= m_max.y + margin && point.z >= m_min.z - margin && point.z <= m_max.z + margin;
}

// Two opposite corners inside suffice because the box is convex.
bool OdGeExtents3d::contains(const OdGeExtents3d& other, const OdGeTol& tol) const {
  return other.isValidExtents() && contains(other.m_min, tol) && contains(other.m_max, tol);
}

OdGePoint3d OdGeExtents3d::center() const {
  return OdGePoint3d((m_min.x + m_max.x) / 2.0, (m_min.y + m_max.y) / 2.0, (m_min.z + m_max.z) / 2.0);
}

OdGeExtents3d& OdGeExtents3d::transformBy(const OdGeMatrix3d& matrix) {
  if (!isValidExtents()) return *this;
  OdGeExtents3d result;
  // Bits 0, 1 and 2 of corner pick max or min for x, y and z, so 0 to 7 visit each corner once;
  // for example, 5 (binary 101) is (max.x, min.y, max.z).
  for (int corner = 0; corner < 8; ++corner) {
    OdGePoint3d point((corner & 1) ? m_max.x : m_min.x, (corner & 2) ? m_max.y : m_min.y,
                      (corner & 4) ? m_max.z : m_min.z);
    result.addPoint(point.transformBy(matrix));
  }
  *this = result;
  return *this;
}

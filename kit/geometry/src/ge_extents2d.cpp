/*
 * Keeps a 2D axis-aligned box as its min and max corners, which grow with each added point or box.
 * Containment tests widen every side by the point tolerance. A transform rebuilds the box from its
 * four transformed corners, so the result stays axis-aligned.
 */
#include "ge_extents2d.h"

#include <algorithm>

const OdGeExtents2d OdGeExtents2d::kInvalid;

OdGeExtents2d& OdGeExtents2d::addPoint(const OdGePoint2d& point) {
  m_min.set(std::min(m_min.x, point.x), std::min(m_min.y, point.y));
  m_max.set(std::max(m_max.x, point.x), std::max(m_max.y, point.y));
  return *this;
}

OdGeExtents2d& OdGeExtents2d::addExt(const OdGeExtents2d& other) {
  if (!other.isValidExtents()) return *this;
  addPoint(other.m_min);
  return addPoint(other.m_max);
}

bool OdGeExtents2d::contains(const OdGePoint2d& point, const OdGeTol& tol) const {
  if (!isValidExtents()) return false;
  const double margin = tol.equalPoint();
  return point.x >= m_min.x - margin && point.x <= m_max.x + margin && point.y >= m_min.y - margin &&
         point.y <= m_max.y + margin;
}

// Both corners inside means the whole box is inside, since the box is convex; an invalid other box
// is never contained.
bool OdGeExtents2d::contains(const OdGeExtents2d& other, const OdGeTol& tol) const {
  return other.isValidExtents() && contains(other.m_min, tol) && contains(other.m_max, tol);
}

OdGePoint2d OdGeExtents2d::center() const {
  return OdGePoint2d((m_min.x + m_max.x) / 2.0, (m_min.y + m_max.y) / 2.0);
}

// For example, a unit square rotated 45 degrees gives a box about 1.414 wide, twice the square's
// area.
OdGeExtents2d& OdGeExtents2d::transformBy(const OdGeMatrix2d& matrix) {
  if (!isValidExtents()) return *this;
  const OdGePoint2d corners[4] = {m_min, OdGePoint2d(m_max.x, m_min.y), m_max, OdGePoint2d(m_min.x, m_max.y)};
  OdGeExtents2d result;
  for (OdGePoint2d corner : corners) result.addPoint(corner.transformBy(matrix));
  *this = result;
  return *this;
}

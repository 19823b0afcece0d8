/*
 * Turns a clip boundary given as 2D points into 3D block-space points. With fewer than two points
 * it returns an empty array. If any transformed corner is non-finite, the whole result is empty
 * rather than partial.
 */
#include "db_spatial_filter.h"

#include <cmath>

ODDB_DEFINE_MEMBERS(OdDbSpatialFilter, OdDbObject)

OdGePoint3dArray OdDbSpatialFilter::toBlock(const OdArray<OdGePoint2d>& points) const {
  OdArray<OdGePoint2d> corners = points;
  // Two points are taken as opposite corners of an axis-aligned rectangle and expanded to four,
  // e.g. (0,0),(2,1) becomes (0,0),(2,0),(2,1),(0,1).
  if (corners.size() == 2) {
    const OdGePoint2d a = points[0], b = points[1];
    corners = OdArray<OdGePoint2d>();
    corners.append(a);
    corners.append(OdGePoint2d(b.x, a.y));
    corners.append(b);
    corners.append(OdGePoint2d(a.x, b.y));
  }
  OdGePoint3dArray polygon;
  if (corners.size() < 2) return polygon;
  // A zero-length normal falls back to the Z axis. Applied right to left, each corner is placed on
  // the filter plane, moved to m_origin, and then carried through the clip-boundary and inverse
  // block matrices.
  const OdGeVector3d normal = m_normal.isZeroLength() ? OdGeVector3d::kZAxis : m_normal.normal();
  const OdGeMatrix3d toBlock =
      m_inverseBlock * m_clipBound * OdGeMatrix3d::translation(m_origin.asVector()) * OdGeMatrix3d::planeToWorld(normal);
  for (const OdGePoint2d& corner : corners) {
    const OdGePoint3d point = toBlock * OdGePoint3d(corner.x, corner.y, 0.0);
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return OdGePoint3dArray();
    polygon.append(point);
  }
  return polygon;
}

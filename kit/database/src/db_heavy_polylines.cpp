/*
 * Implements 2D and 3D heavy polylines. The 2D form keeps vertex positions in its own plane's
 * coordinates, with one elevation and normal, and converts them to world points through
 * odDbOcsToWcs. getPointAt and getWidthsAt feed both transformBy and addExtentsTo. The 3D form
 * stores world points and maps them directly.
 */
#include "db_heavy_polylines.h"

#include "db_geometry_utils.h"
#include "db_ocs.h"

ODDB_DEFINE_MEMBERS(OdDb2dPolyline, OdDbCurve)
ODDB_DEFINE_MEMBERS(OdDb3dPolyline, OdDbCurve)

void OdDb2dPolyline::getPointAt(unsigned index, OdGePoint3d& point) const {
  const OdDb2dVertexData& vertex = m_vertices[index];
  point = odDbOcsToWcs(OdGePoint3d(vertex.position.x, vertex.position.y, m_elevation), m_normal);
}

void OdDb2dPolyline::getWidthsAt(unsigned index, double& startWidth, double& endWidth) const {
  const OdDb2dVertexData& vertex = m_vertices[index];
  // Per-vertex widths apply only when either one is nonzero; otherwise both defaults are used,
  // e.g. vertex widths (0,0) with defaults (1,2) give (1,2).
  const bool own = vertex.startWidth != 0.0 || vertex.endWidth != 0.0;
  startWidth = own ? vertex.startWidth : m_defaultStartWidth;
  endWidth = own ? vertex.endWidth : m_defaultEndWidth;
}

OdResult OdDb2dPolyline::transformBy(const OdGeMatrix3d& transform) {
  // Only conformal matrices are accepted, so widths can scale by one factor; any other matrix
  // returns eNotImplemented and leaves the polyline unchanged.
  if (!oddb::isConformal(transform)) return eNotImplemented;
  const OdGeVector3d newNormal = oddb::transformedNormal(transform, m_normal);
  const double scale = oddb::conformalScale(transform);
  double elevation =
      odDbWcsToOcs(transform * odDbOcsToWcs(OdGePoint3d(0, 0, m_elevation), m_normal), newNormal).z;
  for (unsigned i = 0; i < m_vertices.size(); ++i) {
    OdGePoint3d world;
    getPointAt(i, world);
    const OdGePoint3d ocs = odDbWcsToOcs(transform * world, newNormal);
    if (i == 0) elevation = ocs.z;
    OdDb2dVertexData& vertex = m_vertices[i];
    // OCS z is dropped here because only the first vertex's z was kept as the elevation; a
    // conformal map keeps the vertices in one plane.
    vertex.position.set(ocs.x, ocs.y, 0.0);
    vertex.startWidth *= scale;
    vertex.endWidth *= scale;
  }
  m_defaultStartWidth *= scale;
  m_defaultEndWidth *= scale;
  m_elevation = elevation;
  m_normal = newNormal;
  return eOk;
}

bool OdDb2dPolyline::addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box, OdDbExtentsContext&) const {
  const unsigned count = numVerts();
  if (count == 0) return false;
  const OdGeMatrix3d planeToBox = transform * OdGeMatrix3d::planeToWorld(m_normal);
  // One vertex yields one zero-length span to itself; open polylines with n vertices give n-1
  // spans, and closed ones give n, the last wrapping to vertex 0.
  const unsigned segments = count == 1 ? 1 : (m_closed ? count : count - 1);
  for (unsigned i = 0; i < segments; ++i) {
    const OdDb2dVertexData& a = m_vertices[i];
    const OdDb2dVertexData& b = m_vertices[(i + 1) % count];
    // Spline- and curve-fitted polylines stay within their frame: bulges only for simple ones.
    const double bulge = m_type == OdDb::k2dSimplePoly ? a.bulge : 0.0;
    double startWidth = 0.0, endWidth = 0.0;
    // Widths come from the span's start vertex, with the default-width fallback.
    getWidthsAt(i, startWidth, endWidth);
    oddb::addWideOcsSegment(planeToBox, OdGePoint2d(a.position.x, a.position.y),
                            OdGePoint2d(b.position.x, b.position.y), bulge, startWidth, endWidth, m_elevation, box);
  }
  return true;
}

OdResult OdDb3dPolyline::transformBy(const OdGeMatrix3d& transform) {
  for (OdGePoint3d& point : m_points) point.transformBy(transform);
  return eOk;
}

bool OdDb3dPolyline::addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box, OdDbExtentsContext&) const {
  for (const OdGePoint3d& point : m_points) box.addPoint(transform * point);
  // Reports false when there are no points, since nothing was added to the box.
  return !m_points.isEmpty();
}

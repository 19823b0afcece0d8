/*
 * Stores a lightweight polyline as 2D vertices in the plane of m_normal at m_elevation. Bulges and
 * per-vertex widths sit in arrays parallel to m_points. Those two arrays stay empty until some
 * vertex needs a non-zero bulge or its own widths, and after that addVertexAt and removeVertexAt
 * keep them the same length as m_points. A width pair with a negative start means the vertex uses
 * m_constantWidth. transformBy and addExtentsTo convert between plane and world coordinates with
 * the OCS helpers.
 */
#include "db_polyline.h"

#include <algorithm>
#include <cmath>

#include "db_geometry_utils.h"
#include "db_ocs.h"
#include "od_error.h"

ODDB_DEFINE_MEMBERS(OdDbPolyline, OdDbCurve)

void OdDbPolyline::checkIndex(unsigned index) const {
  if (index >= m_points.size()) throw OdError_InvalidIndex();
}

void OdDbPolyline::getPointAt(unsigned index, OdGePoint3d& point) const {
  checkIndex(index);
  const OdGePoint2d& p = m_points[index];
  // The stored 2D point plus the elevation is an OCS point, which is mapped to world coordinates
  // through the normal.
  point = odDbOcsToWcs(OdGePoint3d(p.x, p.y, m_elevation), m_normal);
}

void OdDbPolyline::getPointAt(unsigned index, OdGePoint2d& point) const {
  checkIndex(index);
  point = m_points[index];
}

double OdDbPolyline::getBulgeAt(unsigned index) const {
  checkIndex(index);
  return m_bulges.isEmpty() ? 0.0 : m_bulges[index];
}

void OdDbPolyline::getWidthsAt(unsigned index, double& startWidth, double& endWidth) const {
  checkIndex(index);
  // If the array is empty, or the start width is negative (the -1 marker from addVertexAt or
  // setWidthsAt), both ends fall back to the constant width.
  if (m_widths.isEmpty() || m_widths[index].start < 0.0) {
    startWidth = m_constantWidth;
    endWidth = m_constantWidth;
    return;
  }
  startWidth = m_widths[index].start;
  endWidth = m_widths[index].end;
}

OdDbPolyline::SegType OdDbPolyline::segType(unsigned index) const {
  const unsigned count = numVerts();
  if (count == 0 || index >= count) return kEmpty;
  if (count == 1) return kPoint;
  // An open polyline has no segment after its last vertex.
  if (index == count - 1 && !m_closed) return kEmpty;
  // Closed polylines wrap around: with three vertices, segment 2 runs to vertex 0.
  const unsigned next = (index + 1) % count;
  // Ends that match within 1e-10 give kCoincident, even when the segment has a bulge.
  if (m_points[index].isEqualTo(m_points[next], OdGeTol(1e-10))) return kCoincident;
  return getBulgeAt(index) != 0.0 ? kArc : kLine;
}

bool OdDbPolyline::getArcSegAt(unsigned index, OdGePoint2d& center, double& radius, double& startAngle,
                               double& endAngle) const {
  // segType rejects bad indexes and coincident ends, so bulgeArc only ever gets a real arc from
  // this vertex to the next, with wrap-around.
  if (segType(index) != kArc) return false;
  const unsigned next = (index + 1) % numVerts();
  oddb::bulgeArc(m_points[index], m_points[next], getBulgeAt(index), center, radius, startAngle, endAngle);
  return true;
}

void OdDbPolyline::addVertexAt(unsigned index, const OdGePoint2d& point, double bulge, double startWidth,
                               double endWidth) {
  // The index may equal the size, which appends at the end.
  if (index > m_points.size()) throw OdError_InvalidIndex();
  // Bulges and widths are kept only once some vertex needs them.
  const bool keepBulges = bulge != 0.0 || !m_bulges.isEmpty();
  // Filling zeros for the existing vertices before insertAt keeps the arrays aligned. Adding the
  // first bulge to a 3-vertex polyline gives 3 zeros, then 4 entries.
  if (keepBulges && m_bulges.isEmpty()) m_bulges.resize(m_points.size(), 0.0);
  const bool ownWidths = startWidth >= 0.0 || endWidth >= 0.0;
  const bool keepWidths = ownWidths || !m_widths.isEmpty();
  if (keepWidths && m_widths.isEmpty()) m_widths.resize(m_points.size(), Widths{-1.0, -1.0});
  m_points.insertAt(index, point);
  if (keepBulges) m_bulges.insertAt(index, bulge);
  if (keepWidths) {
    // When only one width is given, the other is clamped to 0, so start 2 and end -1 store {2, 0}.
    // When neither is given, the -1 marker defers to the constant width.
    const Widths widths = ownWidths ? Widths{std::max(startWidth, 0.0), std::max(endWidth, 0.0)} : Widths{-1.0, -1.0};
    m_widths.insertAt(index, widths);
  }
}

void OdDbPolyline::removeVertexAt(unsigned index) {
  checkIndex(index);
  m_points.removeAt(index);
  if (!m_bulges.isEmpty()) m_bulges.removeAt(index);
  if (!m_widths.isEmpty()) m_widths.removeAt(index);
}

void OdDbPolyline::setPointAt(unsigned index, const OdGePoint2d& point) {
  checkIndex(index);
  m_points[index] = point;
}

void OdDbPolyline::setBulgeAt(unsigned index, double bulge) {
  checkIndex(index);
  if (m_bulges.isEmpty()) {
    // A zero bulge on a polyline without bulges needs no array.
    if (bulge == 0.0) return;
    m_bulges.resize(m_points.size(), 0.0);
  }
  m_bulges[index] = bulge;
}

void OdDbPolyline::setWidthsAt(unsigned index, double startWidth, double endWidth) {
  checkIndex(index);
  if (m_widths.isEmpty()) m_widths.resize(m_points.size(), Widths{-1.0, -1.0});
  // Values are stored as given, so a negative start here also makes the vertex use the constant
  // width.
  m_widths[index] = Widths{startWidth, endWidth};
}

void OdDbPolyline::reserveVertices(unsigned count) { m_points.reserve(count); }

void OdDbPolyline::setConstantWidth(double width) {
  // Clearing the per-vertex widths makes every vertex use the new width.
  m_constantWidth = width;
  m_widths.clear();
}

bool OdDbPolyline::hasWidth() const {
  if (m_constantWidth != 0.0) return true;
  return std::any_of(m_widths.begin(), m_widths.end(),
                     [](const Widths& w) { return w.start > 0.0 || w.end > 0.0; });
}

bool OdDbPolyline::hasBulges() const {
  return std::any_of(m_bulges.begin(), m_bulges.end(), [](double bulge) { return bulge != 0.0; });
}

OdResult OdDbPolyline::transformBy(const OdGeMatrix3d& transform) {
  // Bulges describe circular arcs, and only a conformal transform keeps them circular. Any other
  // transform is refused, and nothing changes.
  if (hasBulges() && !oddb::isConformal(transform)) return eNotImplemented;
  const OdGeVector3d newNormal = oddb::transformedNormal(transform, m_normal);
  OdArray<OdGePoint2d> moved;
  moved.reserve(m_points.size());
  double elevation = m_elevation;
  // Each vertex goes to world space with the old normal and elevation, is transformed, then
  // returns to the new normal's OCS. The members are replaced only after the loop, because
  // getPointAt still needs the old values.
  for (unsigned i = 0; i < m_points.size(); ++i) {
    OdGePoint3d world;
    getPointAt(i, world);
    world.transformBy(transform);
    const OdGePoint3d ocs = odDbWcsToOcs(world, newNormal);
    // All vertices share one elevation, taken from the first vertex's new OCS z.
    if (i == 0) elevation = ocs.z;
    moved.append(OdGePoint2d(ocs.x, ocs.y));
  }
  // With no vertices, the elevation is found by moving the plane's origin at the old elevation
  // instead.
  if (m_points.isEmpty()) elevation = odDbWcsToOcs(transform * odDbOcsToWcs(OdGePoint3d(0, 0, m_elevation), m_normal), newNormal).z;
  if (oddb::isConformal(transform)) {
    // Widths are lengths, so they grow by the transform's uniform scale. The -1 markers stay
    // negative and keep deferring to the constant width.
    const double scale = oddb::conformalScale(transform);
    m_constantWidth *= scale;
    for (Widths& w : m_widths) {
      if (w.start >= 0.0) w.start *= scale;
      if (w.end >= 0.0) w.end *= scale;
    }
  }
  m_points = moved;
  m_elevation = elevation;
  m_normal = newNormal;
  return eOk;
}

bool OdDbPolyline::addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box, OdDbExtentsContext&) const {
  const unsigned count = numVerts();
  if (count == 0) return false;
  // Maps plane coordinates straight into the box's space, so each segment can be measured in its
  // plane.
  const OdGeMatrix3d planeToBox = transform * OdGeMatrix3d::planeToWorld(m_normal);
  if (count == 1) {
    box.addPoint(planeToBox * OdGePoint3d(m_points[0].x, m_points[0].y, m_elevation));
    return true;
  }
  // Four vertices give 3 segments when open and 4 when closed, with the last one running back to
  // vertex 0. Each segment is added with its bulge and widths, so wide or curved segments enlarge
  // the box.
  const unsigned segments = m_closed ? count : count - 1;
  for (unsigned i = 0; i < segments; ++i) {
    double startWidth = 0.0, endWidth = 0.0;
    getWidthsAt(i, startWidth, endWidth);
    oddb::addWideOcsSegment(planeToBox, m_points[i], m_points[(i + 1) % count], getBulgeAt(i), startWidth, endWidth,
                            m_elevation, box);
  }
  return true;
}

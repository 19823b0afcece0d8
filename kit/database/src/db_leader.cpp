/*
 * Implements the leader entity as a vertex list with arrow settings. transformBy maps the vertices
 * and the normal. explode turns the leader into a spline or lines plus an arrowhead, and those
 * parts also supply its extents.
 */
#include "db_leader.h"

#include "db_exploded_parts.h"
#include "db_geometry_utils.h"
#include "od_error.h"

ODDB_DEFINE_MEMBERS(OdDbLeader, OdDbCurve)

OdGePoint3d OdDbLeader::vertexAt(int index) const {
  // Negative indices throw OdError_InvalidIndex before the unsigned cast.
  if (index < 0) throw OdError_InvalidIndex();
  return m_vertices[static_cast<unsigned>(index)];
}

bool OdDbLeader::appendVertex(const OdGePoint3d& point) {
  m_vertices.append(point);
  return true;
}

OdResult OdDbLeader::transformBy(const OdGeMatrix3d& transform) {
  for (OdGePoint3d& point : m_vertices) point.transformBy(transform);
  m_normal = oddb::transformedNormal(transform, m_normal);
  // Arrow size scales only under conformal maps; any other matrix leaves it unchanged.
  if (oddb::isConformal(transform)) m_arrowSize *= oddb::conformalScale(transform);
  return eOk;
}

OdResult OdDbLeader::explode(OdRxObjectPtrArray& entitySet) const {
  const unsigned count = m_vertices.size();
  if (count == 0) return eOk;
  // Two points give a line rather than a spline; the end tangents come from the first and last
  // segments.
  if (m_splined && count > 2) {
    auto spline = OdDbSpline::createObject();
    spline->setPropertiesFrom(this);
    spline->setFitData(m_vertices, 3, 0.0, m_vertices[1] - m_vertices[0],
                       m_vertices[count - 1] - m_vertices[count - 2]);
    oddb::appendPart(entitySet, spline);
  } else {
    for (unsigned i = 0; i + 1 < count; ++i) oddb::appendLine(*this, m_vertices[i], m_vertices[i + 1], entitySet);
  }
  if (m_hasArrowHead && count >= 2) {
    const OdGeVector3d first = m_vertices[0] - m_vertices[1];
    // The arrowhead is drawn only when the first segment is at least one arrow size long, e.g. a
    // segment of 2 with arrow size 2.5 gets none.
    if (first.length() >= m_arrowSize) {
      oddb::appendArrowhead(*this, m_vertices[0], first, m_arrowSize, m_arrowBlock, m_normal, entitySet);
    }
  }
  return eOk;
}

bool OdDbLeader::addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box, OdDbExtentsContext& context) const {
  // Extents come from the exploded parts, so they always match what explode produces.
  return addExplodedExtents(transform, box, context);
}

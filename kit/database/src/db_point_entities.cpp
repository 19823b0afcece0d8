/*
 * Stores point, solid, trace and 3D face geometry, moves it under a matrix and adds it to an
 * extents box. A point keeps a position, a normal and a rotation measured in the plane of that
 * normal. Solids and traces share four corners and a normal through OdDbFourCornerEntity. A face
 * keeps four corners and a bit mask of hidden edges, but no normal. Corner and edge numbers go
 * through cornerIndex, which throws for anything outside 0 to 3 before the arrays are touched.
 */
#include "db_point_entities.h"

#include <cmath>

#include "db_geometry_utils.h"
#include "db_ocs.h"
#include "od_error.h"

ODDB_DEFINE_MEMBERS(OdDbPoint, OdDbEntity)
ODRX_DEFINE_MEMBERS(OdDbFourCornerEntity, OdDbEntity, nullptr)
ODDB_DEFINE_MEMBERS(OdDbSolid, OdDbFourCornerEntity)
ODDB_DEFINE_MEMBERS(OdDbTrace, OdDbFourCornerEntity)
ODDB_DEFINE_MEMBERS(OdDbFace, OdDbEntity)

namespace {
// Turns a corner or edge number into an array index, and throws OdError_InvalidIndex for anything
// other than 0, 1, 2 or 3.
unsigned cornerIndex(int index) {
  if (index < 0 || index > 3) throw OdError_InvalidIndex();
  return static_cast<unsigned>(index);
}
}  // namespace

// The x axis is the OCS direction at the negated rotation, so a rotation of 0 gives the normal's
// own OCS x axis. A non-finite rotation counts as 0, and a degenerate normal counts as the Z axis.
void OdDbPoint::figureAxes(OdGeVector3d& xAxis, OdGeVector3d& yAxis) const {
  const OdGeVector3d normal = oddb::unitOr(m_normal, OdGeVector3d::kZAxis);
  const double angle = std::isfinite(m_ecsRotation) ? -m_ecsRotation : 0.0;
  xAxis = odDbOcsAngleToWcsDirection(angle, normal);
  yAxis = normal.crossProduct(xAxis);
}

OdResult OdDbPoint::transformBy(const OdGeMatrix3d& transform) {
  OdGeVector3d xAxis, yAxis;
  // The axis is taken before the normal changes, so it belongs to the old plane. After the
  // transform, its angle is measured again in the new normal's plane.
  figureAxes(xAxis, yAxis);
  xAxis.transformBy(transform);
  m_position.transformBy(transform);
  m_normal = oddb::transformedNormal(transform, m_normal);
  // A transform that flattens the figure's axis leaves its angle as it was.
  if (xAxis.length() > 1e-12) m_ecsRotation = -oddb::ocsAngle(xAxis, oddb::unitOr(m_normal, OdGeVector3d::kZAxis));
  return eOk;
}

bool OdDbPoint::addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box, OdDbExtentsContext&) const {
  box.addPoint(transform * m_position);
  return true;
}

void OdDbFourCornerEntity::getPointAt(int index, OdGePoint3d& point) const { point = m_points[cornerIndex(index)]; }

void OdDbFourCornerEntity::setPointAt(int index, const OdGePoint3d& point) { m_points[cornerIndex(index)] = point; }

OdResult OdDbFourCornerEntity::transformBy(const OdGeMatrix3d& transform) {
  for (OdGePoint3d& point : m_points) point.transformBy(transform);
  m_normal = oddb::transformedNormal(transform, m_normal);
  return eOk;
}

bool OdDbFourCornerEntity::addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box,
                                        OdDbExtentsContext&) const {
  for (const OdGePoint3d& point : m_points) box.addPoint(transform * point);
  return true;
}

void OdDbFace::getVertexAt(int index, OdGePoint3d& point) const { point = m_points[cornerIndex(index)]; }

void OdDbFace::setVertexAt(int index, const OdGePoint3d& point) { m_points[cornerIndex(index)] = point; }

// A set bit i in m_invisibleEdges means edge i is hidden. For index 2 the mask is 0b100.
bool OdDbFace::isEdgeVisibleAt(int index) const { return (m_invisibleEdges & (1u << cornerIndex(index))) == 0; }

void OdDbFace::makeEdgeVisibleAt(int index) {
  m_invisibleEdges = static_cast<OdUInt8>(m_invisibleEdges & ~(1u << cornerIndex(index)));
}

void OdDbFace::makeEdgeInvisibleAt(int index) {
  m_invisibleEdges = static_cast<OdUInt8>(m_invisibleEdges | (1u << cornerIndex(index)));
}

// Only the corners move, because a face has no normal to update.
OdResult OdDbFace::transformBy(const OdGeMatrix3d& transform) {
  for (OdGePoint3d& point : m_points) point.transformBy(transform);
  return eOk;
}

bool OdDbFace::addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box, OdDbExtentsContext&) const {
  for (const OdGePoint3d& point : m_points) box.addPoint(transform * point);
  return true;
}

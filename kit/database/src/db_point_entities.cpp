#include "db_point_entities.h"

#include "db_geometry_utils.h"
#include "od_error.h"

ODDB_DEFINE_MEMBERS(OdDbPoint, OdDbEntity)
ODRX_DEFINE_MEMBERS(OdDbFourCornerEntity, OdDbEntity, nullptr)
ODDB_DEFINE_MEMBERS(OdDbSolid, OdDbFourCornerEntity)
ODDB_DEFINE_MEMBERS(OdDbTrace, OdDbFourCornerEntity)
ODDB_DEFINE_MEMBERS(OdDbFace, OdDbEntity)

namespace {
unsigned cornerIndex(int index) {
  if (index < 0 || index > 3) throw OdError_InvalidIndex();
  return static_cast<unsigned>(index);
}
}  // namespace

OdResult OdDbPoint::transformBy(const OdGeMatrix3d& transform) {
  m_position.transformBy(transform);
  m_normal = oddb::transformedNormal(transform, m_normal);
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

bool OdDbFace::isEdgeVisibleAt(int index) const { return (m_invisibleEdges & (1u << cornerIndex(index))) == 0; }

void OdDbFace::makeEdgeVisibleAt(int index) {
  m_invisibleEdges = static_cast<OdUInt8>(m_invisibleEdges & ~(1u << cornerIndex(index)));
}

void OdDbFace::makeEdgeInvisibleAt(int index) {
  m_invisibleEdges = static_cast<OdUInt8>(m_invisibleEdges | (1u << cornerIndex(index)));
}

OdResult OdDbFace::transformBy(const OdGeMatrix3d& transform) {
  for (OdGePoint3d& point : m_points) point.transformBy(transform);
  return eOk;
}

bool OdDbFace::addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box, OdDbExtentsContext&) const {
  for (const OdGePoint3d& point : m_points) box.addPoint(transform * point);
  return true;
}

#include "db_proxy_entity.h"

ODDB_DEFINE_MEMBERS(OdDbProxyEntity, OdDbEntity)

OdResult OdDbProxyEntity::transformBy(const OdGeMatrix3d& transform) {
  for (OdGePoint3d& point : m_points) point.transformBy(transform);
  m_graphicsTransform = transform * m_graphicsTransform;
  return eOk;
}

bool OdDbProxyEntity::addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box, OdDbExtentsContext&) const {
  for (const OdGePoint3d& point : m_points) box.addPoint(transform * point);
  return !m_points.isEmpty();
}

/*
 * Keeps a proxy entity's points and stored graphics, moves both under transforms, and explodes or
 * measures the graphics.
 */
#include "db_proxy_entity.h"

#include "db_proxy_graphics.h"

ODDB_DEFINE_MEMBERS(OdDbProxyEntity, OdDbEntity)

OdResult OdDbProxyEntity::transformBy(const OdGeMatrix3d& transform) {
  for (OdGePoint3d& point : m_points) point.transformBy(transform);
  // Premultiplying accumulates every transform so far, and explode passes the result as the
  // graphics' placement.
  m_graphicsTransform = transform * m_graphicsTransform;
  return eOk;
}

OdResult OdDbProxyEntity::explode(OdRxObjectPtrArray& entitySet) const {
  if (m_graphics.isEmpty()) return eNotImplemented;
  oddb::explodeProxyGraphics(m_graphics, *this, m_graphicsTransform, entitySet);
  return eOk;
}

bool OdDbProxyEntity::addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box, OdDbExtentsContext& context) const {
  // The stored points are the fallback when there are no graphics or their extents are not added.
  // The result is false only if there are no points either.
  if (!m_graphics.isEmpty() && addExplodedExtents(transform, box, context)) return true;
  for (const OdGePoint3d& point : m_points) box.addPoint(transform * point);
  return !m_points.isEmpty();
}

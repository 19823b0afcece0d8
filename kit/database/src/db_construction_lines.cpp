/*
 * Rays and xlines share a base point and a unit direction. transformBy moves the point and
 * normalises the transformed direction. Extents take only the base point, since there is no end
 * point to add.
 */
#include "db_construction_lines.h"

ODRX_DEFINE_MEMBERS(OdDbConstructionLine, OdDbEntity, nullptr)
ODDB_DEFINE_MEMBERS(OdDbRay, OdDbConstructionLine)
ODDB_DEFINE_MEMBERS(OdDbXline, OdDbConstructionLine)

void OdDbConstructionLine::setUnitDir(const OdGeVector3d& direction) {
  const double length = direction.length();
  // A zero direction is stored as given, avoiding a division by zero.
  m_direction = length > 0.0 ? direction / length : direction;
}

OdResult OdDbConstructionLine::transformBy(const OdGeMatrix3d& transform) {
  m_basePoint.transformBy(transform);
  setUnitDir(transform * m_direction);
  return eOk;
}

bool OdDbConstructionLine::addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box, OdDbExtentsContext&) const {
  box.addPoint(transform * m_basePoint);
  return true;
}

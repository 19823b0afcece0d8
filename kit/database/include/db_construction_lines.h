#pragma once
// Construction lines: a ray (from its base point along its direction, without end) and an xline
// (through its base point both ways, without ends). Both are drawn clipped to what the page shows;
// their extents are their base point only.
#include "db_entity.h"
#include "ge_point3d.h"
#include "ge_vector3d.h"

class OdDbConstructionLine : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbConstructionLine);

 public:
  const OdGePoint3d& basePoint() const { return m_basePoint; }
  void setBasePoint(const OdGePoint3d& point) { m_basePoint = point; }
  // A unit vector (a zero vector is kept as given: nothing is drawn).
  const OdGeVector3d& unitDir() const { return m_direction; }
  void setUnitDir(const OdGeVector3d& direction);

  OdResult transformBy(const OdGeMatrix3d& transform) override;
  bool addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box,
                    OdDbExtentsContext& context) const override;

 private:
  OdGePoint3d m_basePoint;
  OdGeVector3d m_direction = OdGeVector3d::kXAxis;
};

class OdDbRay : public OdDbConstructionLine {
  ODDB_DECLARE_MEMBERS(OdDbRay);
};

class OdDbXline : public OdDbConstructionLine {
  ODDB_DECLARE_MEMBERS(OdDbXline);
};

using OdDbRayPtr = OdSmartPtr<OdDbRay>;
using OdDbXlinePtr = OdSmartPtr<OdDbXline>;

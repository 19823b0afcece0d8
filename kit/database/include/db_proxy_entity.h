#pragma once
// An entity of a type that is kept but not drawn (a type the reader does not model, such as a
// mesh or an image). It keeps the file's type name and the points it met, so that extents still
// see it.
#include "db_entity.h"
#include "ge_point3d.h"

class OdDbProxyEntity : public OdDbEntity {
  ODDB_DECLARE_MEMBERS(OdDbProxyEntity);

 public:
  OdDbProxyEntity() = default;

  // The type name in the file (for example "MESH").
  const OdString& originalDxfName() const { return m_dxfName; }
  void setOriginalDxfName(const OdString& name) { m_dxfName = name; }
  const OdArray<OdGePoint3d>& keptPoints() const { return m_points; }
  void addKeptPoint(const OdGePoint3d& point) { m_points.append(point); }
  void clearKeptPoints() { m_points.clear(); }

  OdResult transformBy(const OdGeMatrix3d& transform) override;
  // The kept points; nothing when there are none.
  bool addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box,
                    OdDbExtentsContext& context) const override;

 private:
  OdString m_dxfName;
  OdArray<OdGePoint3d> m_points;
};
using OdDbProxyEntityPtr = OdSmartPtr<OdDbProxyEntity>;

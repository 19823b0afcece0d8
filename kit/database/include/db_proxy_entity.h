#pragma once
// An entity of a type the reader does not model (a custom object's entity, an image...). It keeps
// the file's type name, the points it met and, when the file stores them, its proxy graphics: the
// drawing its application left for programs without it. With graphics it is drawn and measured
// through what they explode into; without, only its kept points count for the extents.
#include "db_entity.h"
#include "ge_matrix3d.h"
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

  // The proxy graphics as stored (the whole stream: total size, chunk count, then the chunks, as
  // DXF groups 310 after group 92 and the DWG entity's graphics give them); empty when none.
  const OdBinaryData& graphicsData() const { return m_graphics; }
  void setGraphicsData(const OdBinaryData& graphics) { m_graphics = graphics; }
  // Where the graphics' coordinates are placed: the transforms given to transformBy since.
  const OdGeMatrix3d& graphicsTransform() const { return m_graphicsTransform; }

  OdResult transformBy(const OdGeMatrix3d& transform) override;
  // What the proxy graphics draw (see explodeProxyGraphics); eNotImplemented without graphics.
  // Damaged graphics give what came before the damage.
  OdResult explode(OdRxObjectPtrArray& entitySet) const override;
  // With graphics that draw something, their parts; else the kept points (nothing when none).
  bool addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box,
                    OdDbExtentsContext& context) const override;

 private:
  OdString m_dxfName;
  OdArray<OdGePoint3d> m_points;
  OdBinaryData m_graphics;
  OdGeMatrix3d m_graphicsTransform;
};
using OdDbProxyEntityPtr = OdSmartPtr<OdDbProxyEntity>;

#pragma once
// Dimensions. They are drawn through their block of graphics (an anonymous block record made by
// the program that wrote the drawing); the measurement data are kept for reference only.
#include "db_entity.h"
#include "ge_matrix3d.h"
#include "ge_point3d.h"
#include "ge_vector3d.h"

class OdDbDimension : public OdDbEntity {
  ODDB_DECLARE_MEMBERS(OdDbDimension);

 public:
  // Kinds of dimension (group 70, low bits).
  enum Kind { kRotated = 0, kAligned = 1, kAngular = 2, kDiameter = 3, kRadius = 4,
              kAngular3Point = 5, kOrdinate = 6 };

  OdDbDimension() = default;

  // The block record holding the graphics; null when the dimension has none.
  OdDbObjectId dimBlockId() const { return m_dimBlock; }
  void setDimBlockId(OdDbObjectId blockId) { m_dimBlock = blockId; }
  // Where the block's origin is placed (world; the origin by default).
  const OdGePoint3d& dimBlockPosition() const { return m_dimBlockPosition; }
  void setDimBlockPosition(const OdGePoint3d& position) { m_dimBlockPosition = position; }
  // Block coordinates to world: a translation by dimBlockPosition().
  OdGeMatrix3d dimBlockTransform() const;

  Kind kind() const { return m_kind; }
  void setKind(Kind kind) { m_kind = kind; }
  OdDbObjectId dimensionStyle() const { return m_dimStyle; }
  void setDimensionStyle(OdDbObjectId styleId) { m_dimStyle = styleId; }
  const OdGePoint3d& textPosition() const { return m_textPosition; }
  void setTextPosition(const OdGePoint3d& position) { m_textPosition = position; }
  // The text override ("" = the measurement, "<>" stands for it).
  const OdString& dimensionText() const { return m_text; }
  void setDimensionText(const OdString& text) { m_text = text; }
  double measurement() const { return m_measurement; }
  void setMeasurement(double value) { m_measurement = value; }
  const OdGeVector3d& normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal) { m_normal = normal; }

  OdResult transformBy(const OdGeMatrix3d& transform) override;
  // The block's entities through dimBlockTransform() (nothing when there is no block).
  bool addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box,
                    OdDbExtentsContext& context) const override;

 private:
  OdDbObjectId m_dimBlock;
  OdDbObjectId m_dimStyle;
  OdGePoint3d m_dimBlockPosition;
  OdGePoint3d m_textPosition;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  OdString m_text;
  double m_measurement = 0.0;
  Kind m_kind = kRotated;
};
using OdDbDimensionPtr = OdSmartPtr<OdDbDimension>;

// Dimensions of their own record type, drawn through their blocks like the others: the length of
// an arc, and a large radius with a jogged line.
class OdDbArcDimension : public OdDbDimension {
  ODDB_DECLARE_MEMBERS(OdDbArcDimension);
};

class OdDbRadialDimensionLarge : public OdDbDimension {
  ODDB_DECLARE_MEMBERS(OdDbRadialDimensionLarge);
};

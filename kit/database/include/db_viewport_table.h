#pragma once
// Model-space view records: the viewport table ("*ACTIVE" is the current model view).
#include "db_symbol_table.h"
#include "ge_point2d.h"
#include "ge_point3d.h"
#include "ge_vector3d.h"

// A view: looking from target + viewDirection towards target; centerPoint in the view's DCS
// (see OdDbViewport), height and width of the shown area, twist about the view direction.
class OdDbAbstractViewTableRecord : public OdDbSymbolTableRecord {
  ODRX_DECLARE_MEMBERS(OdDbAbstractViewTableRecord);

 public:
  const OdGeVector3d& viewDirection() const { return m_viewDirection; }
  void setViewDirection(const OdGeVector3d& direction) { m_viewDirection = direction; }
  const OdGePoint3d& target() const { return m_target; }
  void setTarget(const OdGePoint3d& target) { m_target = target; }
  const OdGePoint2d& centerPoint() const { return m_centerPoint; }
  void setCenterPoint(const OdGePoint2d& center) { m_centerPoint = center; }
  double height() const { return m_height; }
  void setHeight(double height) { m_height = height; }
  double width() const { return m_width; }
  void setWidth(double width) { m_width = width; }
  double viewTwist() const { return m_twist; }
  void setViewTwist(double angle) { m_twist = angle; }
  double lensLength() const { return m_lensLength; }
  void setLensLength(double length) { m_lensLength = length; }

 private:
  OdGeVector3d m_viewDirection = OdGeVector3d::kZAxis;
  OdGePoint3d m_target;
  OdGePoint2d m_centerPoint;
  double m_height = 1.0;
  double m_width = 1.0;
  double m_twist = 0.0;
  double m_lensLength = 50.0;
};

class OdDbViewportTableRecord : public OdDbAbstractViewTableRecord {
  ODDB_DECLARE_MEMBERS(OdDbViewportTableRecord);

 public:
  // Where the tile lies on the screen, in fractions (0,0)-(1,1).
  const OdGePoint2d& lowerLeftCorner() const { return m_lowerLeft; }
  const OdGePoint2d& upperRightCorner() const { return m_upperRight; }
  void setLowerLeftCorner(const OdGePoint2d& point) { m_lowerLeft = point; }
  void setUpperRightCorner(const OdGePoint2d& point) { m_upperRight = point; }

 private:
  OdGePoint2d m_lowerLeft{0.0, 0.0};
  OdGePoint2d m_upperRight{1.0, 1.0};
};

class OdDbViewportTable : public OdDbSymbolTable {
  ODDB_DECLARE_MEMBERS(OdDbViewportTable);

 public:
  // The first record named "*ACTIVE" (ignoring case) that is not erased; null when none.
  OdDbObjectId getActiveViewportId() const;

 protected:
  bool acceptsRecord(const OdDbSymbolTableRecord* record) const override;
  bool allowsDuplicateNames() const override { return true; }
};

using OdDbAbstractViewTableRecordPtr = OdSmartPtr<OdDbAbstractViewTableRecord>;
using OdDbViewportTableRecordPtr = OdSmartPtr<OdDbViewportTableRecord>;
using OdDbViewportTablePtr = OdSmartPtr<OdDbViewportTable>;

#pragma once
// Point-defined entities: point, solid (filled triangle or quadrilateral), trace and 3D face.
// Points are world coordinates.
#include "db_entity.h"
#include "ge_point3d.h"
#include "ge_vector3d.h"

class OdDbPoint : public OdDbEntity {
  ODDB_DECLARE_MEMBERS(OdDbPoint);

 public:
  OdDbPoint() = default;
  const OdGePoint3d& position() const { return m_position; }
  void setPosition(const OdGePoint3d& position) { m_position = position; }
  const OdGeVector3d& normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal) { m_normal = normal; }
  double thickness() const { return m_thickness; }
  void setThickness(double thickness) { m_thickness = thickness; }
  // Angle of the X axis of the coordinate system the point was drawn in (group 50), radians:
  // the point's figure is turned that far clockwise from its plane's X axis.
  double ecsRotation() const { return m_ecsRotation; }
  void setEcsRotation(double angle) { m_ecsRotation = angle; }
  // The X and Y axes of the point's figure in world coordinates (unit length, in the point's
  // plane; a zero or non-finite normal counts as +Z, a non-finite angle as 0).
  void figureAxes(OdGeVector3d& xAxis, OdGeVector3d& yAxis) const;

  // Moves the position and turns the plane and the figure's angle with the transform.
  OdResult transformBy(const OdGeMatrix3d& transform) override;
  bool addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box,
                    OdDbExtentsContext& context) const override;

 private:
  OdGePoint3d m_position;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_thickness = 0.0;
  double m_ecsRotation = 0.0;
};

// Shared storage of the four-corner entities. Corner order as in the drawing file: a solid is
// filled as the triangles 0-1-2 and 1-3-2 (corners 2 and 3 are "crossed"); a triangle repeats
// corner 2 as corner 3.
class OdDbFourCornerEntity : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbFourCornerEntity);

 public:
  // index 0..3; other indexes raise OdError_InvalidIndex.
  void getPointAt(int index, OdGePoint3d& point) const;
  void setPointAt(int index, const OdGePoint3d& point);
  const OdGeVector3d& normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal) { m_normal = normal; }
  double thickness() const { return m_thickness; }
  void setThickness(double thickness) { m_thickness = thickness; }

  OdResult transformBy(const OdGeMatrix3d& transform) override;
  bool addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box,
                    OdDbExtentsContext& context) const override;

 private:
  OdGePoint3d m_points[4];
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_thickness = 0.0;
};

class OdDbSolid : public OdDbFourCornerEntity {
  ODDB_DECLARE_MEMBERS(OdDbSolid);
};

class OdDbTrace : public OdDbFourCornerEntity {
  ODDB_DECLARE_MEMBERS(OdDbTrace);
};

// A 3D face: four world corners (a triangle repeats a corner) and per-edge visibility.
class OdDbFace : public OdDbEntity {
  ODDB_DECLARE_MEMBERS(OdDbFace);

 public:
  OdDbFace() = default;
  // index 0..3; other indexes raise OdError_InvalidIndex.
  void getVertexAt(int index, OdGePoint3d& point) const;
  void setVertexAt(int index, const OdGePoint3d& point);
  bool isEdgeVisibleAt(int index) const;
  void makeEdgeVisibleAt(int index);
  void makeEdgeInvisibleAt(int index);

  OdResult transformBy(const OdGeMatrix3d& transform) override;
  bool addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box,
                    OdDbExtentsContext& context) const override;

 private:
  OdGePoint3d m_points[4];
  OdUInt8 m_invisibleEdges = 0;  // bit i: edge i hidden
};

using OdDbPointPtr = OdSmartPtr<OdDbPoint>;
using OdDbSolidPtr = OdSmartPtr<OdDbSolid>;
using OdDbTracePtr = OdSmartPtr<OdDbTrace>;
using OdDbFacePtr = OdSmartPtr<OdDbFace>;

#pragma once
// The clip boundary of a block reference (what CAD programs call an xclip). The boundary is a
// polygon in its own plane; two points stand for the rectangle they span. An inverted clip keeps
// what lies outside its inverted boundary; CAD programs also write it as a boundary of the
// visible region (an outer ring joined to the hole by a slit), which older readers follow.
#include "db_curves.h"
#include "db_object.h"
#include "ge_matrix3d.h"
#include "ge_point2d.h"
#include "ge_point3d.h"
#include "ge_vector3d.h"

class OdDbSpatialFilter : public OdDbObject {
  ODDB_DECLARE_MEMBERS(OdDbSpatialFilter);

 public:
  OdDbSpatialFilter() = default;

  // Boundary points in the boundary's plane (normal and origin).
  const OdArray<OdGePoint2d>& boundary() const { return m_boundary; }
  void setBoundary(const OdArray<OdGePoint2d>& points) { m_boundary = points; }
  const OdGeVector3d& normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal) { m_normal = normal; }
  const OdGePoint3d& origin() const { return m_origin; }
  void setOrigin(const OdGePoint3d& origin) { m_origin = origin; }
  // Clipping switched on (a switched-off filter draws the whole block).
  bool isEnabled() const { return m_enabled; }
  void setEnabled(bool enabled) { m_enabled = enabled; }
  // World to block coordinates as the reference stood when it was clipped.
  const OdGeMatrix3d& inverseBlockTransform() const { return m_inverseBlock; }
  void setInverseBlockTransform(const OdGeMatrix3d& transform) { m_inverseBlock = transform; }
  // The boundary's own transform, applied to the plane's points before inverseBlockTransform.
  const OdGeMatrix3d& clipBoundTransform() const { return m_clipBound; }
  void setClipBoundTransform(const OdGeMatrix3d& transform) { m_clipBound = transform; }

  // The region an inverted clip takes away (same plane and points as boundary()); empty for a
  // clip that keeps what lies inside boundary().
  const OdArray<OdGePoint2d>& invertedBoundary() const { return m_inverted; }
  void setInvertedBoundary(const OdArray<OdGePoint2d>& points) { m_inverted = points; }
  bool isInverted() const { return m_inverted.size() >= 2; }

  // The clip polygon in block coordinates (a two-point boundary as its four corners); empty
  // when the boundary has fewer than two points or any point is not finite.
  OdGePoint3dArray polygonInBlock() const { return toBlock(m_boundary); }
  // The same of the inverted boundary.
  OdGePoint3dArray invertedPolygonInBlock() const { return toBlock(m_inverted); }

 private:
  OdGePoint3dArray toBlock(const OdArray<OdGePoint2d>& points) const;

  OdArray<OdGePoint2d> m_boundary;
  OdArray<OdGePoint2d> m_inverted;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  OdGePoint3d m_origin;
  OdGeMatrix3d m_inverseBlock;
  OdGeMatrix3d m_clipBound;
  bool m_enabled = true;
};
using OdDbSpatialFilterPtr = OdSmartPtr<OdDbSpatialFilter>;

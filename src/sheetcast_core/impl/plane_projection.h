#pragma once
// The 2D frame of reference in which frames are searched: a drawing may lie in the XY, XZ or YZ
// plane, and points are projected onto the plane seen along a view direction. Nothing here keeps
// state or writes trace lines.

#include "db_database.h"
#include "ge_extents3d.h"
#include "ge_point2d.h"
#include "ge_point3d.h"
#include "ge_vector3d.h"

namespace sheetcast {
namespace impl {

// The world plane a drawing lies in, named by the two axes it spans.
enum class DrawingPlaneAxis : int {
  kXY = 0,  // seen along Z
  kXZ = 1,  // seen along Y
  kYZ = 2,  // seen along X
};

// Projection of world points onto the plane perpendicular to a view direction. The plane's axes
// form a right-handed frame (u x v = view direction) chosen by the arbitrary-axis rule, so the
// same direction always gives the same 2D coordinates. No scaling, no shift: the world origin
// maps to (0, 0).
class PlaneProjection2D {
 public:
  // Looking along Z: (x, y, z) maps to (x, y).
  PlaneProjection2D() = default;
  // Any length; a direction shorter than 1e-9, or one that is not finite, counts as (0, 0, 1).
  explicit PlaneProjection2D(const OdGeVector3d& viewDirection);

  // (point . u, point . v), in drawing units.
  OdGePoint2d Project(const OdGePoint3d& point) const;

  // Unit vectors: the view direction and the plane's two axes.
  const OdGeVector3d& viewDirection() const { return m_viewDir; }
  const OdGeVector3d& uAxis() const { return m_u; }
  const OdGeVector3d& vAxis() const { return m_v; }

 private:
  OdGeVector3d m_viewDir = OdGeVector3d::kZAxis;
  OdGeVector3d m_u = OdGeVector3d::kXAxis;
  OdGeVector3d m_v = OdGeVector3d::kYAxis;
};

// The plane of a drawing from the box of its geometry: kXZ when the box is flat in Y only, kYZ
// when flat in X only, kXY for everything else (flat in Z, flat in two directions, deep in all
// three, point-like, empty or inverted boxes). Flat means a spread below 0.1 % of the largest
// spread (at least 1e-6).
DrawingPlaneAxis DetectDrawingPlane(const OdGeExtents3d& extents);

// The unit view direction for searching a drawing in plane: the model-space active view's
// direction snapped to the nearest axis when it looks along the plane's normal (either side),
// else the plane's fixed direction ((0, 0, 1) for kXY, (0, -1, 0) for kXZ, (-1, 0, 0) for kYZ).
// A null database, a missing viewport table or active view record, and a view direction that is
// near zero or not finite give the fixed direction. Kit errors (an object of the wrong class)
// pass to the caller.
OdGeVector3d ResolveViewDirection(OdDbDatabasePtr pDb, DrawingPlaneAxis plane);

}  // namespace impl
}  // namespace sheetcast

/*
 * Builds the 2D frame for frame search. DetectDrawingPlane picks the world plane from the
 * geometry's box, and ResolveViewDirection picks a unit view direction for that plane from the
 * active model-space view or a fixed default. PlaneProjection2D turns that direction into two
 * plane axes by the arbitrary-axis rule and projects points onto them. Each helper reads only its
 * arguments and, for the view lookup, the database.
 */
#include "impl/plane_projection.h"

#include <algorithm>
#include <cmath>

#include "db_viewport_table.h"
#include "ge_tol.h"

namespace sheetcast {
namespace impl {

namespace {

const double kSmall = 0.015625;  // 1/64, the arbitrary-axis threshold
const double kShortestDirection = 1e-9;

bool IsFinite(const OdGeVector3d& vector) {
  return std::isfinite(vector.x) && std::isfinite(vector.y) && std::isfinite(vector.z);
}

// The first plane axis for the unit normal n (the arbitrary-axis rule of the drawing format).
OdGeVector3d ComputeArbAxis(const OdGeVector3d& normal) {
  // Near the Z axis the plane axis comes from Y × n, else from Z × n; in the second case Z × n is
  // sqrt(nx² + ny²) long, never below the threshold, so normalize always has a length to work
  // with.
  const bool nearZAxis = std::fabs(normal.x) < kSmall && std::fabs(normal.y) < kSmall;
  const OdGeVector3d reference = nearZAxis ? OdGeVector3d::kYAxis : OdGeVector3d::kZAxis;
  return reference.crossProduct(normal).normalize(OdGeContext::gTol);
}

// The signed coordinate axis nearest to direction; ties go to x, then y.
OdGeVector3d SnapToAxis(const OdGeVector3d& direction) {
  const double ax = std::fabs(direction.x);
  const double ay = std::fabs(direction.y);
  const double az = std::fabs(direction.z);
  // Comparisons use >=, so (1, 1, 0) snaps to x and (0, 1, 1) to y; signbit makes -0.0 count as
  // negative.
  if (ax >= ay && ax >= az) {
    return OdGeVector3d(std::signbit(direction.x) ? -1.0 : 1.0, 0.0, 0.0);
  }
  if (ay >= az) {
    return OdGeVector3d(0.0, std::signbit(direction.y) ? -1.0 : 1.0, 0.0);
  }
  return OdGeVector3d(0.0, 0.0, std::signbit(direction.z) ? -1.0 : 1.0);
}

OdGeVector3d DefaultViewDirection(DrawingPlaneAxis plane) {
  switch (plane) {
    case DrawingPlaneAxis::kXZ:
      return OdGeVector3d(0.0, -1.0, 0.0);
    case DrawingPlaneAxis::kYZ:
      return OdGeVector3d(-1.0, 0.0, 0.0);
    default:
      return OdGeVector3d::kZAxis;
  }
}

OdGeVector3d PlaneNormal(DrawingPlaneAxis plane) {
  switch (plane) {
    case DrawingPlaneAxis::kXZ:
      return OdGeVector3d::kYAxis;
    case DrawingPlaneAxis::kYZ:
      return OdGeVector3d::kXAxis;
    default:
      return OdGeVector3d::kZAxis;
  }
}

// The model-space active view's direction; the zero vector when the database has no viewport
// table or no active view record.
OdGeVector3d ActiveViewDirection(const OdDbDatabasePtr& pDb) {
  const OdDbObjectId tableId = pDb->getViewportTableId();
  if (tableId.isNull()) {
    return OdGeVector3d::kIdentity;
  }
  OdDbViewportTablePtr table = tableId.safeOpenObject(OdDb::kForRead, false);
  if (table.isNull()) {
    return OdGeVector3d::kIdentity;
  }
  const OdDbObjectId activeId = table->getActiveViewportId();
  if (activeId.isNull()) {
    return OdGeVector3d::kIdentity;
  }
  OdDbViewportTableRecordPtr active =
      activeId.safeOpenObject(OdDb::kForRead, false);
  if (active.isNull()) {
    return OdGeVector3d::kIdentity;
  }
  return active->viewDirection();
}

}  // namespace

PlaneProjection2D::PlaneProjection2D(const OdGeVector3d& viewDirection) : m_viewDir(viewDirection) {
  // The check runs before normalizing, so a zero or NaN direction never reaches normalize.
  if (!IsFinite(m_viewDir) || m_viewDir.length() < kShortestDirection) {
    m_viewDir = OdGeVector3d::kZAxis;
  }
  m_viewDir.normalize(OdGeContext::gTol);
  m_u = ComputeArbAxis(m_viewDir);
  // v = n × u makes u × v = n, since u and n are perpendicular unit vectors. Example: (0, 0, 1)
  // gives u = (1, 0, 0), v = (0, 1, 0); (0, -1, 0) gives u = (1, 0, 0), v = (0, 0, 1); (-1, 0, 0)
  // gives u = (0, -1, 0), v = (0, 0, 1), so (x, y, z) maps to (-y, z).
  m_v = m_viewDir.crossProduct(m_u).normalize(OdGeContext::gTol);
}

OdGePoint2d PlaneProjection2D::Project(const OdGePoint3d& point) const {
  const OdGeVector3d position = point.asVector();
  return OdGePoint2d(position.dotProduct(m_u), position.dotProduct(m_v));
}

DrawingPlaneAxis DetectDrawingPlane(const OdGeExtents3d& extents) {
  const double spreadX = extents.maxPoint().x - extents.minPoint().x;
  const double spreadY = extents.maxPoint().y - extents.minPoint().y;
  const double spreadZ = extents.maxPoint().z - extents.minPoint().z;
  const double maxSpread = std::max({spreadX, spreadY, spreadZ});
  // Written negated so that a NaN spread, and the negative spreads of an empty or inverted box,
  // also give kXY.
  if (!(maxSpread >= 1e-9)) {
    return DrawingPlaneAxis::kXY;
  }
  // Example: spreads (100, 0.05, 50) give tol = max(0.1, 1e-6) = 0.1; only Y is below it, so kXZ.
  const double tol = std::max(maxSpread * 0.001, 1e-6);
  if (spreadY < tol && spreadX >= tol && spreadZ >= tol) {
    return DrawingPlaneAxis::kXZ;
  }
  if (spreadX < tol && spreadY >= tol && spreadZ >= tol) {
    return DrawingPlaneAxis::kYZ;
  }
  return DrawingPlaneAxis::kXY;
}

OdGeVector3d ResolveViewDirection(OdDbDatabasePtr pDb, DrawingPlaneAxis plane) {
  const OdGeVector3d fallback = DefaultViewDirection(plane);
  if (pDb.isNull()) {
    return fallback;
  }
  const OdGeVector3d direction = ActiveViewDirection(pDb);
  if (!IsFinite(direction) || direction.length() < kShortestDirection) {
    return fallback;
  }
  const OdGeVector3d snapped = SnapToAxis(direction);
  // The snapped vector is a unit axis, so the dot product is ±1 when it is the plane's normal axis
  // and 0 otherwise. Example: a view (0.3, -0.9, 0.1) snaps to (0, -1, 0), which kXZ keeps, while
  // kXY falls back to (0, 0, 1).
  if (std::fabs(PlaneNormal(plane).dotProduct(snapped)) > 0.9) {
    return snapped;
  }
  return fallback;
}

}  // namespace impl
}  // namespace sheetcast

// The polyline strategy of rectangle detection.
#include <cmath>

#include "db_block_table.h"
#include "db_polyline.h"
#include "impl/RectDetector.h"
#include "impl/entity_visibility.h"
#include "impl/entity_walk.h"

namespace {

// Squared distance below which the last vertex of an open polyline meets its first (1e-4).
const double kMeetingDistanceSquared = 1e-8;

bool IsFinitePoint(const OdGePoint2d& point) { return std::isfinite(point.x) && std::isfinite(point.y); }

// The outline's points in the plane, closed (five points, the last one standing for the first);
// false when the polyline is not four-sided or its ends do not meet.
bool ClosedOutline(const OdDbPolyline& polyline, const sheetcast::impl::PlaneProjection2D& projection,
                   std::vector<OdGePoint2d>& points) {
  const unsigned numVerts = polyline.numVerts();
  const bool closed = polyline.isClosed();
  if (!((numVerts == 4 && closed) || (!closed && numVerts == 5))) {
    return false;
  }
  for (unsigned i = 0; i < numVerts; ++i) {
    OdGePoint3d pt3d;
    polyline.getPointAt(i, pt3d);
    points.push_back(projection.Project(pt3d));
    if (!IsFinitePoint(points.back())) {
      return false;
    }
  }
  if (closed) {
    points.push_back(points.front());
    return true;
  }
  const double dx = points[4].x - points[0].x;
  const double dy = points[4].y - points[0].y;
  return dx * dx + dy * dy <= kMeetingDistanceSquared;
}

// Every edge has length and runs horizontally or vertically (within 0.1 % of its length).
bool HasOrthogonalEdges(const std::vector<OdGePoint2d>& points) {
  for (std::size_t k = 0; k + 1 < points.size(); ++k) {
    const double dx = std::fabs(points[k + 1].x - points[k].x);
    const double dy = std::fabs(points[k + 1].y - points[k].y);
    const double lengthSquared = dx * dx + dy * dy;
    if (!(lengthSquared >= 1e-12)) {
      return false;
    }
    const double tol = std::max(std::sqrt(lengthSquared) * 0.001, 1e-6);
    if (dx > tol && dy > tol) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::vector<DetectedRect> PolylineRectDetectStrategy::Detect(
    OdDbDatabasePtr /*pDb*/, OdDbObjectId btrId, const std::string& layoutName, double minSize,
    const sheetcast::impl::PlaneProjection2D& projection) {
  std::vector<DetectedRect> frames;
  if (btrId.isNull()) {
    return frames;
  }
  OdDbBlockTableRecordPtr pBTR = btrId.safeOpenObject(OdDb::kForRead, false);
  if (pBTR.isNull()) {
    return frames;
  }
  std::vector<OdGePoint2d> pts;
  sheetcast::impl::EntityVisibility visibility;
  sheetcast::impl::ClassTest isPolyline(OdDbPolyline::desc());
  sheetcast::impl::ForEachVisibleEntity(*pBTR, visibility, [&](const OdDbEntity& entity) {
    if (!isPolyline(entity.isA())) {
      return;
    }
    pts.clear();
    if (!ClosedOutline(static_cast<const OdDbPolyline&>(entity), projection, pts) || !HasOrthogonalEdges(pts)) {
      return;
    }
    OdGeExtents2d ext2d;
    for (const OdGePoint2d& point : pts) {
      ext2d.addPoint(point);
    }
    const OdGePoint2d& low = ext2d.minPoint();
    const OdGePoint2d& high = ext2d.maxPoint();
    if (high.x - low.x >= minSize && high.y - low.y >= minSize) {
      frames.push_back(DetectedRect{ext2d, layoutName, projection.viewDirection()});
    }
  });
  return frames;
}

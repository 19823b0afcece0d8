#pragma once
// Finds the rectangular sheet frames drawn in one layout: four-sided polylines and rectangles
// assembled from horizontal and vertical segments, searched in the drawing's plane (see
// plane_projection.h), with duplicates and nested rectangles dropped, in page order (see
// frame_sort_utils.h). Nothing is logged and the drawing is only read; kit errors (an object of
// an unexpected class) pass to the caller.

#include <memory>
#include <string>
#include <vector>

#include "db_database.h"
#include "db_object_id.h"
#include "ge_extents2d.h"
#include "ge_vector3d.h"
#include "impl/plane_projection.h"

// One detected rectangle.
struct DetectedRect {
  // Bounds in the 2D plane of the projection used for the search, drawing units.
  OdGeExtents2d extents;
  // The layout name the detection was asked for (UTF-8), unchanged.
  std::string layoutName;
  // The projection's view direction: PlaneProjection2D(viewDirection) maps world points into the
  // plane of extents.
  OdGeVector3d viewDirection = OdGeVector3d::kZAxis;
};

// One way of finding rectangles among the entities of a block record.
class IRectDetectStrategy {
 public:
  virtual ~IRectDetectStrategy() = default;
  // The rectangles found among the entities of btrId (nothing when it does not open), each side
  // at least minSize long, in the plane of projection; each carries layoutName and the
  // projection's view direction. Invisible entities and entities on layers that are off or
  // frozen take no part.
  virtual std::vector<DetectedRect> Detect(OdDbDatabasePtr pDb, OdDbObjectId btrId,
                                           const std::string& layoutName, double minSize,
                                           const sheetcast::impl::PlaneProjection2D& projection) = 0;
};

// Four-sided polylines: closed with four vertices, or open with five whose last vertex meets the
// first (within 1e-4), every edge horizontal or vertical in the projected plane (within 0.1 % of
// its length). Reported with the box of the vertices, in the record's entity order; bulges are
// not looked at. References are not entered.
class PolylineRectDetectStrategy : public IRectDetectStrategy {
 public:
  ~PolylineRectDetectStrategy() override {}
  std::vector<DetectedRect> Detect(OdDbDatabasePtr pDb, OdDbObjectId btrId,
                                   const std::string& layoutName, double minSize,
                                   const sheetcast::impl::PlaneProjection2D& projection) override;
};

// Rectangles of separate straight segments (lines and the straight segments of polylines, also
// inside block references, at their place in the world): horizontal and vertical segments are
// joined where they continue one another (gaps up to 5 drawing units or 1 % of the length), and
// two equally long horizontal lines whose ends are joined by vertical lines make a rectangle.
// Sheets drawn edge to edge come out one rectangle each. Nested and overlapping rectangles are
// all reported. The descent into references ends at a block that is already on the path, at the
// kit's nesting bound, and once a budget of visited entities is spent.
class OrthoLineRectDetectStrategy : public IRectDetectStrategy {
 public:
  ~OrthoLineRectDetectStrategy() override {}
  std::vector<DetectedRect> Detect(OdDbDatabasePtr pDb, OdDbObjectId btrId,
                                   const std::string& layoutName, double minSize,
                                   const sheetcast::impl::PlaneProjection2D& projection) override;
};

class RectDetector {
 public:
  // A detector with the polyline strategy, then the line-segment strategy.
  RectDetector();
  ~RectDetector() = default;

  // Appends a strategy; a null pointer is ignored.
  void AddStrategy(std::shared_ptr<IRectDetectStrategy> strategy);

  // The rectangles of the layout (UTF-8 name; "Model" and "" mean model space, any other name is
  // looked up in the layout dictionary) with sides of at least minSize (a minSize that is not
  // positive, or not a number, means 0.1), in page order. Of two rectangles equal within 0.1 % of
  // the first one's size the earlier is kept, of two nested ones (within 1 % of the outer size,
  // at least 2.0 units) the outer one. Empty when pDb is null or the layout is not found.
  std::vector<DetectedRect> DetectRects(OdDbDatabasePtr pDb, const std::string& layoutName,
                                        double minSize);

 private:
  std::vector<std::shared_ptr<IRectDetectStrategy>> m_strategies;
};

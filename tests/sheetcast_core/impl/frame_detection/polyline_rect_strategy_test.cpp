/*
 * Exercises PolylineRectDetectStrategy on the model space of a FrameDrawing. The tests cover which
 * polylines count as axis-aligned rectangles, which entities are skipped, and how a projection
 * handles an outline outside XY. DetectPolylines runs the strategy with layout "Model" and turns
 * the results into Box values through BoxesOf, so each test compares plain boxes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "frame_drawing.h"
#include "impl/RectDetector.h"

namespace {

using Points = std::vector<OdGePoint2d>;

// The default projection keeps drawing x and y, so boxes come out in drawing coordinates unless a
// test passes another one.
std::vector<Box> DetectPolylines(const FrameDrawing& drawing, double minSize,
                                 const sheetcast::impl::PlaneProjection2D& projection =
                                     sheetcast::impl::PlaneProjection2D()) {
  // A new strategy per call, so no state carries between tests.
  PolylineRectDetectStrategy strategy;
  return BoxesOf(strategy.Detect(drawing.db(), drawing.db()->getModelSpaceId(), "Model", minSize, projection));
}

struct OutlineCase {
  const char* what;
  Points points;
  bool closed;
  double minSize;
  std::vector<Box> expected;
};

TEST(PolylineRectDetectStrategy, FourSidedOutlines) {
  const Points rectangle = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
  // An open outline counts only when a fifth vertex closes it: 5e-5 away passes, 2e-4 fails. The
  // edge from (0.04,50) to (0,0) drifts 0.04 over about 50, which is 0.08 % and under the limit;
  // with (1,50) the drift is 2 %. A height equal to minSize is kept.
  const std::vector<OutlineCase> cases = {
      {"closed, four vertices", rectangle, true, 0.1, {{0, 0, 100, 50}}},
      {"clockwise", {{0, 50}, {100, 50}, {100, 0}, {0, 0}}, true, 0.1, {{0, 0, 100, 50}}},
      {"open, last vertex 5e-5 from the first", {{0, 0}, {100, 0}, {100, 50}, {0, 50}, {5e-5, 0}},
       false, 0.1, {{0, 0, 100, 50}}},
      {"open, last vertex 2e-4 from the first", {{0, 0}, {100, 0}, {100, 50}, {0, 50}, {2e-4, 0}},
       false, 0.1, {}},
      {"open with four vertices", rectangle, false, 0.1, {}},
      {"closed with five vertices", {{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 25}}, true, 0.1, {}},
      {"slanted edge", {{0, 0}, {100, 0}, {100, 50}, {1, 50}}, true, 0.1, {}},
      {"edge within 0.1 % of its length counts as straight", {{0, 0}, {100, 0}, {100, 50}, {0.04, 50}},
       true, 0.1, {{0, 0, 100, 50}}},
      {"zero-length edge", {{0, 0}, {100, 0}, {100, 0}, {0, 50}}, true, 0.1, {}},
      {"degenerate outline back along an edge", {{0, 0}, {100, 0}, {100, 50}, {100, 0}}, true, 0.1,
       {{0, 0, 100, 50}}},
      {"height below minSize", {{0, 0}, {100, 0}, {100, 0.05}, {0, 0.05}}, true, 0.1, {}},
      {"height equal to minSize", {{0, 0}, {100, 0}, {100, 0.1}, {0, 0.1}}, true, 0.1, {{0, 0, 100, 0.1}}},
  };
  for (const OutlineCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh drawing per row, so only that row's polyline is seen.
    FrameDrawing drawing;
    FrameDrawing::addPolyline(drawing.modelSpace(), c.points, c.closed);
    EXPECT_EQ(DetectPolylines(drawing, c.minSize), c.expected);
  }
}

TEST(PolylineRectDetectStrategy, BulgesAreNotLookedAt) {
  FrameDrawing drawing;
  OdDbPolylinePtr rounded = FrameDrawing::addPolylineBox(drawing.modelSpace(), {0, 0, 100, 50});
  // Bulge 1.0 makes segment 1 a half circle, yet the box still comes from the four vertices alone.
  rounded->setBulgeAt(1, 1.0);
  EXPECT_EQ(DetectPolylines(drawing, 0.1), std::vector<Box>({{0, 0, 100, 50}}));
}

TEST(PolylineRectDetectStrategy, HiddenPolylinesAndReferencesAreSkipped) {
  FrameDrawing drawing;
  OdDbBlockTableRecordPtr model = drawing.modelSpace();
  // The layer named Off, the layer named Frozen, the invisible entity and the block reached only
  // through a reference all yield nothing; only the last box is found.
  FrameDrawing::addPolylineBox(model, {0, 0, 10, 10})->setLayer(drawing.addLayer(L"Off", true, false));
  FrameDrawing::addPolylineBox(model, {20, 0, 30, 10})->setLayer(drawing.addLayer(L"Frozen", false, true));
  FrameDrawing::addPolylineBox(model, {40, 0, 50, 10})->setVisibility(OdDb::kInvisible);
  OdDbBlockTableRecordPtr block = drawing.addBlock(L"Sheet");
  FrameDrawing::addPolylineBox(block, {0, 0, 10, 10});
  FrameDrawing::addReference(model, block, OdGePoint3d(100, 0, 0));
  FrameDrawing::addPolylineBox(model, {60, 0, 70, 10});
  EXPECT_EQ(DetectPolylines(drawing, 0.1), std::vector<Box>({{60, 0, 70, 10}}));
}

TEST(PolylineRectDetectStrategy, OutlineInTheXZPlaneThroughTheProjection) {
  FrameDrawing drawing;
  // A polyline whose plane is XZ: normal -Y.
  OdDbPolylinePtr polyline = FrameDrawing::addPolylineBox(drawing.modelSpace(), {0, 0, 100, 50});
  // The outline is set in the XZ plane; with the matching front projection its 100 by 50 size
  // survives, and only the sizes are checked, not the position.
  polyline->setNormal(OdGeVector3d(0, -1, 0));
  const sheetcast::impl::PlaneProjection2D front(OdGeVector3d(0, -1, 0));
  const std::vector<Box> found = DetectPolylines(drawing, 0.1, front);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NEAR(found[0].right - found[0].left, 100.0, 1e-9);
  EXPECT_NEAR(found[0].top - found[0].bottom, 50.0, 1e-9);
}

}  // namespace

/*
 * Tests RectDetector, which runs its strategies over a named layout, replaces an unusable minimum
 * size, and drops duplicate and nested rectangles. FixedRects is a stub strategy that hands over
 * fixed boxes, so filtering and argument passing can be checked without geometry. The later tests
 * use a default RectDetector on real drawings, checking layout lookup and frames drawn with lines
 * in the XZ and YZ planes.
 */
#include "impl/RectDetector.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "frame_drawing.h"

namespace {

// Reports fixed rectangles and remembers the minimum size it was asked for.
class FixedRects : public IRectDetectStrategy {
 public:
  explicit FixedRects(std::vector<Box> boxes) : m_boxes(std::move(boxes)) {}

  // Ignores the database and block; records minSize, and stamps each box with the layout name and
  // the projection's view direction it was given.
  std::vector<DetectedRect> Detect(OdDbDatabasePtr, OdDbObjectId, const std::string& layoutName,
                                   double minSize, const sheetcast::impl::PlaneProjection2D& projection) override {
    lastMinSize = minSize;
    std::vector<DetectedRect> rects;
    for (const Box& box : m_boxes) {
      rects.push_back(DetectedRect{OdGeExtents2d(OdGePoint2d(box.left, box.bottom), OdGePoint2d(box.right, box.top)),
                                   layoutName, projection.viewDirection()});
    }
    return rects;
  }

  // Stays 0 until Detect is called, so the min-size test shows the value the detector passed on.
  double lastMinSize = 0.0;

 private:
  std::vector<Box> m_boxes;
};

// The detector with one stub strategy, on layout "Model" with minSize 0.1; only the filtering is
// under test.
std::vector<Box> Filtered(const std::vector<Box>& boxes) {
  FrameDrawing drawing;
  RectDetector detector;
  detector.AddStrategy(std::make_shared<FixedRects>(boxes));
  return BoxesOf(detector.DetectRects(drawing.db(), "Model", 0.1));
}

struct FilterCase {
  const char* what;
  std::vector<Box> found;
  std::vector<Box> kept;
};

TEST(RectDetector, DuplicatesAndNestedRectanglesAreDropped) {
  // The 0.1 % tolerance of a 100-wide box is 0.1, so a 0.05 shift is a duplicate. The 2.0 floor
  // grows the first box to (-2,-2,102,52), which holds (1,1,101,51) but not (3,3,103,53).
  // Containment drops the small box whatever the list order, and boxes with infinite or NaN
  // coordinates are dropped.
  const std::vector<FilterCase> cases = {
      {"equal within 0.1 % of the first", {{0, 0, 100, 50}, {0.05, 0.05, 100.05, 50.05}}, {{0, 0, 100, 50}}},
      {"inside the first enlarged by the 2.0 floor", {{0, 0, 100, 50}, {1, 1, 101, 51}}, {{0, 0, 100, 50}}},
      {"beyond the floor", {{0, 0, 100, 50}, {3, 3, 103, 53}}, {{0, 0, 100, 50}, {3, 3, 103, 53}}},
      {"small one listed first goes, the large one stays",
       {{10, 10, 20, 20}, {0, 0, 100, 50}, {200, 0, 300, 50}}, {{0, 0, 100, 50}, {200, 0, 300, 50}}},
      {"large one absorbs later small ones", {{0, 0, 100, 50}, {10, 10, 20, 20}, {30, 10, 40, 20}},
       {{0, 0, 100, 50}}},
      {"coordinates that are not finite",
       {{0, 0, std::numeric_limits<double>::infinity(), 50}, {0, 0, std::numeric_limits<double>::quiet_NaN(), 50},
        {200, 0, 300, 50}},
       {{200, 0, 300, 50}}},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Filtered(c.found), c.kept);
  }
}

TEST(RectDetector, MinimumSizeThatIsNotPositiveMeansOneTenth) {
  const std::vector<std::pair<double, double>> cases = {
      {0.0, 0.1}, {-5.0, 0.1}, {std::numeric_limits<double>::quiet_NaN(), 0.1}, {0.05, 0.05}};
  for (const auto& c : cases) {
    FrameDrawing drawing;
    auto strategy = std::make_shared<FixedRects>(std::vector<Box>());
    RectDetector detector;
    detector.AddStrategy(strategy);
    // A null strategy in the list must not stop the run or change what the real strategy receives.
    detector.AddStrategy(nullptr);
    detector.DetectRects(drawing.db(), "Model", c.first);
    EXPECT_EQ(strategy->lastMinSize, c.second) << c.first;
  }
}

TEST(RectDetector, PolylineAndItsSegmentsGiveOneRectangle) {
  FrameDrawing drawing;
  FrameDrawing::addPolylineBox(drawing.modelSpace(), {0, 0, 100, 50});
  // A default detector has strategies of its own. The polyline and its four edges give one
  // rectangle, tagged with layout "Model" and view direction +Z.
  const std::vector<DetectedRect> rects = RectDetector().DetectRects(drawing.db(), "Model", 0.1);
  EXPECT_EQ(BoxesOf(rects), std::vector<Box>({{0, 0, 100, 50}}));
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].layoutName, "Model");
  EXPECT_EQ(rects[0].viewDirection, OdGeVector3d::kZAxis);
}

TEST(RectDetector, LayoutsByName) {
  FrameDrawing drawing;
  FrameDrawing::addPolylineBox(drawing.modelSpace(), {0, 0, 100, 50});
  // The paper layout's wide name holds a U+00DC; the narrow name used below is its UTF-8 form, and
  // it comes back in that form in layoutName.
  FrameDrawing::addPolylineBox(drawing.addPaperLayout(L"Blatt \u00dcbersicht"), {0, 0, 420, 297});
  RectDetector detector;
  EXPECT_EQ(BoxesOf(detector.DetectRects(drawing.db(), "Model", 0.1)), std::vector<Box>({{0, 0, 100, 50}}));
  // An empty layout name means model space; an unknown name or a null database gives an empty
  // list.
  EXPECT_EQ(BoxesOf(detector.DetectRects(drawing.db(), "", 0.1)), std::vector<Box>({{0, 0, 100, 50}}));
  const std::vector<DetectedRect> paper = detector.DetectRects(drawing.db(), "Blatt \xc3\x9c" "bersicht", 0.1);
  EXPECT_EQ(BoxesOf(paper), std::vector<Box>({{0, 0, 420, 297}}));
  ASSERT_EQ(paper.size(), 1u);
  EXPECT_EQ(paper[0].layoutName, "Blatt \xc3\x9c" "bersicht");
  EXPECT_TRUE(detector.DetectRects(drawing.db(), "Nowhere", 0.1).empty());
  EXPECT_TRUE(detector.DetectRects(OdDbDatabasePtr(), "Model", 0.1).empty());
}

TEST(RectDetector, FramesInTheXZAndYZPlanesThroughTheProjection) {
  struct PlaneCase {
    OdGeVector3d activeView;
    bool alongY;  // frames drawn in XZ (else in YZ)
    OdGeVector3d viewDirection;
    std::vector<Box> expected;
  };
  // The active view +Z lies off the Y normal, so the fixed -Y is used with u=+X, and boxes keep x.
  // Active view +Y gives u=-X, so x=0..100 maps to -100..0. For YZ, -X gives u=-Y, so y maps to
  // -y.
  const std::vector<PlaneCase> cases = {
      {{0, 0, 1}, true, {0, -1, 0}, {{0, 0, 100, 50}, {200, 0, 300, 50}}},
      {{0, 3, 0}, true, {0, 1, 0}, {{-300, 0, -200, 50}, {-100, 0, 0, 50}}},
      {{0, 0, 1}, false, {-1, 0, 0}, {{-300, 0, -200, 50}, {-100, 0, 0, 50}}},
  };
  for (const PlaneCase& c : cases) {
    FrameDrawing drawing;
    drawing.setActiveViewDirection(c.activeView);
    OdDbBlockTableRecordPtr model = drawing.modelSpace();
    for (double x : {0.0, 200.0}) {
      // Places point a along the frame's horizontal axis, shifted by x, at height z. The other
      // coordinate is held at 7, so the frame sits off the origin plane.
      const auto at = [&](double a, double z) {
        return c.alongY ? OdGePoint3d(x + a, 7, z) : OdGePoint3d(7, x + a, z);
      };
      FrameDrawing::addLine(model, at(0, 0), at(100, 0));
      FrameDrawing::addLine(model, at(100, 0), at(100, 50));
      FrameDrawing::addLine(model, at(100, 50), at(0, 50));
      FrameDrawing::addLine(model, at(0, 50), at(0, 0));
    }
    const std::vector<DetectedRect> rects = RectDetector().DetectRects(drawing.db(), "Model", 0.1);
    EXPECT_EQ(BoxesOf(rects), c.expected);
    for (const DetectedRect& rect : rects) {
      EXPECT_EQ(rect.viewDirection, c.viewDirection);
    }
  }
}

}  // namespace

/*
 * Tests OrthoLineRectDetectStrategy, which builds rectangles from horizontal and vertical
 * segments, and RectDetector::DetectRects, which filters duplicates and contained rectangles and
 * returns them in page order. DetectLines runs the strategy on model space with PlaneProjection2D;
 * DetectFrames goes through RectDetector. The tables fix the tolerances: a gap of 3 inside an edge
 * is joined but 6 is not, lengths of 100 and 100.1 pair but 100.3 do not, and a rise of 0.05 over
 * 100 counts as horizontal but 0.2 does not. Side lines must reach both edges, and sides shorter
 * than minSize are refused. Further tests cover polyline arcs, nested and rotated references,
 * hidden entities and sheets drawn edge to edge.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frame_drawing.h"
#include "impl/RectDetector.h"

namespace {

// A line from (x1, y1) to (x2, y2), drawn as its own entity.
struct Segment {
  double x1, y1, x2, y2;
};

// The default minSize of 0.1 matches the one DetectFrames uses.
std::vector<Box> DetectLines(const FrameDrawing& drawing, double minSize = 0.1) {
  OrthoLineRectDetectStrategy strategy;
  return BoxesOf(strategy.Detect(drawing.db(), drawing.db()->getModelSpaceId(), "Model", minSize,
                                 sheetcast::impl::PlaneProjection2D()));
}

// The rectangles after the detector's duplicate and containment filter, in page order.
std::vector<Box> DetectFrames(const FrameDrawing& drawing) {
  return BoxesOf(RectDetector().DetectRects(drawing.db(), "Model", 0.1));
}

struct SegmentCase {
  const char* what;
  std::vector<Segment> segments;
  std::vector<Box> expected;
};

TEST(OrthoLineRectDetectStrategy, RectanglesFromSegments) {
  // The 100.05 right edge is where the vertical side is drawn, between the two lengths 100 and
  // 100.1. The 0.025 bottom is the mean of the sloped line's ends, 0 and 0.05. In the three-line
  // case only neighbouring horizontals pair, so the 0 to 100 outline is not reported.
  const std::vector<SegmentCase> cases = {
      {"four lines", {{0, 0, 100, 0}, {100, 0, 100, 50}, {100, 50, 0, 50}, {0, 50, 0, 0}}, {{0, 0, 100, 50}}},
      {"drawn the other way", {{100, 0, 0, 0}, {100, 50, 100, 0}, {0, 50, 100, 50}, {0, 0, 0, 50}},
       {{0, 0, 100, 50}}},
      {"bottom in two pieces, gap 3",
       {{0, 0, 40, 0}, {43, 0, 100, 0}, {100, 0, 100, 50}, {100, 50, 0, 50}, {0, 50, 0, 0}}, {{0, 0, 100, 50}}},
      {"bottom in two pieces, gap 6",
       {{0, 0, 40, 0}, {46, 0, 100, 0}, {100, 0, 100, 50}, {100, 50, 0, 50}, {0, 50, 0, 0}}, {}},
      {"lengths 100 and 100.1 pair",
       {{0, 0, 100, 0}, {0, 50, 100.1, 50}, {0, 0, 0, 50}, {100.05, 0, 100.05, 50}}, {{0, 0, 100.05, 50}}},
      {"lengths 100 and 100.3 do not",
       {{0, 0, 100, 0}, {0, 50, 100.3, 50}, {0, 0, 0, 50}, {100.15, 0, 100.15, 50}}, {}},
      {"slope of 0.05 in 100 is horizontal, at the mean height",
       {{0, 0, 100, 0.05}, {100, 0, 100, 50}, {100, 50, 0, 50}, {0, 50, 0, 0}}, {{0, 0.025, 100, 50}}},
      {"slope of 0.2 in 100 is not", {{0, 0, 100, 0.2}, {100, 0, 100, 50}, {100, 50, 0, 50}, {0, 50, 0, 0}}, {}},
      {"sides from 2 to 50 do not close it", {{0, 0, 100, 0}, {0, 50, 100, 50}, {0, 2, 0, 50}, {100, 2, 100, 50}}, {}},
      {"sides from -10 to 60 do", {{0, 0, 100, 0}, {0, 50, 100, 50}, {0, -10, 0, 60}, {100, -10, 100, 60}},
       {{0, 0, 100, 50}}},
      {"sides shorter than minSize", {{0, 0, 100, 0}, {0, 0.05, 100, 0.05}, {0, 0, 0, 0.05}, {100, 0, 100, 0.05}},
       {}},
      {"three equal lines: two stacked sheets, not their union",
       {{0, 0, 100, 0}, {0, 50, 100, 50}, {0, 100, 100, 100}, {0, 0, 0, 100}, {100, 0, 100, 100}},
       {{0, 0, 100, 50}, {0, 50, 100, 100}}},
      {"only slanted segments", {{0, 0, 100, 50}, {100, 50, 0, 100}}, {}},
  };
  for (const SegmentCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh database, so segments from one row cannot close a rectangle in
    // another.
    FrameDrawing drawing;
    for (const Segment& s : c.segments) {
      FrameDrawing::addLine2d(drawing.modelSpace(), s.x1, s.y1, s.x2, s.y2);
    }
    EXPECT_EQ(DetectLines(drawing), c.expected);
  }
}

TEST(OrthoLineRectDetectStrategy, PolylineSegmentsCountArcSegmentsDoNot) {
  FrameDrawing drawing;
  FrameDrawing::addPolylineBox(drawing.modelSpace(), {0, 0, 100, 50});
  OdDbPolylinePtr arcSide = FrameDrawing::addPolylineBox(drawing.modelSpace(), {200, 0, 300, 50});
  // The bulge turns the segment starting at vertex 1, the right side at x 300, into an arc, so the
  // second box has only three straight sides and is not found.
  arcSide->setBulgeAt(1, 0.5);
  EXPECT_EQ(DetectLines(drawing), std::vector<Box>({{0, 0, 100, 50}}));
}

TEST(OrthoLineRectDetectStrategy, InsideNestedScaledAndRotatedReferences) {
  FrameDrawing drawing;
  OdDbBlockTableRecordPtr model = drawing.modelSpace();
  OdDbBlockTableRecordPtr sheet = drawing.addBlock(L"Sheet");
  FrameDrawing::addLineBox(sheet, {0, 0, 100, 50});
  OdDbBlockTableRecordPtr pair = drawing.addBlock(L"Pair");
  FrameDrawing::addReference(pair, sheet, OdGePoint3d(0, 0, 0));
  FrameDrawing::addReference(pair, sheet, OdGePoint3d(0, 100, 0), OdGeScale3d(0.5));

  // Scale 2 gives 1000 .. 1200 by 0 .. 100. Inside Pair, the half-size sheet at y 100 spans 0 ..
  // 50 by 100 .. 125, and Pair's scale of 2 at y 1000 moves it to 0 .. 100 by 1200 .. 1250.
  FrameDrawing::addReference(model, sheet, OdGePoint3d(1000, 0, 0), OdGeScale3d(2.0));
  FrameDrawing::addReference(model, pair, OdGePoint3d(0, 1000, 0), OdGeScale3d(2.0));
  // A quarter turn maps (x, y) to (-y, x), so the 100 x 50 sheet at x 3000 becomes 2950 .. 3000 by
  // 0 .. 100.
  FrameDrawing::addReference(model, sheet, OdGePoint3d(3000, 0, 0), OdGeScale3d(1.0), std::acos(0.0));
  // The expected order is page order: the 1200 row, then the 1000 row, then the y 0 row left to
  // right.
  EXPECT_EQ(DetectFrames(drawing), std::vector<Box>({{0, 1200, 100, 1250},
                                                     {0, 1000, 200, 1100},
                                                     {1000, 0, 1200, 100},
                                                     {2950, 0, 3000, 100}}));
}

TEST(OrthoLineRectDetectStrategy, HiddenLinesAndHiddenReferencesAreIgnored) {
  FrameDrawing drawing;
  OdDbBlockTableRecordPtr model = drawing.modelSpace();
  const OdDbObjectId frozen = drawing.addLayer(L"Frozen", false, true);
  FrameDrawing::addLine2d(model, 0, 0, 100, 0);
  FrameDrawing::addLine2d(model, 0, 50, 100, 50);
  FrameDrawing::addLine2d(model, 0, 0, 0, 50);
  // Putting the right side on a frozen layer leaves the model space box with three visible sides.
  FrameDrawing::addLine(model, OdGePoint3d(100, 0, 0), OdGePoint3d(100, 50, 0))->setLayer(frozen);
  OdDbBlockTableRecordPtr sheet = drawing.addBlock(L"Sheet");
  FrameDrawing::addLineBox(sheet, {0, 0, 100, 50});
  FrameDrawing::addReference(model, sheet, OdGePoint3d(500, 0, 0))->setVisibility(OdDb::kInvisible);
  FrameDrawing::addLine(model, OdGePoint3d(1000, 0, 0), OdGePoint3d(1000, 50, 0))->setVisibility(OdDb::kInvisible);
  // The invisible reference and the invisible line add nothing either, so no rectangle is found.
  EXPECT_EQ(DetectLines(drawing), std::vector<Box>());
}

// One case: the boxes are drawn as four separate lines each, and the expected rectangles come from
// RectDetector.
struct SheetsCase {
  const char* what;
  std::vector<Box> lineBoxes;
  std::vector<Box> expected;  // after the detector's filter, in page order
};

// Neighbouring sheets whose sides are shared, or whose edges run on in one line, each give a frame
// of their own; a sheet with an inner border gives its outer frame only.
TEST(OrthoLineRectDetectStrategy, SheetsDrawnEdgeToEdge) {
  // Rows that touch merge, as in the two-by-two case, so its sheets come column by column, the
  // higher one first. The tall sheet shares its y range with both stacked sheets, so all three
  // form one row. The inner border and the title block lie inside the outer frame and are filtered
  // out.
  const std::vector<SheetsCase> cases = {
      {"side by side, shared side", {{0, 0, 100, 50}, {100, 0, 200, 50}}, {{0, 0, 100, 50}, {100, 0, 200, 50}}},
      {"side by side, gap of 3", {{0, 0, 100, 50}, {103, 0, 203, 50}}, {{0, 0, 100, 50}, {103, 0, 203, 50}}},
      {"stacked, shared side", {{0, 0, 100, 50}, {0, 50, 100, 100}}, {{0, 50, 100, 100}, {0, 0, 100, 50}}},
      {"two by two", {{0, 0, 100, 50}, {100, 0, 200, 50}, {0, 50, 100, 100}, {100, 50, 200, 100}},
       {{0, 50, 100, 100}, {0, 0, 100, 50}, {100, 50, 200, 100}, {100, 0, 200, 50}}},
      {"tall sheet beside two stacked", {{0, 0, 100, 100}, {100, 0, 200, 50}, {100, 50, 200, 100}},
       {{0, 0, 100, 100}, {100, 50, 200, 100}, {100, 0, 200, 50}}},
      {"inner border", {{0, 0, 200, 100}, {5, 5, 195, 95}}, {{0, 0, 200, 100}}},
      {"title block touching the border", {{0, 0, 200, 100}, {150, 0, 200, 20}}, {{0, 0, 200, 100}}},
  };
  for (const SheetsCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case is drawn in a fresh database.
    FrameDrawing drawing;
    for (const Box& box : c.lineBoxes) {
      FrameDrawing::addLineBox(drawing.modelSpace(), box);
    }
    EXPECT_EQ(DetectFrames(drawing), c.expected);
  }
}

}  // namespace

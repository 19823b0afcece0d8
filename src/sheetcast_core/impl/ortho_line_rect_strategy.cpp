// The line-segment strategy of rectangle detection.
#include <utility>

#include "impl/RectDetector.h"
#include "impl/ortho_line_pairing.h"
#include "impl/ortho_lines.h"
#include "impl/ortho_sheet_cells.h"
#include "impl/straight_segment_collector.h"

std::vector<DetectedRect> OrthoLineRectDetectStrategy::Detect(
    OdDbDatabasePtr /*pDb*/, OdDbObjectId btrId, const std::string& layoutName, double minSize,
    const sheetcast::impl::PlaneProjection2D& projection) {
  using namespace sheetcast::impl;
  OrthoLineSet lines;
  CollectStraightSegments(btrId, [&](const OdGePoint3d& start3d, const OdGePoint3d& end3d) {
    ClassifySegment(projection.Project(start3d), projection.Project(end3d), minSize, lines);
  });
  DropRepeatedLines(lines.hLines);
  DropRepeatedLines(lines.vLines);
  const OrthoLineIndex drawnHorizontals(lines.hLines);
  const OrthoLineIndex drawnVerticals(lines.vLines);
  MergeLines(lines.hLines);
  MergeLines(lines.vLines);
  const OrthoLineIndex mergedHorizontals(lines.hLines);
  const OrthoLineIndex mergedVerticals(std::move(lines.vLines));

  std::vector<OdGeExtents2d> rects = PairRectangles(lines.hLines, mergedVerticals, minSize);
  const SheetCellLines cellLines{mergedHorizontals, mergedVerticals, drawnHorizontals, drawnVerticals};
  SplitSheetsDrawnEdgeToEdge(rects, cellLines, minSize);

  std::vector<DetectedRect> frames;
  frames.reserve(rects.size());
  for (const OdGeExtents2d& rect : rects) {
    frames.push_back(DetectedRect{rect, layoutName, projection.viewDirection()});
  }
  return frames;
}

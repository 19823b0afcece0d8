// The line-segment strategy of rectangle detection.
#include <utility>

#include "impl/RectDetector.h"
#include "impl/ortho_line_pairing.h"
#include "impl/ortho_lines.h"
#include "impl/ortho_sheet_cells.h"
#include "impl/straight_segment_collector.h"

namespace {

// Keeps the horizontal and vertical ones of the segments it is given, in the projected plane.
class OrthoLineCollector : public sheetcast::impl::StraightSegmentSink {
 public:
  OrthoLineCollector(const sheetcast::impl::PlaneProjection2D& projection, double minSize,
                     sheetcast::impl::OrthoLineSet& lines)
      : m_projection(projection), m_minSize(minSize), m_lines(lines) {}

  void Add(const OdGePoint3d& start, const OdGePoint3d& end) override {
    sheetcast::impl::ClassifySegment(m_projection.Project(start), m_projection.Project(end), m_minSize, m_lines);
  }

 private:
  const sheetcast::impl::PlaneProjection2D& m_projection;
  const double m_minSize;
  sheetcast::impl::OrthoLineSet& m_lines;
};

}  // namespace

std::vector<DetectedRect> OrthoLineRectDetectStrategy::Detect(
    OdDbDatabasePtr /*pDb*/, OdDbObjectId btrId, const std::string& layoutName, double minSize,
    const sheetcast::impl::PlaneProjection2D& projection) {
  using namespace sheetcast::impl;
  OrthoLineSet lines;
  OrthoLineCollector collector(projection, minSize, lines);
  CollectStraightSegments(btrId, collector);
  DropRepeatedLines(lines.hLines);
  DropRepeatedLines(lines.vLines);
  const OrthoLineIndex drawnHorizontals(std::move(lines.hLines));
  const OrthoLineIndex drawnVerticals(std::move(lines.vLines));
  std::vector<OrthoLine> horizontals = MergedLines(drawnHorizontals.lines());
  const OrthoLineIndex mergedVerticals(MergedLines(drawnVerticals.lines()));
  std::vector<OdGeExtents2d> rects = PairRectangles(horizontals, mergedVerticals, minSize);
  // Paired in row order; afterwards the same lines serve as an index.
  const OrthoLineIndex mergedHorizontals(std::move(horizontals));
  const SheetCellLines cellLines{mergedHorizontals, mergedVerticals, drawnHorizontals, drawnVerticals};
  SplitSheetsDrawnEdgeToEdge(rects, cellLines, minSize);

  std::vector<DetectedRect> frames;
  frames.reserve(rects.size());
  for (const OdGeExtents2d& rect : rects) {
    frames.push_back(DetectedRect{rect, layoutName, projection.viewDirection()});
  }
  return frames;
}

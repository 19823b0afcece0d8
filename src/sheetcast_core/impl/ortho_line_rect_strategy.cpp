// The line-segment strategy of rectangle detection.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "impl/RectDetector.h"
#include "impl/ortho_line_pairing.h"
#include "impl/ortho_lines.h"
#include "impl/ortho_sheet_cells.h"
#include "impl/straight_segment_collector.h"

namespace {

// Keeps the horizontal and vertical ones of the segments it is given, in the projected plane.
class OrthoLineCollector : public sheetcast::impl::StraightSegmentSink {
 public:
  static constexpr std::size_t kMostReserved = 1u << 22;

  OrthoLineCollector(const sheetcast::impl::PlaneProjection2D& projection, double minSize,
                     sheetcast::impl::OrthoLineSet& lines)
      : m_projection(projection), m_minSize(minSize), m_lines(lines) {}

  // Room for a line per entity in either direction, so that the lists never move while they
  // grow (only the room that is used is ever touched); a larger count is left to growth.
  void Expect(std::size_t entities) override {
    const std::size_t room = std::min(entities, kMostReserved);
    m_lines.hLines.reserve(room);
    m_lines.vLines.reserve(room);
  }

  void Add(const OdGePoint3d& start, const OdGePoint3d& end) override {
    sheetcast::impl::ClassifySegment(m_projection.Project(start), m_projection.Project(end), m_minSize, m_lines);
  }

 private:
  const sheetcast::impl::PlaneProjection2D& m_projection;
  const double m_minSize;
  sheetcast::impl::OrthoLineSet& m_lines;
};

// The horizontal and vertical segments of the record as drawn, one of each repeated line.
sheetcast::impl::OrthoLineSet CollectDrawnLines(OdDbObjectId btrId, const sheetcast::impl::PlaneProjection2D& projection,
                                                double minSize) {
  sheetcast::impl::OrthoLineSet lines;
  OrthoLineCollector collector(projection, minSize, lines);
  sheetcast::impl::CollectStraightSegments(btrId, collector);
  // From the heap: after a read it mostly holds this memory already, where fresh pages fault.
  std::vector<sheetcast::impl::OrthoLine> scratch;
  sheetcast::impl::DropRepeatedLines(lines.hLines, scratch);
  sheetcast::impl::DropRepeatedLines(lines.vLines, scratch);
  return lines;
}

}  // namespace

std::vector<DetectedRect> OrthoLineRectDetectStrategy::Detect(
    OdDbDatabasePtr /*pDb*/, OdDbObjectId btrId, const std::string& layoutName, double minSize,
    const sheetcast::impl::PlaneProjection2D& projection) {
  using namespace sheetcast::impl;
  OrthoLineSet lines = CollectDrawnLines(btrId, projection, minSize);
  MergeLines(lines.hLines);
  MergeLines(lines.vLines);
  const OrthoLineIndex mergedVerticals(std::move(lines.vLines));
  std::vector<OdGeExtents2d> rects = PairRectangles(lines.hLines, mergedVerticals, minSize);
  // Paired in row order; afterwards the same lines serve as an index.
  const OrthoLineIndex mergedHorizontals(std::move(lines.hLines));
  // The merged lines took the place of the drawn ones; the few drawings that need those again
  // (sheets drawn edge to edge) gather them a second time rather than every drawing keeping a
  // copy of millions of lines.
  DrawnLines drawn([&]() { return CollectDrawnLines(btrId, projection, minSize); });
  SheetCellLines cellLines{mergedHorizontals, mergedVerticals, drawn};
  SplitSheetsDrawnEdgeToEdge(rects, cellLines, minSize);

  std::vector<DetectedRect> frames;
  frames.reserve(rects.size());
  for (const OdGeExtents2d& rect : rects) {
    frames.push_back(DetectedRect{rect, layoutName, projection.viewDirection()});
  }
  return frames;
}

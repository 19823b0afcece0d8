#pragma once
// Sheets drawn edge to edge: a rectangle assembled from merged lines may be the union of
// neighbouring sheets whose sides are shared, or whose top and bottom edges run on in one line.
// Such a rectangle is crossed from side to side by the lines between the sheets; it is replaced
// by the cells those lines cut it into, so that each sheet comes out on its own.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "ge_extents2d.h"
#include "impl/ortho_lines.h"

namespace sheetcast {
namespace impl {

// The lines of one search as drawn (before merging), to tell a drawn edge from a gap that
// merging bridged. Only sheets drawn edge to edge ask for them, so they are gathered on first
// use, by build (called at most once).
class DrawnLines {
 public:
  explicit DrawnLines(std::function<OrthoLineSet()> build) : m_build(std::move(build)) {}

  const OrthoLineIndex& Horizontals() { return Built().horizontals; }
  const OrthoLineIndex& Verticals() { return Built().verticals; }

 private:
  struct Indexes {
    explicit Indexes(OrthoLineSet lines)
        : horizontals(std::move(lines.hLines)), verticals(std::move(lines.vLines)) {}
    OrthoLineIndex horizontals;
    OrthoLineIndex verticals;
  };

  const Indexes& Built();

  std::function<OrthoLineSet()> m_build;
  std::unique_ptr<Indexes> m_indexes;
};

// The lines of one search: merged (as paired) and as drawn.
struct SheetCellLines {
  const OrthoLineIndex& mergedHorizontals;
  const OrthoLineIndex& mergedVerticals;
  DrawnLines& drawn;
};

// Replaces each rectangle that a merged line crosses from side to side (a horizontal line
// running its whole width, or a vertical one its whole height, at least minSize inside it) by
// the cells these lines cut it into; a cell is crossed again by the lines that span it, and it
// is kept when each of its four sides is drawn over at least half its length and it is at least
// minSize wide and high. Rectangles that no line crosses are kept as they are. The order is
// kept, a rectangle's cells in its place; a rectangle or cell found more than once appears
// once.
void SplitSheetsDrawnEdgeToEdge(std::vector<OdGeExtents2d>& rects, SheetCellLines& lines,
                                double minSize);

}  // namespace impl
}  // namespace sheetcast

#include "impl/ortho_sheet_cells.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <set>
#include <utility>

namespace sheetcast {
namespace impl {

namespace {

// Rows of drawn pieces are told apart as when merging.
const double kRowTolerance = 0.01;
// Bounds on the work of one search: how often cells are cut again, and how many cells are made.
const int kMaxCutDepth = 4;
const long kCellBudget = 200000;

using CellKey = std::array<double, 4>;

double SpanTolerance(double length) { return std::max(length * 0.002, 1e-6); }

// Positions of the lines of index whose common coordinate lies inside (low, high) by at least
// margin and which run from spanLow to spanHigh; positions closer than margin count once.
std::vector<double> CrossingLines(const OrthoLineIndex& index, double low, double high, double spanLow,
                                  double spanHigh, double margin) {
  std::vector<double> positions;
  const double tol = SpanTolerance(spanHigh - spanLow);
  // A line reaching from spanLow + tol to spanHigh - tol is at least as long as their distance
  // (rounding keeps that order), so shorter lines need not be looked at.
  const double shortestSpanning = (spanHigh - tol) - (spanLow + tol);
  index.AnyLongBetween(low + margin, high - margin, shortestSpanning, [&](const OrthoLine& line) {
    if (line.minCoord <= spanLow + tol && line.maxCoord >= spanHigh - tol &&
        (positions.empty() || line.commonCoord - positions.back() >= margin)) {
      positions.push_back(line.commonCoord);
    }
    return false;
  });
  return positions;
}

// The drawn length of the row at common between from and to (overlaps counted once).
double DrawnLength(const OrthoLineIndex& drawn, double common, double from, double to) {
  std::vector<std::pair<double, double>> pieces;
  drawn.AnyBetween(common - kRowTolerance, common + kRowTolerance, [&](const OrthoLine& line) {
    const double start = std::max(line.minCoord, from);
    const double end = std::min(line.maxCoord, to);
    if (start < end) {
      pieces.emplace_back(start, end);
    }
    return false;
  });
  std::sort(pieces.begin(), pieces.end());
  double length = 0.0;
  double reached = from;
  for (const std::pair<double, double>& piece : pieces) {
    const double start = std::max(piece.first, reached);
    if (piece.second > start) {
      length += piece.second - start;
      reached = piece.second;
    }
  }
  return length;
}

class SheetCellCutter {
 public:
  SheetCellCutter(SheetCellLines& lines, double minSize) : m_lines(lines), m_minSize(minSize) {}

  // Appends rect, or the cells it is cut into, to out.
  void Cut(const OdGeExtents2d& rect, std::vector<OdGeExtents2d>& out) {
    const std::size_t before = out.size();
    if (!CutCell(rect, 0, out)) {
      for (std::size_t k = before; k < out.size(); ++k) {
        m_cellsAdded.erase(KeyOf(out[k]));
      }
      out.resize(before);
      out.push_back(rect);  // over budget: the rectangle as assembled
    }
  }

 private:
  // False when the cell budget ran out.
  bool CutCell(const OdGeExtents2d& cell, int depth, std::vector<OdGeExtents2d>& out) {
    const double left = cell.minPoint().x;
    const double right = cell.maxPoint().x;
    const double bottom = cell.minPoint().y;
    const double top = cell.maxPoint().y;
    std::vector<double> xs = CrossingLines(m_lines.mergedVerticals, left, right, bottom, top, m_minSize);
    std::vector<double> ys = CrossingLines(m_lines.mergedHorizontals, bottom, top, left, right, m_minSize);
    if (xs.empty() && ys.empty()) {
      if (depth == 0 || IsDrawn(cell)) {
        AddOnce(cell, out);
      }
      return true;
    }
    if (depth >= kMaxCutDepth) {
      return true;
    }
    xs.insert(xs.begin(), left);
    xs.push_back(right);
    ys.insert(ys.begin(), bottom);
    ys.push_back(top);
    for (std::size_t row = 0; row + 1 < ys.size(); ++row) {
      for (std::size_t column = 0; column + 1 < xs.size(); ++column) {
        if (++m_cellsMade > kCellBudget) {
          return false;
        }
        const OdGeExtents2d part(OdGePoint2d(xs[column], ys[row]), OdGePoint2d(xs[column + 1], ys[row + 1]));
        if (!CutCell(part, depth + 1, out)) {
          return false;
        }
      }
    }
    return true;
  }

  // Each side drawn over at least half its length, and the cell at least minSize in both
  // directions.
  bool IsDrawn(const OdGeExtents2d& cell) {
    const double left = cell.minPoint().x;
    const double right = cell.maxPoint().x;
    const double bottom = cell.minPoint().y;
    const double top = cell.maxPoint().y;
    const double width = right - left;
    const double height = top - bottom;
    if (width < m_minSize || height < m_minSize) {
      return false;
    }
    const OrthoLineIndex& horizontals = m_lines.drawn.Horizontals();
    const OrthoLineIndex& verticals = m_lines.drawn.Verticals();
    return DrawnLength(horizontals, bottom, left, right) >= width * 0.5 &&
           DrawnLength(horizontals, top, left, right) >= width * 0.5 &&
           DrawnLength(verticals, left, bottom, top) >= height * 0.5 &&
           DrawnLength(verticals, right, bottom, top) >= height * 0.5;
  }

  static CellKey KeyOf(const OdGeExtents2d& cell) {
    return CellKey{cell.minPoint().x, cell.minPoint().y, cell.maxPoint().x, cell.maxPoint().y};
  }

  void AddOnce(const OdGeExtents2d& cell, std::vector<OdGeExtents2d>& out) {
    if (m_cellsAdded.insert(KeyOf(cell)).second) {
      out.push_back(cell);
    }
  }

  SheetCellLines& m_lines;
  const double m_minSize;
  long m_cellsMade = 0;
  std::set<CellKey> m_cellsAdded;
};

}  // namespace

const DrawnLines::Indexes& DrawnLines::Built() {
  if (!m_indexes) {
    m_indexes = std::make_unique<Indexes>(m_build());
  }
  return *m_indexes;
}

void SplitSheetsDrawnEdgeToEdge(std::vector<OdGeExtents2d>& rects, SheetCellLines& lines,
                                double minSize) {
  SheetCellCutter cutter(lines, minSize);
  std::vector<OdGeExtents2d> result;
  result.reserve(rects.size());
  for (const OdGeExtents2d& rect : rects) {
    cutter.Cut(rect, result);
  }
  rects.swap(result);
}

}  // namespace impl
}  // namespace sheetcast

#include "impl/ortho_line_pairing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace sheetcast {
namespace impl {

namespace {

// Steps (pairs tried and vertical lines looked at) one pairing may take. Drawings of sheets need
// a small fraction of it; a drawing of thousands of identical lines stacked in one column would
// otherwise take hours.
const long long kPairingWorkBudget = 30000000;

struct FoundRect {
  std::size_t first;
  std::size_t second;
  OdGeExtents2d extents;
};

// A vertical line at x (closer than tol) that runs from yBottom to yTop (within tol).
bool HasSpanningVertical(const OrthoLineIndex& verticals, double x, double yBottom, double yTop,
                         double tol, long long& work) {
  return verticals.AnyBetween(x - tol, x + tol, [&](const OrthoLine& vl) {
    ++work;
    return std::fabs(vl.commonCoord - x) < tol && vl.minCoord <= yBottom + tol &&
           vl.maxCoord >= yTop - tol;
  });
}

// The rectangle of the pair ha (earlier) and hb, when they make one.
bool RectangleOfPair(const OrthoLine& ha, const OrthoLine& hb, const OrthoLineIndex& verticals,
                     double minSize, OdGeExtents2d& rect, long long& work) {
  const double hDist = std::fabs(ha.commonCoord - hb.commonCoord);
  const double lenA = ha.maxCoord - ha.minCoord;
  const double lenB = hb.maxCoord - hb.minCoord;
  const double wAvg = (lenA + lenB) * 0.5;
  if (hDist < minSize || wAvg < minSize) {
    return false;
  }
  const double tolMatch = std::max(wAvg * 0.002, 1e-6);
  if (std::fabs(lenA - lenB) > tolMatch || std::fabs(ha.minCoord - hb.minCoord) > tolMatch ||
      std::fabs(ha.maxCoord - hb.maxCoord) > tolMatch) {
    return false;
  }
  const double xLeft = ha.minCoord * 0.5 + hb.minCoord * 0.5;
  const double xRight = ha.maxCoord * 0.5 + hb.maxCoord * 0.5;
  const double yBottom = std::min(ha.commonCoord, hb.commonCoord);
  const double yTop = std::max(ha.commonCoord, hb.commonCoord);
  const double vMatchTol = std::max(hDist * 0.002, 1e-6);
  if (!HasSpanningVertical(verticals, xLeft, yBottom, yTop, vMatchTol, work) ||
      !HasSpanningVertical(verticals, xRight, yBottom, yTop, vMatchTol, work)) {
    return false;
  }
  rect.set(OdGePoint2d(xLeft, yBottom), OdGePoint2d(xRight, yTop));
  return true;
}

// Pairs can only match when their starts lie within the match tolerance, which is at most
// 0.2002 % of either line's length; the window is a little wider than that.
double StartWindow(const OrthoLine& line) {
  const double length = line.maxCoord - line.minCoord;
  return length * 0.0021 + 2e-6 + std::fabs(line.minCoord) * 1e-12;
}

// A line with its position in the paired list.
struct IndexedLine {
  OrthoLine line;
  std::size_t index;
};

// The lines by increasing start (then position), each with its data at hand, and a coarse table
// of where each band of starts begins, so that finding a start window takes a look-up and a
// short search instead of a search over all lines.
class LinesByStart {
 public:
  explicit LinesByStart(const std::vector<OrthoLine>& lines) {
    m_lines.reserve(lines.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
      m_lines.push_back(IndexedLine{lines[k], k});
    }
    std::sort(m_lines.begin(), m_lines.end(), [](const IndexedLine& a, const IndexedLine& b) {
      return a.line.minCoord < b.line.minCoord || (a.line.minCoord == b.line.minCoord && a.index < b.index);
    });
    BuildBands();
  }

  std::size_t size() const { return m_lines.size(); }
  const IndexedLine& operator[](std::size_t position) const { return m_lines[position]; }

  // The first position whose start is at least value.
  std::size_t LowerBound(double value) const {
    const std::size_t band = BandOf(value);
    const auto first = m_lines.begin() + static_cast<std::ptrdiff_t>(m_bandStarts[band]);
    const auto last = m_lines.begin() + static_cast<std::ptrdiff_t>(m_bandStarts[band + 1]);
    const auto found = std::lower_bound(first, last, value,
                                        [](const IndexedLine& entry, double v) { return entry.line.minCoord < v; });
    return static_cast<std::size_t>(found - m_lines.begin());
  }

 private:
  // A band number that never decreases as value grows, so every start of a lower band lies
  // below value and every start of a higher band above it.
  std::size_t BandOf(double value) const {
    const double offset = (value - m_lowest) * m_bandsPerUnit;
    if (!(offset >= 0.0)) {
      return 0;
    }
    return offset >= static_cast<double>(m_bands - 1) ? m_bands - 1 : static_cast<std::size_t>(offset);
  }

  void BuildBands() {
    m_bands = m_lines.size() / 4 + 1;
    if (!m_lines.empty()) {
      m_lowest = m_lines.front().line.minCoord;
      const double range = m_lines.back().line.minCoord - m_lowest;
      m_bandsPerUnit = range > 0.0 && std::isfinite(range) ? static_cast<double>(m_bands) / range : 0.0;
    }
    // m_bandStarts[b]: the first position whose band is b or higher; one more entry ends the last.
    m_bandStarts.assign(m_bands + 1, m_lines.size());
    std::size_t band = 0;
    for (std::size_t k = 0; k < m_lines.size(); ++k) {
      const std::size_t lineBand = BandOf(m_lines[k].line.minCoord);
      for (; band <= lineBand; ++band) {
        m_bandStarts[band] = k;
      }
    }
  }

  std::vector<IndexedLine> m_lines;
  std::vector<std::size_t> m_bandStarts;
  std::size_t m_bands = 1;
  double m_lowest = 0.0;
  double m_bandsPerUnit = 0.0;
};

}  // namespace

std::vector<OdGeExtents2d> PairRectangles(const std::vector<OrthoLine>& hLines,
                                          const OrthoLineIndex& verticals, double minSize) {
  std::vector<OdGeExtents2d> rects;
  if (verticals.empty() || hLines.size() < 2) {
    return rects;
  }
  const LinesByStart byStart(hLines);
  std::vector<FoundRect> found;
  long long work = 0;
  for (std::size_t i = 0; i < hLines.size() && work < kPairingWorkBudget; ++i) {
    const OrthoLine& ha = hLines[i];
    const double window = StartWindow(ha);
    for (std::size_t k = byStart.LowerBound(ha.minCoord - window);
         k < byStart.size() && byStart[k].line.minCoord <= ha.minCoord + window; ++k) {
      const std::size_t j = byStart[k].index;
      OdGeExtents2d rect;
      if (j > i && ++work < kPairingWorkBudget &&
          RectangleOfPair(ha, byStart[k].line, verticals, minSize, rect, work)) {
        found.push_back(FoundRect{i, j, rect});
      }
    }
  }
  std::sort(found.begin(), found.end(), [](const FoundRect& a, const FoundRect& b) {
    return a.first < b.first || (a.first == b.first && a.second < b.second);
  });
  rects.reserve(found.size());
  for (const FoundRect& rect : found) {
    rects.push_back(rect.extents);
  }
  return rects;
}

}  // namespace impl
}  // namespace sheetcast

#include "impl/ortho_line_pairing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "impl/ortho_lines_by_start.h"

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

// The lengths and ends of lines a and b agree (within 0.2 % of their mean length), which is at
// least minSize.
bool EndsMatch(double startA, double endA, double startB, double endB, double minSize) {
  const double lenA = endA - startA;
  const double lenB = endB - startB;
  const double wAvg = (lenA + lenB) * 0.5;
  if (wAvg < minSize) {
    return false;
  }
  const double tolMatch = std::max(wAvg * 0.002, 1e-6);
  return !(std::fabs(lenA - lenB) > tolMatch || std::fabs(startA - startB) > tolMatch ||
           std::fabs(endA - endB) > tolMatch);
}

// The rectangle of the pair ha (earlier) and hb, when they make one.
bool RectangleOfPair(const OrthoLine& ha, const OrthoLine& hb, const OrthoLineIndex& verticals,
                     double minSize, OdGeExtents2d& rect, long long& work) {
  const double hDist = std::fabs(ha.commonCoord - hb.commonCoord);
  if (hDist < minSize || !EndsMatch(ha.minCoord, ha.maxCoord, hb.minCoord, hb.maxCoord, minSize)) {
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
double StartWindow(double start, double end) {
  return (end - start) * 0.0021 + 2e-6 + std::fabs(start) * 1e-12;
}

// Every pair of lines whose starts lie within the first line's window, as the list order meets
// them: for line i, the lines j after it in the list. Past the work budget, nothing more is tried.
void PairInListOrder(const OrthoLineList& hLines, const LinesByStart& byStart,
                     const OrthoLineIndex& verticals, double minSize, std::vector<FoundRect>& found) {
  const StartBands bands(byStart);
  long long work = 0;
  for (std::size_t i = 0; i < hLines.size() && work < kPairingWorkBudget; ++i) {
    const OrthoLine& ha = hLines[i];
    const double window = StartWindow(ha.minCoord, ha.maxCoord);
    for (std::size_t k = bands.LowerBound(ha.minCoord - window);
         k < byStart.size() && byStart[k].start <= ha.minCoord + window; ++k) {
      const std::size_t j = byStart[k].index;
      OdGeExtents2d rect;
      if (j > i && ++work < kPairingWorkBudget &&
          RectangleOfPair(ha, hLines[j], verticals, minSize, rect, work)) {
        found.push_back(FoundRect{i, j, rect});
      }
    }
  }
}

// Whether the pairs to try (each a step of work) alone reach the budget: a cheap count that
// spares a futile walk in start order on drawings made of piles of equal lines.
bool CandidatePairsReachBudget(const LinesByStart& byStart) {
  long long pairs = 0;
  for (std::size_t p = 0; p < byStart.size(); ++p) {
    const LineStart& a = byStart[p];
    const double window = StartWindow(a.start, a.end);
    for (std::size_t k = p; k-- > 0 && byStart[k].start >= a.start - window;) {
      pairs += byStart[k].index > a.index ? 1 : 0;
    }
    for (std::size_t k = p + 1; k < byStart.size() && byStart[k].start <= a.start + window; ++k) {
      pairs += byStart[k].index > a.index ? 1 : 0;
    }
    if (pairs >= kPairingWorkBudget) {
      return true;
    }
  }
  return false;
}

// The same pairs, met in order of start: the lines whose starts lie in a line's window are its
// neighbours in that order, so no search is needed. Each line's work is the same in any order;
// when the whole stays below the budget the outcome is that of the list order (once sorted).
// False, and found incomplete, once the budget is reached.
bool PairInStartOrder(const OrthoLineList& hLines, const LinesByStart& byStart,
                      const OrthoLineIndex& verticals, double minSize, std::vector<FoundRect>& found) {
  long long work = 0;
  const auto tryPair = [&](const LineStart& a, const LineStart& b) {
    if (b.index <= a.index) {
      return true;
    }
    OdGeExtents2d rect;
    if (++work >= kPairingWorkBudget) {
      return false;
    }
    // Most pairs fail on their ends, which are at hand; the rest are looked at whole.
    if (EndsMatch(a.start, a.end, b.start, b.end, minSize) &&
        RectangleOfPair(hLines[a.index], hLines[b.index], verticals, minSize, rect, work)) {
      found.push_back(FoundRect{a.index, b.index, rect});
    }
    return work < kPairingWorkBudget;
  };
  for (std::size_t p = 0; p < byStart.size(); ++p) {
    const LineStart& a = byStart[p];
    const double window = StartWindow(a.start, a.end);
    const double lowest = a.start - window;
    const double highest = a.start + window;
    for (std::size_t k = p; k-- > 0 && byStart[k].start >= lowest;) {
      if (!tryPair(a, byStart[k])) {
        return false;
      }
    }
    for (std::size_t k = p + 1; k < byStart.size() && byStart[k].start <= highest; ++k) {
      if (!tryPair(a, byStart[k])) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

std::vector<OdGeExtents2d> PairRectangles(const OrthoLineList& hLines,
                                          const OrthoLineIndex& verticals, double minSize) {
  std::vector<OdGeExtents2d> rects;
  if (verticals.empty() || hLines.size() < 2) {
    return rects;
  }
  const LinesByStart byStart(hLines);
  std::vector<FoundRect> found;
  if (CandidatePairsReachBudget(byStart) || !PairInStartOrder(hLines, byStart, verticals, minSize, found)) {
    found.clear();
    PairInListOrder(hLines, byStart, verticals, minSize, found);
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

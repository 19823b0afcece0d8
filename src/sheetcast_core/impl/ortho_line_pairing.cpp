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

// (start, index) of every line, by increasing start.
std::vector<std::pair<double, std::size_t>> StartsInOrder(const std::vector<OrthoLine>& lines) {
  std::vector<std::pair<double, std::size_t>> starts;
  starts.reserve(lines.size());
  for (std::size_t k = 0; k < lines.size(); ++k) {
    starts.emplace_back(lines[k].minCoord, k);
  }
  std::sort(starts.begin(), starts.end());
  return starts;
}

// Pairs can only match when their starts lie within the match tolerance, which is at most
// 0.2002 % of either line's length; the window is a little wider than that.
double StartWindow(const OrthoLine& line) {
  const double length = line.maxCoord - line.minCoord;
  return length * 0.0021 + 2e-6 + std::fabs(line.minCoord) * 1e-12;
}

}  // namespace

std::vector<OdGeExtents2d> PairRectangles(const std::vector<OrthoLine>& hLines,
                                          const OrthoLineIndex& verticals, double minSize) {
  std::vector<OdGeExtents2d> rects;
  if (verticals.empty() || hLines.size() < 2) {
    return rects;
  }
  const std::vector<std::pair<double, std::size_t>> byStart = StartsInOrder(hLines);
  std::vector<FoundRect> found;
  long long work = 0;
  for (std::size_t i = 0; i < hLines.size() && work < kPairingWorkBudget; ++i) {
    const OrthoLine& ha = hLines[i];
    const double window = StartWindow(ha);
    auto k = std::lower_bound(byStart.begin(), byStart.end(), std::make_pair(ha.minCoord - window, std::size_t(0)));
    for (; k != byStart.end() && k->first <= ha.minCoord + window; ++k) {
      const std::size_t j = k->second;
      OdGeExtents2d rect;
      if (j > i && ++work < kPairingWorkBudget && RectangleOfPair(ha, hLines[j], verticals, minSize, rect, work)) {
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

/*
 * Removes non-finite, duplicate and nested rectangles in place. Candidate pairs come from
 * LaterNeighbours, a sweep over boxes grown by ReachOf, or from AllLater when some box is not
 * valid extents. DropDuplicateAndNestedRects then tests each pair with IsAlmostEqual and Contains
 * in increasing index order, marks losers in a keep list, and compacts the survivors in their
 * original order. Non-finite boxes are removed first, so the reach computations and the sweep see
 * finite numbers only.
 */
#include "impl/rect_overlap_filter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace sheetcast {
namespace impl {

namespace {

double Width(const OdGeExtents2d& box) { return box.maxPoint().x - box.minPoint().x; }
double Height(const OdGeExtents2d& box) { return box.maxPoint().y - box.minPoint().y; }

bool IsFiniteBox(const OdGeExtents2d& box) {
  return std::isfinite(box.minPoint().x) && std::isfinite(box.minPoint().y) &&
         std::isfinite(box.maxPoint().x) && std::isfinite(box.maxPoint().y);
}

// b's corners within the equality tolerance taken from a (the earlier rectangle).
bool IsAlmostEqual(const OdGeExtents2d& a, const OdGeExtents2d& b) {
  // Example: a 1000 × 500 box gives tolEqual = max(1, 0.5, 1e-4) = 1, so each of b's corners may
  // differ by up to 1; the tolerance comes from a only, so the test is not symmetric.
  const double tolEqual = std::max({Width(a) * 0.001, Height(a) * 0.001, 1e-4});
  return std::fabs(b.minPoint().x - a.minPoint().x) <= tolEqual &&
         std::fabs(b.minPoint().y - a.minPoint().y) <= tolEqual &&
         std::fabs(b.maxPoint().x - a.maxPoint().x) <= tolEqual &&
         std::fabs(b.maxPoint().y - a.maxPoint().y) <= tolEqual;
}

// inner within outer enlarged by the containment tolerances of outer.
bool Contains(const OdGeExtents2d& outer, const OdGeExtents2d& inner) {
  // Example: an outer box 100 wide and 1000 high gives tolX = max(1, 2) = 2 and tolY = 10.
  const double tolX = std::max(Width(outer) * 0.01, 2.0);
  const double tolY = std::max(Height(outer) * 0.01, 2.0);
  return inner.minPoint().x >= outer.minPoint().x - tolX &&
         inner.minPoint().y >= outer.minPoint().y - tolY &&
         inner.maxPoint().x <= outer.maxPoint().x + tolX &&
         inner.maxPoint().y <= outer.maxPoint().y + tolY;
}

void DropNonFinite(std::vector<DetectedRect>& rects) {
  rects.erase(std::remove_if(rects.begin(), rects.end(),
                             [](const DetectedRect& rect) { return !IsFiniteBox(rect.extents); }),
              rects.end());
}

// The box enlarged by the widest tolerance either test takes from it: only rectangles whose
// enlarged boxes meet can be equal or nested.
OdGeExtents2d ReachOf(const OdGeExtents2d& box) {
  const double tolEqual = std::max({Width(box) * 0.001, Height(box) * 0.001, 1e-4});
  // Example: a 1000 × 500 box reaches 10 further in x and 5 in y; tolEqual matters for thin boxes,
  // as a 1e6 × 10 box has tolEqual = 1000, so reachY is 1000 rather than 2.
  const double reachX = std::max({Width(box) * 0.01, 2.0, tolEqual});
  const double reachY = std::max({Height(box) * 0.01, 2.0, tolEqual});
  return OdGeExtents2d(OdGePoint2d(box.minPoint().x - reachX, box.minPoint().y - reachY),
                       OdGePoint2d(box.maxPoint().x + reachX, box.maxPoint().y + reachY));
}

// For each rectangle, the later ones (by increasing index) whose reach meets its own: one sweep
// along x over the reaches, testing y for the pairs that meet in x.
std::vector<std::vector<std::size_t>> LaterNeighbours(const std::vector<DetectedRect>& rects) {
  std::vector<OdGeExtents2d> reach;
  reach.reserve(rects.size());
  for (const DetectedRect& rect : rects) {
    reach.push_back(ReachOf(rect.extents));
  }
  std::vector<std::size_t> byLeft(rects.size());
  for (std::size_t k = 0; k < byLeft.size(); ++k) {
    byLeft[k] = k;
  }
  std::sort(byLeft.begin(), byLeft.end(), [&](std::size_t a, std::size_t b) {
    return reach[a].minPoint().x < reach[b].minPoint().x;
  });
  std::vector<std::vector<std::size_t>> later(rects.size());
  std::vector<std::size_t> active;
  for (std::size_t index : byLeft) {
    const OdGeExtents2d& box = reach[index];
    // With boxes sorted by left edge, one whose right edge lies left of the current left edge
    // cannot meet this or any later box, so it leaves the active list.
    active.erase(std::remove_if(active.begin(), active.end(),
                                [&](std::size_t other) { return reach[other].maxPoint().x < box.minPoint().x; }),
                 active.end());
    for (std::size_t other : active) {
      // Touching counts as meeting; the pair is stored under the smaller index, so later[i] holds
      // only indices above i.
      if (reach[other].minPoint().y <= box.maxPoint().y && box.minPoint().y <= reach[other].maxPoint().y) {
        later[std::min(index, other)].push_back(std::max(index, other));
      }
    }
    active.push_back(index);
  }
  for (std::vector<std::size_t>& neighbours : later) {
    // Sorting restores increasing index order, the same order AllLater gives, so the outcome does
    // not depend on the sweep's order.
    std::sort(neighbours.begin(), neighbours.end());
  }
  return later;
}

// Every later rectangle is a neighbour: for boxes whose reach cannot be worked out.
std::vector<std::vector<std::size_t>> AllLater(std::size_t count) {
  std::vector<std::vector<std::size_t>> later(count);
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t j = i + 1; j < count; ++j) {
      later[i].push_back(j);
    }
  }
  return later;
}

bool AllValid(const std::vector<DetectedRect>& rects) {
  return std::all_of(rects.begin(), rects.end(),
                     [](const DetectedRect& rect) { return rect.extents.isValidExtents(); });
}

}  // namespace

void DropDuplicateAndNestedRects(std::vector<DetectedRect>& rects) {
  DropNonFinite(rects);
  const std::size_t count = rects.size();
  const std::vector<std::vector<std::size_t>> later = AllValid(rects) ? LaterNeighbours(rects) : AllLater(count);
  std::vector<bool> keep(count, true);
  for (std::size_t i = 0; i < count; ++i) {
    // keep[i] in the condition stops comparing i as soon as it is dropped, and a dropped j is
    // skipped, so a dropped rectangle removes nothing more.
    for (std::size_t k = 0; k < later[i].size() && keep[i]; ++k) {
      const std::size_t j = later[i][k];
      if (!keep[j]) {
        continue;
      }
      const OdGeExtents2d& a = rects[i].extents;
      const OdGeExtents2d& b = rects[j].extents;
      // Testing a's side first means mutual containment drops the later one. Example: if 0 lies
      // inside 1, 0 is dropped at j = 1, and 1 is then compared with later rectangles in its own
      // turn.
      if (IsAlmostEqual(a, b) || Contains(a, b)) {
        keep[j] = false;
      } else if (Contains(b, a)) {
        keep[i] = false;
      }
    }
  }
  std::vector<DetectedRect> filtered;
  filtered.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    if (keep[i]) {
      filtered.push_back(std::move(rects[i]));
    }
  }
  rects.swap(filtered);
}

}  // namespace impl
}  // namespace sheetcast

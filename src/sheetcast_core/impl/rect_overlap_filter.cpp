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
  const double tolEqual = std::max({Width(a) * 0.001, Height(a) * 0.001, 1e-4});
  return std::fabs(b.minPoint().x - a.minPoint().x) <= tolEqual &&
         std::fabs(b.minPoint().y - a.minPoint().y) <= tolEqual &&
         std::fabs(b.maxPoint().x - a.maxPoint().x) <= tolEqual &&
         std::fabs(b.maxPoint().y - a.maxPoint().y) <= tolEqual;
}

// inner within outer enlarged by the containment tolerances of outer.
bool Contains(const OdGeExtents2d& outer, const OdGeExtents2d& inner) {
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

}  // namespace

void DropDuplicateAndNestedRects(std::vector<DetectedRect>& rects) {
  DropNonFinite(rects);
  const std::size_t count = rects.size();
  std::vector<bool> keep(count, true);
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t j = i + 1; j < count && keep[i]; ++j) {
      if (!keep[j]) {
        continue;
      }
      const OdGeExtents2d& a = rects[i].extents;
      const OdGeExtents2d& b = rects[j].extents;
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

#pragma once
// Page order of detected frames: rows of frames that share a vertical band, the rows from top to
// bottom and the frames of a row from left to right. Works on any item type with a member
// `extents` (OdGeExtents2d); nothing else of an item is read, and items are copied whole.
// Y grows upward: an item's top is the y of its maximum point.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "ge_extents2d.h"
#include "ge_point2d.h"
#include "impl/tolerant_sort.h"

namespace sheetcast {
namespace impl {

// True when the y ranges of a and b overlap, touch or lie at most 1e-6 apart; x plays no part.
inline bool IsYOverlap(const OdGeExtents2d& a, const OdGeExtents2d& b) {
  const double tol = 1e-6;
  const double overlap =
      std::min(a.maxPoint().y, b.maxPoint().y) - std::max(a.minPoint().y, b.minPoint().y);
  return overlap >= -tol;
}

// The smallest box holding both; each coordinate is a plain minimum or maximum (no validity test).
inline OdGeExtents2d UnionExtents(const OdGeExtents2d& a, const OdGeExtents2d& b) {
  return OdGeExtents2d(OdGePoint2d(std::min(a.minPoint().x, b.minPoint().x),
                                   std::min(a.minPoint().y, b.minPoint().y)),
                       OdGePoint2d(std::max(a.maxPoint().x, b.maxPoint().x),
                                   std::max(a.maxPoint().y, b.maxPoint().y)));
}

namespace frame_sort_detail {

// First keys closer than this count as equal, and the second key decides. Such orderings are not
// transitive, hence the tolerant sort.
constexpr double kKeyTolerance = 1e-6;

inline bool TopThenLeftLess(const OdGeExtents2d& a, const OdGeExtents2d& b) {
  if (std::fabs(a.maxPoint().y - b.maxPoint().y) > kKeyTolerance) {
    return a.maxPoint().y > b.maxPoint().y;
  }
  return a.minPoint().x < b.minPoint().x;
}

inline bool LeftThenTopLess(const OdGeExtents2d& a, const OdGeExtents2d& b) {
  if (std::fabs(a.minPoint().x - b.minPoint().x) > kKeyTolerance) {
    return a.minPoint().x < b.minPoint().x;
  }
  return a.maxPoint().y > b.maxPoint().y;
}

template <typename T>
struct Row {
  OdGeExtents2d yBand;
  std::vector<T> members;
};

// Puts the item into the first row its y range overlaps, merging every other overlapped row into
// that one (the highest index first); a new row when it overlaps none.
template <typename T>
void AddToRows(std::vector<Row<T>>& rows, const T& item) {
  std::vector<std::size_t> overlapRows;
  for (std::size_t index = 0; index < rows.size(); ++index) {
    if (IsYOverlap(rows[index].yBand, item.extents)) {
      overlapRows.push_back(index);
    }
  }
  if (overlapRows.empty()) {
    rows.push_back(Row<T>{item.extents, std::vector<T>(1, item)});
    return;
  }
  Row<T>& target = rows[overlapRows.front()];
  target.members.push_back(item);
  target.yBand = UnionExtents(target.yBand, item.extents);
  for (std::size_t k = overlapRows.size() - 1; k > 0; --k) {
    Row<T>& merged = rows[overlapRows[k]];
    target.members.insert(target.members.end(), merged.members.begin(), merged.members.end());
    target.yBand = UnionExtents(target.yBand, merged.yBand);
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(overlapRows[k]));
  }
}

}  // namespace frame_sort_detail

// Reorders items in place into page order: sorted by top (then left edge), grouped into rows of
// overlapping y ranges (IsYOverlap against the union of the row so far), the rows ordered by top
// then left edge of their union, the members of each row by left edge then top. Keys within 1e-6
// count as equal. The same items come back, each once; items that the orderings find equivalent
// may come out in either order.
template <typename T>
void SortByYOverlapRows(std::vector<T>& items) {
  using frame_sort_detail::Row;
  if (items.size() < 2) {
    return;
  }
  SortWithTolerantOrder(items, [](const T& a, const T& b) {
    return frame_sort_detail::TopThenLeftLess(a.extents, b.extents);
  });
  std::vector<Row<T>> rows;
  for (const T& item : items) {
    frame_sort_detail::AddToRows(rows, item);
  }
  SortWithTolerantOrder(rows, [](const Row<T>& a, const Row<T>& b) {
    return frame_sort_detail::TopThenLeftLess(a.yBand, b.yBand);
  });
  std::vector<T> sorted;
  sorted.reserve(items.size());
  for (Row<T>& row : rows) {
    SortWithTolerantOrder(row.members, [](const T& a, const T& b) {
      return frame_sort_detail::LeftThenTopLess(a.extents, b.extents);
    });
    sorted.insert(sorted.end(), row.members.begin(), row.members.end());
  }
  items.swap(sorted);
}

}  // namespace impl
}  // namespace sheetcast

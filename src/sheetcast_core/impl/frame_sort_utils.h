#pragma once
// Page order of detected frames: rows of frames that share a vertical band, the rows from top to
// bottom and the frames of a row from left to right. Works on any item type with a member
// `extents` (OdGeExtents2d); nothing else of an item is read, and items are copied whole.
// Y grows upward: an item's top is the y of its maximum point.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <utility>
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
// that one (the highest index first); a new row when it overlaps none. Each item is tested
// against every row: items times rows tests.
template <typename T>
void AddToRows(std::vector<Row<T>>& rows, T&& item) {
  std::vector<std::size_t> overlapRows;
  for (std::size_t index = 0; index < rows.size(); ++index) {
    if (IsYOverlap(rows[index].yBand, item.extents)) {
      overlapRows.push_back(index);
    }
  }
  if (overlapRows.empty()) {
    rows.push_back(Row<T>{item.extents, std::vector<T>()});
    rows.back().members.push_back(std::move(item));
    return;
  }
  Row<T>& target = rows[overlapRows.front()];
  target.yBand = UnionExtents(target.yBand, item.extents);
  target.members.push_back(std::move(item));
  for (std::size_t k = overlapRows.size() - 1; k > 0; --k) {
    Row<T>& merged = rows[overlapRows[k]];
    target.members.insert(target.members.end(), std::make_move_iterator(merged.members.begin()),
                          std::make_move_iterator(merged.members.end()));
    target.yBand = UnionExtents(target.yBand, merged.yBand);
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(overlapRows[k]));
  }
}

// Both groupings move the items out of items into the rows.
template <typename T>
std::vector<Row<T>> GroupRowByRow(std::vector<T>& items) {
  std::vector<Row<T>> rows;
  for (T& item : items) {
    AddToRows(rows, std::move(item));
  }
  return rows;
}

// Finite extents whose top is not below their bottom.
inline bool HasPlainYRange(const OdGeExtents2d& box) {
  return std::isfinite(box.minPoint().x) && std::isfinite(box.maxPoint().x) &&
         std::isfinite(box.minPoint().y) && std::isfinite(box.maxPoint().y) &&
         box.minPoint().y <= box.maxPoint().y;
}

// The same rows as GroupRowByRow when every item has a plain y range, in n log n: the rows are
// the groups of y ranges that chain together with gaps of at most the overlap tolerance, found
// by one sweep from the bottom. Rows come in the order of their first item in items, members in
// the order of items.
template <typename T>
std::vector<Row<T>> GroupBySweep(std::vector<T>& items) {
  std::vector<std::size_t> byBottom(items.size());
  for (std::size_t k = 0; k < items.size(); ++k) {
    byBottom[k] = k;
  }
  std::sort(byBottom.begin(), byBottom.end(), [&](std::size_t a, std::size_t b) {
    const double bottomA = items[a].extents.minPoint().y;
    const double bottomB = items[b].extents.minPoint().y;
    return bottomA < bottomB || (bottomA == bottomB && a < b);
  });
  std::vector<std::size_t> group(items.size());
  std::size_t groups = 0;
  OdGeExtents2d band;
  for (std::size_t k = 0; k < byBottom.size(); ++k) {
    const OdGeExtents2d& extents = items[byBottom[k]].extents;
    if (k == 0 || !IsYOverlap(band, extents)) {
      band = extents;
      ++groups;
    } else {
      band = UnionExtents(band, extents);
    }
    group[byBottom[k]] = groups - 1;
  }
  std::vector<std::size_t> rowOfGroup(groups, groups);
  std::vector<Row<T>> rows;
  for (std::size_t k = 0; k < items.size(); ++k) {
    std::size_t& row = rowOfGroup[group[k]];
    if (row == groups) {
      row = rows.size();
      rows.push_back(Row<T>{items[k].extents, std::vector<T>()});
    }
    rows[row].yBand = UnionExtents(rows[row].yBand, items[k].extents);
    rows[row].members.push_back(std::move(items[k]));
  }
  return rows;
}

template <typename T>
bool AllHavePlainYRanges(const std::vector<T>& items) {
  for (const T& item : items) {
    if (!HasPlainYRange(item.extents)) {
      return false;
    }
  }
  return true;
}

}  // namespace frame_sort_detail

// Reorders items in place into page order: sorted by top (then left edge), grouped into rows of
// overlapping y ranges (IsYOverlap against the union of the row so far), the rows ordered by top
// then left edge of their union, the members of each row by left edge then top. Keys within 1e-6
// count as equal. The same items come back, each once; items that the orderings find equivalent
// may come out in either order. Lists whose extents are all finite with top not below bottom are
// grouped in n log n; any other list item by item against every row.
template <typename T>
void SortByYOverlapRows(std::vector<T>& items) {
  using frame_sort_detail::Row;
  if (items.size() < 2) {
    return;
  }
  SortWithTolerantOrder(items, [](const T& a, const T& b) {
    return frame_sort_detail::TopThenLeftLess(a.extents, b.extents);
  });
  std::vector<Row<T>> rows = frame_sort_detail::AllHavePlainYRanges(items)
                                 ? frame_sort_detail::GroupBySweep(items)
                                 : frame_sort_detail::GroupRowByRow(items);
  SortWithTolerantOrder(rows, [](const Row<T>& a, const Row<T>& b) {
    return frame_sort_detail::TopThenLeftLess(a.yBand, b.yBand);
  });
  std::vector<T> sorted;
  sorted.reserve(items.size());
  for (Row<T>& row : rows) {
    SortWithTolerantOrder(row.members, [](const T& a, const T& b) {
      return frame_sort_detail::LeftThenTopLess(a.extents, b.extents);
    });
    sorted.insert(sorted.end(), std::make_move_iterator(row.members.begin()),
                  std::make_move_iterator(row.members.end()));
  }
  items.swap(sorted);
}

}  // namespace impl
}  // namespace sheetcast

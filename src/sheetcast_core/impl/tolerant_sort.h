#pragma once
// An in-place sort for orderings that compare with a tolerance. Such orderings are irreflexive
// and asymmetric but not transitive, which std::sort does not allow (it may run past the list).
// A merge sort only ever compares two elements and takes one of them, so it finishes in
// n log n comparisons and stays within the list whatever the ordering; where the ordering is a
// strict weak order the result is sorted, with equivalent elements in their original order.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace sheetcast {
namespace impl {

// Sorts items by less; buffer is scratch space (its content is left unspecified), so that many
// small sorts need no allocation each.
template <typename T, typename Less>
void SortWithTolerantOrder(std::vector<T>& items, Less less, std::vector<T>& buffer) {
  const std::size_t count = items.size();
  if (count < 2) {
    return;
  }
  buffer.resize(count);  // within its capacity after the first of many sorts
  for (std::size_t width = 1; width < count; width *= 2) {
    for (std::size_t left = 0; left < count; left += 2 * width) {
      const std::size_t middle = std::min(left + width, count);
      const std::size_t right = std::min(left + 2 * width, count);
      if (middle == right || !less(items[middle], items[middle - 1])) {
        std::move(items.begin() + left, items.begin() + right, buffer.begin() + left);
        continue;  // the two runs are already in order
      }
      std::size_t a = left;
      std::size_t b = middle;
      std::size_t out = left;
      while (a < middle && b < right) {
        buffer[out++] = less(items[b], items[a]) ? std::move(items[b++]) : std::move(items[a++]);
      }
      std::move(items.begin() + a, items.begin() + middle, buffer.begin() + out);
      out += middle - a;
      std::move(items.begin() + b, items.begin() + right, buffer.begin() + out);
    }
    items.swap(buffer);
  }
}

// Sorts items by less.
template <typename T, typename Less>
void SortWithTolerantOrder(std::vector<T>& items, Less less) {
  std::vector<T> buffer;
  SortWithTolerantOrder(items, less, buffer);
}

}  // namespace impl
}  // namespace sheetcast

#pragma once
// Horizontal and vertical lines in the projected plane, for the line-segment rectangle search.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "ge_point2d.h"
#include "utils/large_block_allocator.h"

namespace sheetcast {
namespace impl {

// A horizontal line (commonCoord = y, ends along x) or a vertical one (commonCoord = x, ends
// along y), drawing units; minCoord <= maxCoord.
struct OrthoLine {
  double commonCoord;
  double minCoord;
  double maxCoord;
};

// A list of lines; lists of millions of lines are laid out in huge pages. The drawn lines are
// given room for a line per entity up front, a block larger than the heap keeps free, so their
// memory is fresh and its page faults are what huge pages make few.
using OrthoLineList = std::vector<OrthoLine, utils::LargeBlockAllocator<OrthoLine>>;

// The horizontal and vertical lines of one search.
struct OrthoLineSet {
  OrthoLineList hLines;
  OrthoLineList vLines;
};

// Adds the segment s-e to lines when it is at least minSize long and runs horizontally or
// vertically within 0.1 % of its length (at the mean of its two common coordinates). Slanted,
// shorter and non-finite segments are dropped.
void ClassifySegment(const OdGePoint2d& s, const OdGePoint2d& e, double minSize, OrthoLineSet& lines);

// Keeps one of each set of identical lines (a block inserted many times at one place repeats
// its lines), in order of common coordinate, then start, then end. scratch is working room,
// reused from call to call (its contents are lost).
void DropRepeatedLines(OrthoLineList& lines, std::vector<OrthoLine>& scratch);

// Lines whose common coordinates lie within 0.01 of each other count as one row, ordered by their
// start; otherwise by common coordinate.
bool OrthoLineLess(const OrthoLine& a, const OrthoLine& b);

// Sorts lines by OrthoLineLess (row order) and joins, row by row, pieces that overlap, touch or
// are separated by at most max(5.0, 1 % of the length joined so far), in place. lines must be in
// the order DropRepeatedLines leaves (common coordinate, then start, then end).
void MergeLines(OrthoLineList& lines);


// Lines ordered by their common coordinate, for range look-ups. Coordinates must be finite.
class OrthoLineIndex {
 public:
  // Lines in any order; sorted in time linear in their number unless many share a common
  // coordinate.
  explicit OrthoLineIndex(OrthoLineList lines);

  bool empty() const { return m_lines.empty(); }
  // The lines by common coordinate, then start, then end.
  const OrthoLineList& lines() const { return m_lines; }

  // Calls visit(line) for every line with lo <= commonCoord <= hi, by increasing commonCoord,
  // until visit returns true; true when one did.
  template <typename Visit>
  bool AnyBetween(double lo, double hi, Visit visit) const {
    for (std::size_t k = LowerBound(lo); k < m_lines.size() && m_lines[k].commonCoord <= hi; ++k) {
      if (visit(m_lines[k])) {
        return true;
      }
    }
    return false;
  }

  // AnyBetween over the lines whose length (maxCoord - minCoord) is at least minLength; stretches
  // of shorter lines are passed over whole, so a search for long lines among many short ones
  // looks at few of them.
  template <typename Visit>
  bool AnyLongBetween(double lo, double hi, double minLength, Visit visit) const {
    std::size_t k = LowerBound(lo);
    while (k < m_lines.size() && m_lines[k].commonCoord <= hi) {
      const std::size_t block = k / kBlockSize;
      const std::size_t blockEnd = std::min(m_lines.size(), (block + 1) * kBlockSize);
      if (m_blockLongest[block] < minLength) {
        k = blockEnd;
        continue;
      }
      for (; k < blockEnd && m_lines[k].commonCoord <= hi; ++k) {
        if (!(m_lines[k].maxCoord - m_lines[k].minCoord < minLength) && visit(m_lines[k])) {
          return true;
        }
      }
    }
    return false;
  }

 private:
  static constexpr std::size_t kBlockSize = 32;

  std::size_t LowerBound(double value) const;

  OrthoLineList m_lines;
  std::vector<double> m_blockLongest;  // the longest line of each block of kBlockSize lines
};

}  // namespace impl
}  // namespace sheetcast

#pragma once
// A packed R-tree over fixed 2D boxes: built once (sort-tile-recursive packing), then asked for
// the boxes that meet an area in O(log n + boxes found). Used to find the entities a page shows
// without walking all of them.
#include <cstdint>
#include <vector>

namespace pdf_export {

// An axis-parallel box; minimum <= maximum in both coordinates when valid.
struct Box2d {
  double minX = 0.0;
  double minY = 0.0;
  double maxX = 0.0;
  double maxY = 0.0;

  // Boxes that touch meet.
  bool meets(const Box2d& other) const {
    return minX <= other.maxX && other.minX <= maxX && minY <= other.maxY && other.minY <= maxY;
  }
};

class BoxIndex {
 public:
  // Item i of the index is boxes[i]; every box must be finite and valid.
  explicit BoxIndex(const std::vector<Box2d>& boxes);

  // Appends to items every item whose box meets area, in no particular order.
  void query(const Box2d& area, std::vector<std::uint32_t>& items) const;
  std::size_t size() const { return m_items.size(); }

 private:
  // A node of one level: its box and the range of its children in the level below (for the
  // leaves: the range in m_items).
  struct Node {
    Box2d box;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
  };

  void buildLeaves(const std::vector<Box2d>& boxes);
  void buildLevelAbove();

  std::vector<std::uint32_t> m_items;         // item numbers, grouped by leaf
  std::vector<Box2d> m_itemBoxes;             // the box of each entry of m_items
  std::vector<std::vector<Node>> m_levels;    // m_levels[0]: leaves; back(): the root level
};

}  // namespace pdf_export

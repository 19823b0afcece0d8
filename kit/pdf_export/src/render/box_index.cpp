/*
 * Builds a packed tree from the bottom up. Leaves take the item numbers in tile order, sixteen to
 * a node, and each level above tiles the nodes below and groups them sixteen at a time until a
 * single root remains. query walks down from the root level with an explicit stack. It opens only
 * nodes whose box meets the area and tests each item box at the leaves.
 */
#include "render/box_index.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace pdf_export {
namespace {

// Children per node: few enough that a node's test is cheap, enough that the tree stays flat.
constexpr std::size_t kNodeCapacity = 16;

// Halving each coordinate before adding keeps the centre finite where the plain sum of two huge
// coordinates would overflow.
double centreX(const Box2d& box) { return box.minX / 2.0 + box.maxX / 2.0; }
double centreY(const Box2d& box) { return box.minY / 2.0 + box.maxY / 2.0; }

Box2d unionOf(const Box2d& a, const Box2d& b) {
  return Box2d{std::min(a.minX, b.minX), std::min(a.minY, b.minY), std::max(a.maxX, b.maxX),
               std::max(a.maxY, b.maxY)};
}

// Orders order[] (indexes into boxes) so that runs of kNodeCapacity are compact tiles: vertical
// slices by centre x, each sorted by centre y.
void tileOrder(const std::vector<Box2d>& boxes, std::vector<std::uint32_t>& order) {
  const auto byX = [&](std::uint32_t a, std::uint32_t b) { return centreX(boxes[a]) < centreX(boxes[b]); };
  const auto byY = [&](std::uint32_t a, std::uint32_t b) { return centreY(boxes[a]) < centreY(boxes[b]); };
  std::sort(order.begin(), order.end(), byX);
  // Example: 1000 boxes need 63 nodes, so there are ceil(sqrt(63)) = 8 slices of 128 boxes each,
  // and each slice sorted by centre y yields eight leaves of 16.
  const std::size_t nodes = (order.size() + kNodeCapacity - 1) / kNodeCapacity;
  const auto slices = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(nodes))));
  const std::size_t sliceSize = std::max<std::size_t>(1, slices) * kNodeCapacity;
  for (std::size_t start = 0; start < order.size(); start += sliceSize) {
    const std::size_t end = std::min(order.size(), start + sliceSize);
    std::sort(order.begin() + static_cast<std::ptrdiff_t>(start), order.begin() + static_cast<std::ptrdiff_t>(end), byY);
  }
}

}  // namespace

BoxIndex::BoxIndex(const std::vector<Box2d>& boxes) {
  // With no boxes there are no levels, and query returns nothing.
  if (boxes.empty()) return;
  buildLeaves(boxes);
  while (m_levels.back().size() > 1) buildLevelAbove();
}

void BoxIndex::buildLeaves(const std::vector<Box2d>& boxes) {
  m_items.resize(boxes.size());
  std::iota(m_items.begin(), m_items.end(), 0u);
  tileOrder(boxes, m_items);
  m_itemBoxes.reserve(boxes.size());
  // m_itemBoxes stays parallel to m_items, so a leaf's range indexes both.
  for (std::uint32_t item : m_items) m_itemBoxes.push_back(boxes[item]);
  std::vector<Node> leaves;
  for (std::size_t first = 0; first < m_items.size(); first += kNodeCapacity) {
    Node leaf;
    leaf.first = static_cast<std::uint32_t>(first);
    leaf.count = static_cast<std::uint32_t>(std::min(kNodeCapacity, m_items.size() - first));
    // The union starts from the first child's box, so the origin is never pulled into a node's
    // box.
    leaf.box = m_itemBoxes[first];
    for (std::uint32_t i = 1; i < leaf.count; ++i) leaf.box = unionOf(leaf.box, m_itemBoxes[first + i]);
    leaves.push_back(leaf);
  }
  m_levels.push_back(std::move(leaves));
}

void BoxIndex::buildLevelAbove() {
  // Tiling reorders this level's nodes; their own child ranges stay valid.
  std::vector<Node>& below = m_levels.back();
  std::vector<Box2d> boxes;
  boxes.reserve(below.size());
  for (const Node& node : below) boxes.push_back(node.box);
  std::vector<std::uint32_t> order(below.size());
  std::iota(order.begin(), order.end(), 0u);
  tileOrder(boxes, order);
  std::vector<Node> tiled;
  tiled.reserve(below.size());
  for (std::uint32_t i : order) tiled.push_back(below[i]);
  // This level is reordered in place before the level above is built, so the parent ranges index
  // the new order; each node's own child range still points into the level below, which is
  // unchanged.
  below = std::move(tiled);

  std::vector<Node> above;
  for (std::size_t first = 0; first < below.size(); first += kNodeCapacity) {
    Node node;
    node.first = static_cast<std::uint32_t>(first);
    node.count = static_cast<std::uint32_t>(std::min(kNodeCapacity, below.size() - first));
    node.box = below[first].box;
    for (std::uint32_t i = 1; i < node.count; ++i) node.box = unionOf(node.box, below[first + i].box);
    above.push_back(node);
  }
  m_levels.push_back(std::move(above));
}

void BoxIndex::query(const Box2d& area, std::vector<std::uint32_t>& items) const {
  if (m_levels.empty()) return;
  // (level, node) pairs still to open; the tree is at most a dozen levels deep.
  std::vector<std::pair<std::size_t, std::uint32_t>> open;
  const std::size_t top = m_levels.size() - 1;
  for (std::uint32_t i = 0; i < m_levels[top].size(); ++i) open.emplace_back(top, i);
  while (!open.empty()) {
    const auto [level, index] = open.back();
    open.pop_back();
    const Node& node = m_levels[level][index];
    // A node whose box misses the area is skipped with its whole subtree; at leaves, each item box
    // is still tested, since a leaf's box can meet the area while some of its items do not.
    if (!node.box.meets(area)) continue;
    if (level == 0) {
      for (std::uint32_t i = node.first; i < node.first + node.count; ++i) {
        if (m_itemBoxes[i].meets(area)) items.push_back(m_items[i]);
      }
      continue;
    }
    for (std::uint32_t i = node.first; i < node.first + node.count; ++i) open.emplace_back(level - 1, i);
  }
}

}  // namespace pdf_export

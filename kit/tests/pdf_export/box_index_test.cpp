// The packed box index finds exactly the boxes that meet an area, whatever their layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "render/box_index.h"

namespace {

using pdf_export::Box2d;
using pdf_export::BoxIndex;

std::vector<std::uint32_t> bruteForce(const std::vector<Box2d>& boxes, const Box2d& area) {
  std::vector<std::uint32_t> found;
  for (std::uint32_t i = 0; i < boxes.size(); ++i) {
    if (boxes[i].meets(area)) found.push_back(i);
  }
  return found;
}

std::vector<std::uint32_t> queried(const BoxIndex& index, const Box2d& area) {
  std::vector<std::uint32_t> found;
  index.query(area, found);
  std::sort(found.begin(), found.end());
  return found;
}

// Random small boxes, long thin ones, points and a few huge ones, in clusters far apart: every
// area finds what a walk over all boxes finds, no item twice.
TEST(BoxIndex, FindsWhatAWalkOverAllBoxesFinds) {
  std::mt19937 random(12345);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (std::size_t count : {0u, 1u, 15u, 16u, 17u, 257u, 5000u}) {
    SCOPED_TRACE(count);
    std::vector<Box2d> boxes;
    for (std::size_t i = 0; i < count; ++i) {
      const double cluster = (i % 3 == 0) ? 1e6 : 0.0;
      const double x = cluster + unit(random) * 1000.0, y = unit(random) * 1000.0;
      double width = unit(random) * 10.0, height = unit(random) * 10.0;
      if (i % 7 == 0) width = 0.0, height = 0.0;           // a point
      if (i % 11 == 0) width = 900.0;                       // long and thin
      if (i % 997 == 0) width = 2e6, height = 2e6;          // over everything
      boxes.push_back(Box2d{x, y, x + width, y + height});
    }
    const BoxIndex index(boxes);
    EXPECT_EQ(index.size(), count);
    for (int q = 0; q < 200; ++q) {
      const double x = (q % 2 ? 1e6 : 0.0) + unit(random) * 1100.0 - 50.0, y = unit(random) * 1100.0 - 50.0;
      const Box2d area{x, y, x + unit(random) * 100.0, y + unit(random) * 100.0};
      ASSERT_EQ(queried(index, area), bruteForce(boxes, area));
    }
  }
}

// Edges that touch meet; an area between boxes finds none.
TEST(BoxIndex, TouchingEdgesMeetAndGapsDoNot) {
  std::vector<Box2d> boxes;
  for (int i = 0; i < 100; ++i) boxes.push_back(Box2d{i * 10.0, 0.0, i * 10.0 + 5.0, 5.0});
  const BoxIndex index(boxes);
  EXPECT_EQ(queried(index, Box2d{5.0, 5.0, 10.0, 9.0}), (std::vector<std::uint32_t>{0, 1}));
  EXPECT_TRUE(queried(index, Box2d{5.5, 0.0, 9.5, 5.0}).empty());
  EXPECT_TRUE(queried(index, Box2d{0.0, 5.5, 1000.0, 6.0}).empty());
  EXPECT_EQ(queried(index, Box2d{-1e300, -1e300, 1e300, 1e300}).size(), 100u);
}

}  // namespace

#include "utils/large_block_allocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using sheetcast::utils::kLargeBlockBytes;
using sheetcast::utils::LargeBlockAllocator;

struct Item {
  double a;
  double b;
  double c;
};

// A list that grows from heap blocks into mapped ones, across several sizes of mapped block, keeps
// every item; mapped blocks lie on 2 MB boundaries. Under the sanitizers this also catches a
// block given back the wrong way.
TEST(LargeBlockAllocator, ListsGrowingPastTheLargeBlockSizeKeepTheirItems) {
  std::vector<Item, LargeBlockAllocator<Item>> items;
  const std::size_t count = 3 * kLargeBlockBytes / sizeof(Item) + 7;
  for (std::size_t k = 0; k < count; ++k) {
    items.push_back(Item{static_cast<double>(k), -static_cast<double>(k), 0.5 * k});
    if (items.size() * sizeof(Item) >= kLargeBlockBytes && items.size() == items.capacity()) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(items.data()) % (2u << 20), 0u) << items.size();
    }
  }
  for (std::size_t k = 0; k < count; ++k) {
    ASSERT_EQ(items[k].a, static_cast<double>(k));
    ASSERT_EQ(items[k].b, -static_cast<double>(k));
    ASSERT_EQ(items[k].c, 0.5 * k);
  }
  items.shrink_to_fit();  // back to a block just large enough
  items.resize(10);
  items.shrink_to_fit();  // from a mapped block to a heap block
  EXPECT_EQ(items[9].a, 9.0);
}

TEST(LargeBlockAllocator, AnImpossibleSizeRaisesBadAlloc) {
  LargeBlockAllocator<Item> allocator;
  EXPECT_THROW(allocator.allocate(static_cast<std::size_t>(-1) / sizeof(Item) + 1), std::bad_alloc);
  EXPECT_THROW(allocator.allocate(static_cast<std::size_t>(-1) / sizeof(Item)), std::bad_alloc);
}

}  // namespace

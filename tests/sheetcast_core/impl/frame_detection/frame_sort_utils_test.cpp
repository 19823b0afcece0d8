/*
 * Tests the row ordering in frame_sort_utils. The cases show that SortByYOverlapRows joins items
 * whose y ranges overlap or come within 1e-6 into one row, and merges rows transitively through
 * any item that bridges them. Rows run top to bottom and items within a row left to right; left
 * edges within 1e-6 are treated as equal, with the higher top first. Item carries extents and a
 * name, and NamesOf concatenates the names so an ordering reads as a string. Later tests check
 * that the sort keeps every item under an intransitive comparison, that GroupBySweep forms the
 * same rows as GroupRowByRow, and the two helpers IsYOverlap and UnionExtents.
 */
#include "impl/frame_sort_utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using sheetcast::impl::IsYOverlap;
using sheetcast::impl::SortByYOverlapRows;
using sheetcast::impl::UnionExtents;

struct Item {
  OdGeExtents2d extents;
  std::string name;
};

Item MakeItem(const std::string& name, double left, double bottom, double right, double top) {
  return Item{OdGeExtents2d(OdGePoint2d(left, bottom), OdGePoint2d(right, top)), name};
}

std::string NamesOf(const std::vector<Item>& items) {
  std::string names;
  for (const Item& item : items) {
    names += item.name;
  }
  return names;
}

struct OrderCase {
  const char* what;
  std::vector<Item> items;
  std::string expected;
};

TEST(SortByYOverlapRows, RowsTopToBottomFramesLeftToRight) {
  // "tall item joins bands": T spans y 1 to 9 and overlaps both A (8 to 10) and B (0 to 2), so all
  // three form one row ordered by left edge, giving BAT; without T the rows are separate and A
  // comes first. In "item overlapping two rows", A and J are 1.5e-6 apart, but both touch T, so
  // they still share a row; A comes before J because their left edges are equal and A's top is
  // higher.
  const std::vector<OrderCase> cases = {
      {"empty", {}, ""},
      {"one", {MakeItem("A", 0, 0, 4, 4)}, "A"},
      {"side by side", {MakeItem("A", 0, 0, 4, 4), MakeItem("B", 10, 1, 14, 5)}, "AB"},
      {"stacked with a gap", {MakeItem("B", 0, 0, 4, 5), MakeItem("A", 10, 6, 14, 10)}, "AB"},
      {"touching rows merge", {MakeItem("A", 10, 5, 14, 10), MakeItem("B", 0, 0, 4, 5)}, "BA"},
      {"gap of 5e-7 merges", {MakeItem("A", 10, 5, 14, 10), MakeItem("B", 0, 0, 4, 5 - 5e-7)}, "BA"},
      {"gap of 2e-6 does not", {MakeItem("B", 0, 0, 4, 5 - 2e-6), MakeItem("A", 10, 5, 14, 10)}, "AB"},
      {"left edges within 1e-6, higher first",
       {MakeItem("A", 0, 0, 4, 4), MakeItem("B", 5e-7, 2, 4, 6)}, "BA"},
      {"tall item joins bands",
       {MakeItem("A", 5, 8, 9, 10), MakeItem("B", 0, 0, 4, 2), MakeItem("T", 10, 1, 14, 9)}, "BAT"},
      {"without the tall item", {MakeItem("A", 5, 8, 9, 10), MakeItem("B", 0, 0, 4, 2)}, "AB"},
      {"item overlapping two rows merges them",
       {MakeItem("T", 50, 0, 54, 10 - 7e-7), MakeItem("J", 0, 5, 4, 10 - 1.5e-6),
        MakeItem("A", 0, 10, 4, 20)},
       "AJT"},
      {"six sheets in two rows",
       {MakeItem("f", 200, 0, 300, 50), MakeItem("a", 0, 60, 100, 110), MakeItem("d", 0, 0, 100, 50),
        MakeItem("c", 200, 60, 300, 110), MakeItem("e", 100, 0, 200, 50), MakeItem("b", 100, 60, 200, 110)},
       "abcdef"},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Item> items = c.items;
    // Each case sorts its own copy, leaving the table row unchanged.
    SortByYOverlapRows(items);
    EXPECT_EQ(NamesOf(items), c.expected);
  }
}

TEST(SortByYOverlapRows, IdenticalItemsAllStay) {
  std::vector<Item> items = {MakeItem("A", 0, 0, 4, 4), MakeItem("B", 0, 0, 4, 4), MakeItem("C", 9, 0, 12, 4)};
  SortByYOverlapRows(items);
  const std::string names = NamesOf(items);
  // A and B have the same extents, so the test accepts either order between them; only C's place
  // is fixed.
  EXPECT_TRUE(names == "ABC" || names == "BAC") << names;
}

// Tops chained 7e-7 apart make the orderings intransitive: each neighbouring pair is ordered by
// left edge, the far ends by top. The sort must still finish with the same items.
TEST(SortByYOverlapRows, IntransitiveOrderingKeepsEveryItem) {
  std::vector<Item> items;
  for (int i = 0; i < 60; ++i) {
    const double top = 100.0 - i * 7e-7;
    // Since 37 and 60 share no factor, each left edge from 0 to 59 occurs exactly once, scrambled
    // against the order of the tops.
    const double left = (i * 37) % 60;  // left edges out of order
    // The heights vary from 3 to 9. Each name ends in a comma so the concatenation stays
    // unambiguous: "1,2," cannot be confused with "12,".
    items.push_back(MakeItem(std::to_string(i) + ",", left, top - 3.0 - (i % 7), left + 1.0, top));
  }
  std::vector<Item> sorted = items;
  SortByYOverlapRows(sorted);
  ASSERT_EQ(sorted.size(), items.size());
  auto byName = [](const Item& a, const Item& b) { return a.name < b.name; };
  std::sort(items.begin(), items.end(), byName);
  std::sort(sorted.begin(), sorted.end(), byName);
  // Both lists are sorted by name, so this compares the items as multisets and ignores the order
  // the row sort produced.
  EXPECT_EQ(NamesOf(sorted), NamesOf(items));
}

// Rows found item by item against every row, and by the sweep that replaces it for plain ranges:
// the same groups, on y ranges that touch, nearly touch and overlap by tolerance-sized amounts.
TEST(SortByYOverlapRows, SweepFindsTheRowsOfTheItemByItemGrouping) {
  using sheetcast::impl::frame_sort_detail::GroupBySweep;
  using sheetcast::impl::frame_sort_detail::GroupRowByRow;
  // A fixed-seed linear congruential generator, so every run builds the same 200 inputs; the upper
  // bits of the state are reduced modulo range.
  unsigned long long state = 7;
  auto next = [&state](int range) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((state >> 33) % static_cast<unsigned long long>(range));
  };
  for (int round = 0; round < 200; ++round) {
    std::vector<Item> items;
    const int count = 2 + next(30);
    for (int i = 0; i < count; ++i) {
      // Bottoms lie on a grid of 5, shifted by 0, 7e-7 or 1.4e-6. Tops lie 0 to 15 above, less up
      // to 1.4e-6, plus 1.5e-6, so every range is at least 1e-7 tall. Neighbouring ranges
      // therefore touch, overlap or miss each other by amounts on both sides of the 1e-6
      // tolerance.
      const double bottom = next(40) * 5.0 + next(3) * 7e-7;
      const double top = bottom + next(4) * 5.0 - next(3) * 7e-7 + 1.5e-6;
      items.push_back(MakeItem(std::to_string(i) + ",", next(100), bottom, 200.0, top));
    }
    // This reduces a grouping to a canonical form, with names sorted within each row and the rows
    // sorted, so that only membership is compared.
    auto groups = [](const std::vector<sheetcast::impl::frame_sort_detail::Row<Item>>& rows) {
      std::vector<std::string> names;
      for (const auto& row : rows) {
        std::vector<Item> members = row.members;
        std::sort(members.begin(), members.end(), [](const Item& a, const Item& b) { return a.name < b.name; });
        names.push_back(NamesOf(members));
      }
      std::sort(names.begin(), names.end());
      return names;
    };
    // GroupBySweep gets a separate copy, so any reordering it does cannot change the input to
    // GroupRowByRow.
    std::vector<Item> swept = items;
    EXPECT_EQ(groups(GroupBySweep(swept)), groups(GroupRowByRow(items))) << "round " << round;
  }
}

TEST(YOverlapHelpers, OverlapWithinOneMillionthAndPlainUnion) {
  const OdGeExtents2d low(OdGePoint2d(0, 0), OdGePoint2d(4, 5));
  // A gap of 9e-7 still counts as overlap; the 2e-6 gap below does not.
  EXPECT_TRUE(IsYOverlap(low, OdGeExtents2d(OdGePoint2d(9, 5 + 9e-7), OdGePoint2d(12, 8))));
  EXPECT_FALSE(IsYOverlap(low, OdGeExtents2d(OdGePoint2d(9, 5 + 2e-6), OdGePoint2d(12, 8))));
  // The union takes the minimum and the maximum on each axis: x from 0 to 12 and y from -2 to 5.
  const OdGeExtents2d both = UnionExtents(low, OdGeExtents2d(OdGePoint2d(9, -2), OdGePoint2d(12, 3)));
  EXPECT_EQ(both.minPoint().x, 0.0);
  EXPECT_EQ(both.minPoint().y, -2.0);
  EXPECT_EQ(both.maxPoint().x, 12.0);
  EXPECT_EQ(both.maxPoint().y, 5.0);
}

}  // namespace

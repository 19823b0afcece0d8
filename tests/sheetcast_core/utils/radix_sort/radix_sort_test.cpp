/*
 * Checks that StableSortByKey, given a list, a scratch vector and a function returning a double
 * key, leaves the items in the same order that std::stable_sort gives when it compares keys with
 * operator<. Each item carries the index it was created at, so the check catches keys out of order
 * and also equal keys that were swapped. The first test runs each generated key pattern at several
 * sizes. The second test passes one scratch vector to lists of changing sizes.
 */
#include "utils/radix_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// The position field is the item's index at creation and is the only thing compared after sorting.
struct Keyed {
  double key;
  std::size_t position;
};

// No NaN is included, so operator< stays a strict weak order that std::stable_sort can rely on.
std::vector<double> Specials() {
  const double inf = std::numeric_limits<double>::infinity();
  return {0.0, -0.0, 1.0, -1.0, inf, -inf, std::numeric_limits<double>::denorm_min(),
          -std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max(),
          std::numeric_limits<double>::lowest(), std::nextafter(1.0, 2.0), std::nextafter(1.0, 0.0),
          1e300, -1e-300, 123.4567, -123.4567};
}

// Lists the sort must put in the order a stable comparison sort gives, each generated in sizes
// on both sides of the point where the radix passes take over.
struct Case {
  std::string name;
  std::function<double(std::mt19937_64&, std::size_t)> value;
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"special values, zeros of both signs", [](std::mt19937_64& random, std::size_t) {
         const std::vector<double> specials = Specials();
         // With sixteen specials, values repeat often, and 0.0 and -0.0 compare equal, so they
         // must keep their input order even though their bits differ.
         return specials[random() % specials.size()];
       }},
      {"all equal (every digit shared)", [](std::mt19937_64&, std::size_t) { return 42.5; }},
      {"neighbouring doubles (only low digits differ)", [](std::mt19937_64& random, std::size_t) {
         double value = -1000.0;
         // This takes up to 4999 steps toward zero from -1000.0, so every value stays negative and
         // close to -1000.0.
         for (std::uint64_t steps = random() % 5000; steps > 0; --steps) {
           value = std::nextafter(value, 0.0);
         }
         return value;
       }},
      {"coordinates of a drawing, both signs", [](std::mt19937_64& random, std::size_t) {
         // An integer in [-1000000, 999999] is scaled by 0.37 and rounded to four decimals, so a
         // draw of 1000 gives 370.
         return std::round((static_cast<double>(random() % 2000000) - 1000000.0) * 0.37 * 1e4) / 1e4;
       }},
      {"already sorted with repeats", [](std::mt19937_64&, std::size_t index) {
         // Integer division gives indices 0, 1 and 2 the key -100.0 and index 3 the key -99.5.
         return static_cast<double>(index / 3) * 0.5 - 100.0;
       }},
  };
  return cases;
}

TEST(RadixSort, StableSortByKeyGivesTheOrderOfAStableComparisonSort) {
  for (const Case& testCase : Cases()) {
    for (const std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(100), std::size_t(5000)}) {
      // The generator is reseeded for each case and size, so a failure can be reproduced.
      std::mt19937_64 random(7);
      std::vector<Keyed> items;
      for (std::size_t k = 0; k < size; ++k) {
        items.push_back(Keyed{testCase.value(random, k), k});
      }
      std::vector<Keyed> expected = items;
      std::stable_sort(expected.begin(), expected.end(),
                       [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
      std::vector<Keyed> scratch;
      sheetcast::utils::StableSortByKey(items, scratch, [](const Keyed& item) { return item.key; });
      ASSERT_EQ(items.size(), expected.size()) << testCase.name << ", " << size;
      for (std::size_t k = 0; k < size; ++k) {
        // Positions are compared rather than keys, because swapped equal keys would still compare
        // equal.
        ASSERT_EQ(items[k].position, expected[k].position) << testCase.name << ", " << size << " items, at " << k;
      }
    }
  }
}

TEST(RadixSort, ScratchIsReusedAcrossListsOfOtherSizes) {
  std::vector<Keyed> scratch;
  // The size falls and then rises past its first value, so the reused scratch comes in both larger
  // and smaller than the list.
  for (const std::size_t size : {std::size_t(3000), std::size_t(400), std::size_t(9000)}) {
    std::vector<Keyed> items;
    for (std::size_t k = 0; k < size; ++k) {
      // 1009 is prime and does not divide 7919, so keys run through all 1009 values from -500 to
      // 508; the 400-item list has no repeats and the other two do.
      items.push_back(Keyed{static_cast<double>((k * 7919) % 1009) - 500.0, k});
    }
    std::vector<Keyed> expected = items;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    sheetcast::utils::StableSortByKey(items, scratch, [](const Keyed& item) { return item.key; });
    ASSERT_EQ(items.size(), size);
    for (std::size_t k = 0; k < size; ++k) {
      ASSERT_EQ(items[k].position, expected[k].position) << size << " items, at " << k;
    }
  }
}

}  // namespace

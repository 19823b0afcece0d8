#pragma once
// A stable sort of large arrays by a double key, in linear time: a least-significant-digit radix
// sort on integers that order as the doubles do. Lists of hundreds of thousands of lines sort
// several times faster this way than by comparisons.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace sheetcast {
namespace utils {

// An integer that orders as value does among finite doubles and infinities: negative values
// have all bits flipped, the others only the sign bit. -0.0 gets the integer of +0.0, as the two
// compare equal. NaN has no place in the order and must not be given.
inline std::uint64_t OrderedKeyOf(double value) {
  if (value == 0.0) {
    value = 0.0;
  }
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const std::uint64_t signBit = std::uint64_t(1) << 63;
  return (bits & signBit) != 0 ? ~bits : bits | signBit;
}

// Sorts items by keyOf(item) (a double, never NaN), keeping items of equal keys in the order
// they came: the order std::stable_sort gives with a < on the keys. scratch is working room of
// the same item type (its contents are lost; its memory is reused by later calls, so a heap
// vector spares the page faults of fresh memory).
template <typename Vector, typename Scratch, typename KeyOf>
void StableSortByKey(Vector& items, Scratch& scratch, KeyOf keyOf) {
  using Item = typename Vector::value_type;
  constexpr int kDigitBits = 11;
  constexpr int kPasses = (64 + kDigitBits - 1) / kDigitBits;
  constexpr std::size_t kBuckets = std::size_t(1) << kDigitBits;
  // Below this the counting tables cost more than they save.
  constexpr std::size_t kSmallest = 256;
  const std::size_t count = items.size();
  if (count < kSmallest) {
    std::stable_sort(items.begin(), items.end(),
                     [&](const Item& a, const Item& b) { return keyOf(a) < keyOf(b); });
    return;
  }
  std::vector<std::array<std::size_t, kBuckets>> counts(kPasses);
  for (const Item& item : items) {
    const std::uint64_t key = OrderedKeyOf(keyOf(item));
    for (int pass = 0; pass < kPasses; ++pass) {
      ++counts[pass][(key >> (pass * kDigitBits)) & (kBuckets - 1)];
    }
  }
  scratch.resize(count);
  Item* source = items.data();
  Item* target = scratch.data();
  for (int pass = 0; pass < kPasses; ++pass) {
    std::array<std::size_t, kBuckets>& buckets = counts[pass];
    const std::uint64_t firstDigit = (OrderedKeyOf(keyOf(source[0])) >> (pass * kDigitBits)) & (kBuckets - 1);
    // A digit that all keys share leaves the order as it is.
    if (buckets[firstDigit] == count) {
      continue;
    }
    std::size_t offset = 0;
    for (std::size_t& bucket : buckets) {
      const std::size_t size = bucket;
      bucket = offset;
      offset += size;
    }
    for (std::size_t k = 0; k < count; ++k) {
      target[buckets[(OrderedKeyOf(keyOf(source[k])) >> (pass * kDigitBits)) & (kBuckets - 1)]++] = source[k];
    }
    std::swap(source, target);
  }
  if (source != items.data()) {
    std::copy(source, source + count, items.data());
  }
}

}  // namespace utils
}  // namespace sheetcast

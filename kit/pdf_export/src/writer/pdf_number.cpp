#include "writer/pdf_number.h"

#include <cmath>
#include <cstdint>

namespace pdf_writer {
namespace {

constexpr double kLargest = 1e15;
constexpr std::int64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000};

std::size_t writeUnsigned(std::uint64_t value, char* out) {
  char digits[24];
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  for (std::size_t i = 0; i < count; ++i) out[i] = digits[count - 1 - i];
  return count;
}

}  // namespace

std::size_t formatNumber(double value, int decimals, char* out) {
  if (decimals < 0) decimals = 0;
  if (decimals > 6) decimals = 6;
  if (!(value == value)) value = 0.0;  // NaN
  if (value > kLargest) value = kLargest;
  if (value < -kLargest) value = -kLargest;

  // Round once in scaled integer space so the digits written are exactly the rounded value.
  const std::int64_t scale = kPowersOfTen[decimals];
  const double scaled = std::nearbyint(value * static_cast<double>(scale));
  std::int64_t units = static_cast<std::int64_t>(scaled);
  std::size_t length = 0;
  if (units == 0) {
    out[0] = '0';
    return 1;
  }
  if (units < 0) {
    out[length++] = '-';
    units = -units;
  }
  const std::uint64_t magnitude = static_cast<std::uint64_t>(units);
  std::uint64_t whole = magnitude / static_cast<std::uint64_t>(scale);
  std::uint64_t fraction = magnitude % static_cast<std::uint64_t>(scale);
  length += writeUnsigned(whole, out + length);
  if (fraction == 0) return length;

  int digits = decimals;
  while (fraction % 10 == 0) {
    fraction /= 10;
    --digits;
  }
  out[length++] = '.';
  char buffer[8];
  for (int i = digits - 1; i >= 0; --i) {
    buffer[i] = static_cast<char>('0' + fraction % 10);
    fraction /= 10;
  }
  for (int i = 0; i < digits; ++i) out[length++] = buffer[i];
  return length;
}

}  // namespace pdf_writer

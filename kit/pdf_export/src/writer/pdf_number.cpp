/*
 * Formats a double as a PDF number by first bringing it into range (NaN to 0, clamped to 1e15
 * either way), then scaling by a power of ten and rounding once to an integer. The whole part goes
 * through writeUnsigned, which converts two digits at a time into the caller's buffer. The
 * fraction is written with its trailing zeros removed.
 */
#include "writer/pdf_number.h"

#include <cmath>
#include <cstdint>

namespace pdf_writer {
namespace {

constexpr double kLargest = 1e15;
constexpr std::int64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000};

// Value n (0..99) sits at offset n * 2, so each division by 100 gives two digits from one lookup.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes value in decimal; returns the number of characters.
std::size_t writeUnsigned(std::uint64_t value, char* out) {
  // 24 characters hold any 64-bit value (at most 20 digits); digits are filled in from the end and
  // then copied to the front of out.
  char digits[24];
  char* end = digits + sizeof(digits);
  char* p = end;
  while (value >= 100) {
    const unsigned pair = static_cast<unsigned>(value % 100) * 2;
    value /= 100;
    *--p = kDigitPairs[pair + 1];
    *--p = kDigitPairs[pair];
  }
  if (value >= 10) {
    const unsigned pair = static_cast<unsigned>(value) * 2;
    *--p = kDigitPairs[pair + 1];
    *--p = kDigitPairs[pair];
  } else {
    *--p = static_cast<char>('0' + value);
  }
  const std::size_t count = static_cast<std::size_t>(end - p);
  for (std::size_t i = 0; i < count; ++i) out[i] = p[i];
  return count;
}

}  // namespace

std::size_t formatNumber(double value, int decimals, char* out) {
  if (decimals < 0) decimals = 0;
  if (decimals > 6) decimals = 6;
  // NaN is the only value that compares unequal to itself.
  if (!(value == value)) value = 0.0;  // NaN
  if (value > kLargest) value = kLargest;
  if (value < -kLargest) value = -kLargest;

  // Round once in scaled integer space so the digits written are exactly the rounded value.
  const std::int64_t scale = kPowersOfTen[decimals];
  double scaled = value * static_cast<double>(scale);
  const bool negative = scaled < 0.0;
  if (negative) scaled = -scaled;
  // Adding 0.5 to the magnitude and truncating rounds halves away from zero: 1.25 with one decimal
  // gives scaled 12.5, magnitude 13, written "1.3".
  const std::uint64_t magnitude = static_cast<std::uint64_t>(scaled + 0.5);  // half away from zero
  std::size_t length = 0;
  // This returns before any sign is written, so a value that rounds to zero, such as -0.04 with
  // one decimal, is written "0" and never "-0".
  if (magnitude == 0) {
    out[0] = '0';
    return 1;
  }
  if (negative) out[length++] = '-';
  std::uint64_t whole = magnitude / static_cast<std::uint64_t>(scale);
  std::uint64_t fraction = magnitude % static_cast<std::uint64_t>(scale);
  length += writeUnsigned(whole, out + length);
  if (fraction == 0) return length;

  int digits = decimals;
  // fraction is nonzero here, so the loop ends. With three decimals a fraction of 500 becomes 5
  // with one digit, giving ".5".
  while (fraction % 10 == 0) {
    fraction /= 10;
    --digits;
  }
  out[length++] = '.';
  char buffer[8];
  // Filling from the right keeps the fraction's leading zeros: fraction 5 with two digits (0.05)
  // gives "05".
  for (int i = digits - 1; i >= 0; --i) {
    buffer[i] = static_cast<char>('0' + fraction % 10);
    fraction /= 10;
  }
  for (int i = 0; i < digits; ++i) out[length++] = buffer[i];
  return length;
}

}  // namespace pdf_writer

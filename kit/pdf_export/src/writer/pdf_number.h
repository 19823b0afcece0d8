#pragma once
// Locale-free, fast formatting of PDF numbers.
#include <cstddef>

namespace pdf_writer {

// Writes value rounded to `decimals` (0..6) fractional digits without trailing zeros, without
// exponent and without a leading "+"; "-0" is written as "0". Values beyond +-1e15 are clamped
// (PDF readers cannot use them anyway), NaN is written as 0. Returns the number of characters
// written to out, which must hold at least 24 characters.
std::size_t formatNumber(double value, int decimals, char* out);

}  // namespace pdf_writer

#pragma once
// The 64-bit CRCs of R2007 files (file header, system pages). Bytes are taken in groups of
// eight in the order 6 7 4 5 2 3 0 1, a shorter tail in its own order.
#include <cstddef>
#include <cstdint>

namespace dwg {

// The ECMA-182 polynomial, most significant bit first, inverted at the end.
std::uint64_t crc64Normal(std::uint64_t seed, const std::uint8_t* data, std::size_t size);
// The bit-reversed form (shifting right), not inverted.
std::uint64_t crc64Mirrored(std::uint64_t seed, const std::uint8_t* data, std::size_t size);

// The two ways a seed is prepared from a starting value and the length of the data.
std::uint64_t crc64Seed1(std::uint64_t seed, std::uint64_t length);
std::uint64_t crc64Seed2(std::uint64_t seed, std::uint64_t length);

}  // namespace dwg

#pragma once
// The 32-bit page checksums of R2004 and later files: two running sums modulo 0xFFF1.
#include <cstddef>
#include <cstdint>

namespace dwg {

// R2004 family: the checksum of page headers and page data; `seed` continues a previous sum
// (0 to start).
std::uint32_t r2004PageChecksum(std::uint32_t seed, const std::uint8_t* data, std::size_t size);

// R2007 data pages: the checksum of a page's decompressed data (seed 0). The length is mixed
// into the seed, and each 8-byte group is summed in the pair order 6, 4, 2, 0.
std::uint32_t r2007PageChecksum(std::uint64_t seed, const std::uint8_t* data, std::size_t size);

}  // namespace dwg

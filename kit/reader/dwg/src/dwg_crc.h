#pragma once
// The checksums of DWG files.
#include <cstddef>
#include <cstdint>

namespace dwg {

// The 16-bit table CRC the format calls its 8-bit CRC (objects, sections, the file header of
// R13-R15): `seed` is the starting value (0xC0C1 for objects and sections); feed consecutive
// blocks by passing the previous result as the seed.
std::uint16_t crc8(std::uint16_t seed, const std::uint8_t* data, std::size_t size);

// The 32-bit CRC of R2004 and later (the common reflected CRC-32; `seed` 0 to start).
std::uint32_t crc32(std::uint32_t seed, const std::uint8_t* data, std::size_t size);

}  // namespace dwg

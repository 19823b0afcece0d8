#pragma once
// The page compression of R2004 and later files (AC1018, AC1024, AC1027, AC1032): an LZ77
// variant of literal runs and back references, ended by opcode 0x11 or the end of the data.
#include <cstddef>
#include <cstdint>

namespace dwg {

// Decompresses `size` bytes of page data into `out`, which has room for `capacity` bytes; the
// number of bytes produced goes to `produced`. False for data that does not decode: an unknown
// opcode, a reference before the start of the output, the input ending inside an instruction,
// or output beyond `capacity` (nothing is written past it).
bool decompressR2004(const std::uint8_t* data, std::size_t size, std::uint8_t* out, std::size_t capacity,
                     std::size_t& produced);

}  // namespace dwg

#pragma once
// The page compression of R2007 files: literal runs, stored in a shuffled byte order, and back
// references.
#include <cstddef>
#include <cstdint>

namespace dwg {

// Decompresses `size` bytes into `out`, which has room for `capacity` bytes; the number of
// bytes produced goes to `produced`. False for data that does not decode: a reference before
// the start of the output, the input ending inside an instruction or a literal run, or output
// beyond `capacity` (nothing is written past it).
bool decompressR2007(const std::uint8_t* data, std::size_t size, std::uint8_t* out, std::size_t capacity,
                     std::size_t& produced);

}  // namespace dwg

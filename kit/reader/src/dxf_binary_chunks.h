#pragma once
// Binary chunk groups (310-319, 1004): hexadecimal text in ASCII files, raw bytes in binary ones.
#include <string_view>

#include "od_array.h"

namespace dxf {

// Appends the chunk's bytes to out. False, with nothing appended, when hexadecimal text has an
// odd length or a character that is no hexadecimal digit.
bool appendBinaryChunk(std::string_view value, bool binaryFile, OdBinaryData& out);

}  // namespace dxf

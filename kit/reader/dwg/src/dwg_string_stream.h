#pragma once
// R2007 and later keep the texts of an object (and of the header variables) in a string
// stream at the end of its data:
//   [data][texts][size: RS; when its 0x8000 bit is set, a high RS before it][present bit] endBit
// where the size counts bits of texts and the high RS gives bits 15 and up.
#include <cstddef>

#include "dwg_bit_stream.h"

namespace dwg {

// The three streams of R2007+ data: the data, its texts, and the handles after the data part.
struct SplitStreams {
  BitStream data;     // from the data's start up to the texts (or the present bit)
  BitStream strings;  // the texts; empty when the present bit is clear
  BitStream handles;  // from endBit to the end of `stream`

  bool overrun() const { return data.overrun() || strings.overrun() || handles.overrun(); }
};

// Splits `stream` (its position is the data's start) at `endBit`, the end of the data part.
// False when the sizes point outside [position, endBit).
bool splitStringStream(const BitStream& stream, std::size_t endBit, SplitStreams& split);

// The same for an object's data: `data` ends before its texts and reads them from the string
// stream it now carries.
bool attachStringStream(BitStream& data, std::size_t endBit);

}  // namespace dwg

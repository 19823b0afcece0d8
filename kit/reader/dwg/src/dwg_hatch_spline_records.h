#pragma once
// The data of HATCH and SPLINE entities, written as DXF groups after the common groups.
#include "dwg_bit_stream.h"
#include "dwg_record_writer.h"

namespace dwg {

// False when the data is damaged (a count beyond the bits that remain, an unknown edge type).
bool writeHatch(BitStream& data, BitStream& handles, RecordWriter& out, Version version);
bool writeSpline(BitStream& data, RecordWriter& out, Version version);

}  // namespace dwg

#pragma once
// Multilines and their styles, written as the MLINE and MLINESTYLE records of a DXF file.
#include "dwg_object_context.h"

namespace dwg {

// The data of an MLINE entity after its common groups; false when damaged.
bool writeMline(BitStream& data, BitStream& handles, std::uint64_t handle, RecordWriter& out);

// An MLINESTYLE record; false when damaged.
bool writeMlineStyle(const ObjectFrame& frame, const ObjectContext& context, RecordWriter& out);

}  // namespace dwg

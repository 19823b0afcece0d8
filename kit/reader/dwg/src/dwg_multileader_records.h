#pragma once
// Multileaders, written as the MULTILEADER records of a DXF file: the content and the leaders
// (CONTEXT_DATA{ with LEADER{ and LEADER_LINE{ sections), then the entity's own values.
#include <cstdint>

#include "dwg_bit_stream.h"
#include "dwg_record_writer.h"

namespace dwg {

// The data of a MULTILEADER entity after its common groups; false when damaged (the caller then
// keeps the entity as a proxy).
bool writeMultiLeader(BitStream& data, BitStream& handles, std::uint64_t handle, RecordWriter& out);

}  // namespace dwg

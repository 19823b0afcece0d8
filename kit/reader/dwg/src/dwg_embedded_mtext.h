#pragma once
// The multi-line text that 2018+ attributes and attribute definitions embed: the common entity
// fields from the entity mode on, the MTEXT fields, and the annotative data after them. The
// attribute keeps the text of its single-line part (as the DXF reader does), so the embedded
// text is only stepped over.
#include "dwg_bit_stream.h"

namespace dwg {

// Reads past the embedded text; false when a count in it exceeds what remains.
bool skipEmbeddedMText(BitStream& data);

}  // namespace dwg

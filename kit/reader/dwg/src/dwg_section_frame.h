#pragma once
// The frame of the sentinel-delimited sections (header variables, classes): start sentinel, RL
// size, data, RS CRC; the data handed out as a bit stream limited to its size.
#include <cstdint>
#include <string_view>

#include "dwg_bit_stream.h"

namespace dwg {

// Checks the start sentinel and the size (and, for R2010+ with maintenance version > 3, the high
// size word), and the CRC over size and data (seed 0xC0C1). On success `data` reads the data.
bool openFramedSection(std::string_view section, const std::uint8_t (&sentinel)[16], Version version,
                       std::uint8_t maintenanceVersion, BitStream& data);

}  // namespace dwg

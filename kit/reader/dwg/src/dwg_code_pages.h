#pragma once
// The code page numbers of DWG file headers and their $DWGCODEPAGE names.
#include <cstdint>

namespace dwg {

// "ANSI_1252" for 30 and so on; null for numbers without a name.
const char* codePageName(std::uint16_t number);

}  // namespace dwg

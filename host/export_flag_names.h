#pragma once
// The command line's names of the request's PDF export flags and hatch and searchable-text modes.
#include <cstdint>
#include <string>

#include "sheetcast_core/export_params.h"

// Parses "a,b,c" of flag names, or a number (decimal or 0x hexadecimal), into flags. False for an
// unknown name, an empty list item or a number that does not fit in 32 bits.
bool ParseExportFlags(const std::string& text, std::uint32_t& flags);

// "bitmap", "drawing", "paths" or "polygons".
bool ParseHatchesType(const std::string& text, sheetcast::ExportParams::ExportHatchesType& type);

// "none", "shx" or "ttf".
bool ParseSearchableText(const std::string& text, sheetcast::ExportParams::SearchableTextType& type);

// One line per flag name with its value, for --help.
std::string ExportFlagNamesText();

#pragma once
// DWG versions as the first six bytes of a file name them.
#include <string_view>

namespace dwg {

enum class Version { kUnknown, kR13, kR14, kR2000, kR2004, kR2007, kR2010, kR2013, kR2018 };

// "AC1012" -> kR13 ... "AC1032" -> kR2018; anything else kUnknown.
Version versionOf(std::string_view magic);

// The release name of a version ("R2000"); "unknown" for kUnknown.
const char* releaseName(Version version);

// True for bytes that start like a DWG file ("AC" and four digits or dots, the older releases
// "AC1.50", "AC2.10" included), whether or not this reader reads that version.
bool looksLikeDwg(std::string_view bytes);

// Version tests used by the bit codes and object layouts.
inline bool isR13To15(Version version) { return version >= Version::kR13 && version <= Version::kR2000; }
inline bool atLeast(Version version, Version minimum) { return version >= minimum; }

}  // namespace dwg

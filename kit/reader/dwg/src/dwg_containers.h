#pragma once
// The container stage: from the bytes of a file to its FileSections, one reader per file
// organisation. Each returns false for a damaged container (the read then gives null); an
// encrypted drawing raises through raiseEncryptedDrawing.
#include <string_view>

#include "dwg_file_sections.h"

namespace dwg {

// R13, R14, R2000 (AC1012, AC1014, AC1015): section locators in the file header.
bool readR13Container(std::string_view file, FileSections& sections);
// R2004, R2010, R2013, R2018 (AC1018, AC1024, AC1027, AC1032): a masked file header, page and
// section maps, compressed pages. A page that fails its checks is left as zeros and counted.
bool readR2004Container(std::string_view file, FileSections& sections);
// R2007 (AC1021): Reed-Solomon coded header and pages, its own compression, 64-bit CRCs. A page
// that fails its checks is left as zeros and counted.
bool readR2007Container(std::string_view file, FileSections& sections);

// The container reader of a version; null for versions this reader does not read yet.
using ContainerReader = bool (*)(std::string_view file, FileSections& sections);
ContainerReader containerReaderFor(Version version);

// Raises the kit error of a DWG version that is known but not read (text names the version).
[[noreturn]] void raiseVersionNotRead(std::string_view versionText, Version version);
// Raises the kit error of a password-protected drawing.
[[noreturn]] void raiseEncryptedDrawing(std::string_view versionText);

}  // namespace dwg

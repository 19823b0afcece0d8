#pragma once
#include "od_string.h"

// True when both paths name one existing file (same device and inode, links followed), so
// writing the output would truncate the input drawing.
bool namesSameExistingFile(const OdString& inputPath, const OdString& outputPath);

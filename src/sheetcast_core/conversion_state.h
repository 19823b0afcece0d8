#pragma once
// Directories a conversion remembers for the host services' file and font lookups. Both are
// process-wide: the library serves one conversion at a time.
#include "od_string.h"

// The directory that holds the library file (else that of the running program); empty until a
// conversion finds it, then kept from one conversion to the next.
extern OdString g_exeDir;

// The directory of the current input drawing; empty when its path has no separator. Every
// conversion that gets past the kit's start-up overwrites it.
extern OdString g_inputDwgDir;

#pragma once
// Internal: the process-wide registry of module factories.
#include "od_rx_module.h"

// The factory registered and not hidden under name, or null.
OdRxModuleFactory odrxFindModuleFactory(const OdString& name);

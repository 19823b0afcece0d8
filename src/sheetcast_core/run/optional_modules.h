#pragma once
// Kit modules a conversion uses when they exist; a missing one only costs a warning line.
#include "od_rx_module.h"

// Members are released in reverse order of loading when the object goes.
struct OptionalModules {
  OptionalModules() = default;
  OptionalModules(const OptionalModules&) = delete;
  OptionalModules& operator=(const OptionalModules&) = delete;

  OdRxModulePtr pOLEModule;
  OdRxModulePtr pEmbeddedRasterModule;
  OdRxModulePtr pRasterServicesModule;
  OdRxModulePtr pRasterProcessorModule;
  OdRxModulePtr pBitmapModule;
};

// Loads each optional module by name, tracing a warning for each one that is missing.
void loadOptionalModules(OptionalModules& modules);

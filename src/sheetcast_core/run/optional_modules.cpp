/*
 * Loads five optional kit modules, one after another, into the caller's struct. Each load gives
 * null instead of failing when the module is missing, and every module still null gets its own
 * warning line.
 */
#include "run/optional_modules.h"

#include "impl/trace_logger.h"

namespace {

// The true flag makes a failed load give a null pointer, which each caller tests.
OdRxModulePtr loadModule(const OdChar* name) { return odrxDynamicLinker()->loadModule(OdString(name), true); }

}  // namespace

void loadOptionalModules(OptionalModules& modules) {
  modules.pOLEModule = loadModule(L"OdOleSsItemHandler");
  if (modules.pOLEModule.isNull()) {
    TraceLogger::Warn(L"Ole module hasn't been loaded. Ole objects will not be printed");
  }
  modules.pEmbeddedRasterModule = loadModule(L"AECIIB");
  // ISM is tried only when AECIIB fails, and one warning covers both.
  if (modules.pEmbeddedRasterModule.isNull()) modules.pEmbeddedRasterModule = loadModule(L"ISM");
  if (modules.pEmbeddedRasterModule.isNull()) {
    TraceLogger::Warn(L"Embedded raster module hasn't been loaded. Embedded images may be missing");
  }
  modules.pRasterServicesModule = loadModule(L"RxRasterServices");
  if (modules.pRasterServicesModule.isNull()) {
    TraceLogger::Warn(L"Raster services module hasn't been loaded. Raster images may be missing");
  }
  modules.pRasterProcessorModule = loadModule(L"RasterProcessor");
  if (modules.pRasterProcessorModule.isNull()) {
    TraceLogger::Warn(L"Raster processor module hasn't been loaded. Raster images may be missing");
  }
  modules.pBitmapModule = loadModule(L"WinBitmap.txv");
  if (modules.pBitmapModule.isNull()) {
    TraceLogger::Warn(L"WinBitmap module hasn't been loaded. Raster images may be missing");
  }
}

#pragma once
// The TD_FtFontEngine module: registered with the dynamic linker under "TD_FtFontEngine"; it
// hands out one FontEngine per export.
//
//   std::unique_ptr<TD_FONT::FontEngine> engine = odCreateFontEngine(&services);
//   if (!engine) { ... the module is missing: text falls back ... }
#include <memory>

#include "ft_font_engine.h"
#include "od_rx_module.h"

class OdFtFontEngineModule : public OdRxModule {
  ODRX_DECLARE_MEMBERS(OdFtFontEngineModule);

 public:
  // A new engine; services (not owned, may be null) answer its font lookups and must outlive
  // the engine's use.
  std::unique_ptr<TD_FONT::FontEngine> createFontEngine(TD_FONT::FontFileServices* services) const;
};
using OdFtFontEngineModulePtr = OdSmartPtr<OdFtFontEngineModule>;

// Loads the module through the dynamic linker and makes an engine; null when the linker does not
// hold the module (run time down, or the module hidden or not linked).
std::unique_ptr<TD_FONT::FontEngine> odCreateFontEngine(TD_FONT::FontFileServices* services);

#pragma once
// The TD_FtFontEngine module: registered with the dynamic linker under "TD_FtFontEngine"; it
// hands out one FontEngine per export.
//
//   OdFtFontEngineModulePtr module = OdFtFontEngineModule::cast(
//       odrxDynamicLinker()->loadModule(L"TD_FtFontEngine").get());
//   std::unique_ptr<TD_FONT::FontEngine> engine = module->createFontEngine(&services);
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

/*
 * Registers the FreeType font engine module with the dynamic linker; odCreateFontEngine loads that
 * module by name, then asks it to build an engine.
 */
#include "ft_font_engine_module.h"

ODRX_DEFINE_MEMBERS(OdFtFontEngineModule, OdRxModule, nullptr);

std::unique_ptr<TD_FONT::FontEngine> OdFtFontEngineModule::createFontEngine(
    TD_FONT::FontFileServices* services) const {
  return std::make_unique<TD_FONT::FontEngine>(services);
}

std::unique_ptr<TD_FONT::FontEngine> odCreateFontEngine(TD_FONT::FontFileServices* services) {
  OdRxModulePtr module = odrxDynamicLinker()->loadModule(OdString(L"TD_FtFontEngine"));
  // A module that fails to load, or is of another class, yields null instead of a wrong cast.
  if (module.isNull() || !module->isKindOf(OdFtFontEngineModule::desc())) return nullptr;
  return static_cast<OdFtFontEngineModule*>(module.get())->createFontEngine(services);
}

ODRX_REGISTER_MODULE(L"TD_FtFontEngine", OdFtFontEngineModule);

#include "ft_font_engine_module.h"

ODRX_DEFINE_MEMBERS(OdFtFontEngineModule, OdRxModule, nullptr);

std::unique_ptr<TD_FONT::FontEngine> OdFtFontEngineModule::createFontEngine(
    TD_FONT::FontFileServices* services) const {
  return std::make_unique<TD_FONT::FontEngine>(services);
}

ODRX_REGISTER_MODULE(L"TD_FtFontEngine", OdFtFontEngineModule);

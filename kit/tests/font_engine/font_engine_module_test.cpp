/*
 * Checks that the TD_FtFontEngine module loads through the run-time's dynamic linker and hands out
 * font engines, and that odCreateFontEngine reaches the module only through that linker. The
 * fixture brings the run-time up around each test and always unhides the module in TearDown, so a
 * test that hides it cannot leave it hidden for the next one. The last test runs outside the
 * fixture to see the factory while the run-time is down.
 */
#include <gtest/gtest.h>

#include "ft_font_engine_module.h"
#include "od_initialize.h"
#include "od_system_services.h"
#include "test_fonts.h"

namespace {

class FontEngineModuleTest : public ::testing::Test {
 protected:
  void SetUp() override { odInitialize(&m_services); }
  void TearDown() override {
    odrxHideModuleForTesting(OdString(L"TD_FtFontEngine"), false);
    odUninitialize();
  }

  OdStaticRxObject<ExSystemServices> m_services;
};

TEST_F(FontEngineModuleTest, LoadsByNameAndHandsOutEngines) {
  OdRxModulePtr module = odrxDynamicLinker()->loadModule(OdString(L"TD_FtFontEngine"));
  ASSERT_FALSE(module.isNull());
  OdFtFontEngineModulePtr fontModule = OdFtFontEngineModule::cast(module.get());
  ASSERT_FALSE(fontModule.isNull());
  // The caller owns the engine through unique_ptr, and null services are accepted.
  std::unique_ptr<TD_FONT::FontEngine> engine = fontModule->createFontEngine(nullptr);
  ASSERT_NE(engine, nullptr);
  // A fallback face is expected only where DejaVu Sans is installed.
  if (font_test::haveFont(font_test::kDejaVuSans)) {
    EXPECT_NE(engine->fallbackFace(), nullptr);
  }
}

TEST_F(FontEngineModuleTest, CreateFontEngineGoesThroughTheLinker) {
  // While the module is hidden, the linker loads nothing and the factory returns null. This shows
  // the factory goes through the linker. Unhiding restores both.
  odrxHideModuleForTesting(OdString(L"TD_FtFontEngine"), true);
  EXPECT_TRUE(odrxDynamicLinker()->loadModule(OdString(L"TD_FtFontEngine")).isNull());
  EXPECT_EQ(odCreateFontEngine(nullptr), nullptr);
  odrxHideModuleForTesting(OdString(L"TD_FtFontEngine"), false);
  EXPECT_NE(odCreateFontEngine(nullptr), nullptr);
}

TEST(FontEngineModule, NothingLoadsWhileTheRunTimeIsDown) { EXPECT_EQ(odCreateFontEngine(nullptr), nullptr); }

}  // namespace

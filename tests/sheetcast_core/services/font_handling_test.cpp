// Font map set-up from the library's Fonts directory, and font substitution through it.
#include <gtest/gtest.h>

#include <string>

#include "impl/trace_logger.h"
#include "my_services.h"
#include "od_char_mapper.h"
#include "services_environment.h"

namespace sheetcast {
namespace {

// txt maps first to gone.ttf, which is never written, then to sans.ttf. The cn fallbacks cover
// shx, big-font and TrueType lookups that match no mapping.
const char* const kMapping = R"({"font_mappings":[{"source":"txt","targets":["gone.ttf","sans.ttf"]}],
  "font_fallbacks":[{"region":"cn","shx_fallback":"shx-fallback.ttf","bigfont_fallback":"big.ttc",
                     "truetype_fallback":"tt-fallback.ttf"}]})";

// Runs ConfigureFontHandling with the trace on and returns what it wrote.
std::string ConfigureTraced(MyServices& services) {
  // The trace switch and stdout capture are global, so the previous enabled state is restored for
  // later tests.
  const bool wasEnabled = TraceLogger::IsEnabled();
  TraceLogger::SetEnabled(true);
  ::testing::internal::CaptureStdout();
  services.ConfigureFontHandling();
  std::string output = ::testing::internal::GetCapturedStdout();
  TraceLogger::SetEnabled(wasEnabled);
  return output;
}

TEST(FontHandling, SubstitutesThroughTheLibrarysFontMap) {
  test::ServicesEnvironment environment;
  environment.root.Write("lib/Fonts/font_mapping.json", kMapping);
  environment.root.Write("lib/Fonts/sans.ttf");
  environment.root.Write("lib/Fonts/simplex.shx");
  OdStaticRxObject<MyServices> services;

  const std::string jsonPath = (environment.root.path() / "lib/Fonts/font_mapping.json").string();
  // Configuration prints exactly this one line when the mapping loads, with the full path of the
  // file it read.
  EXPECT_EQ("[INFO] [init] FontSchemeManager loaded config from " + jsonPath + "\n", ConfigureTraced(services));

  // TXT matches the lower-case source, and gone.ttf is passed over because it is absent, which
  // gives sans.ttf.
  EXPECT_EQ(OdString("sans.ttf"), services.getSubstituteFont(OdString("TXT"), kFontTypeShx));
  // simplex.shx was written to Fonts, so the name comes back as asked rather than being
  // substituted.
  EXPECT_EQ(OdString("Simplex"), services.getSubstituteFont(OdString("Simplex"), kFontTypeShx));
  // romans has neither a mapping nor a file, so the region's shx fallback is used; the big-font
  // and TrueType types below take their own fallbacks.
  EXPECT_EQ(OdString("shx-fallback.ttf"), services.getSubstituteFont(OdString("romans"), kFontTypeShx));
  EXPECT_EQ(OdString("big.ttc"), services.getSubstituteFont(OdString("gbcbig"), kFontTypeBig));
  EXPECT_EQ(OdString("tt-fallback.ttf"), services.getSubstituteFont(OdString("arial"), kFontTypeTrueType));
  // The shape type gets no substitute at all, not even a fallback.
  EXPECT_EQ(OdString(), services.getSubstituteFont(OdString("shape"), kFontTypeShape));
}

TEST(FontHandling, BrokenMappingFileIsReportedAndTheConversionGoesOn) {
  test::ServicesEnvironment environment;
  environment.root.Write("lib/Fonts/font_mapping.json", "{ // not JSON\n}");
  environment.root.Write("lib/Fonts/romans.shx");
  OdStaticRxObject<MyServices> services;
  EXPECT_EQ(
      "[ERROR] ConfigureFontHandling: Failed to load font mapping configuration. Font substitution may not work "
      "as expected.\n",
      ConfigureTraced(services));
  // The directory is set even so: its fonts are found, missing ones end at the last resort.
  EXPECT_EQ(environment.root.odPath("lib/Fonts/romans.shx"),
            services.findFile(OdString("romans"), nullptr, OdDbBaseHostAppServices::kFontFile));
  // With the mapping unloaded, substitution ends at this last-resort name.
  EXPECT_EQ(OdString("NotoSansSC-VF.ttf"), services.getSubstituteFont(OdString("txt"), kFontTypeShx));
}

TEST(FontHandling, WithoutLibraryDirectoryNothingIsConfigured) {
  test::ServicesEnvironment environment;
  environment.root.Write("lib/Fonts/font_mapping.json", kMapping);
  environment.root.Write("lib/Fonts/sans.ttf");
  // Without the library directory there is no Fonts folder to read, so the mapping written above
  // is ignored.
  g_exeDir = OdString();
  OdStaticRxObject<MyServices> services;
  EXPECT_EQ("[WARN] ConfigureFontHandling: exeDir not set, skipping font scheme configuration\n",
            ConfigureTraced(services));
  EXPECT_EQ(OdString("NotoSansSC-VF.ttf"), services.getSubstituteFont(OdString("txt"), kFontTypeShx));
}

TEST(FontHandling, BeforeConfigurationSubstitutionEndsAtTheLastResort) {
  OdStaticRxObject<MyServices> services;
  EXPECT_EQ(OdString("NotoSansSC-VF.ttf"), services.getSubstituteFont(OdString("txt"), kFontTypeShx));
  EXPECT_EQ(OdString("NotoSansSC-VF.ttf"), services.getSubstituteFont(OdString("arial"), kFontTypeTrueType));
}

TEST(FontHandling, CharacterMappingFileInFontsIsHandedToTheKit) {
  test::ServicesEnvironment environment;
  // Defines a code-page name in adinit.dat; after configuration the kit resolves that name, which
  // shows the file was handed over.
  environment.root.Write("lib/Fonts/adinit.dat", "# test mapping\nSHEETCAST_TEST_PAGE = CP_ANSI_1251\n");
  OdStaticRxObject<MyServices> services;
  ConfigureTraced(services);
  OdCodePageId codePage = CP_UNDEFINED;
  EXPECT_EQ(eOk, OdCharMapper::codepageDescToId(OdString("SHEETCAST_TEST_PAGE"), codePage));
  EXPECT_EQ(CP_ANSI_1251, codePage);
  // Clears the kit's mapping so the test name does not stay defined for later tests.
  OdCharMapper::reset();
}

}  // namespace
}  // namespace sheetcast

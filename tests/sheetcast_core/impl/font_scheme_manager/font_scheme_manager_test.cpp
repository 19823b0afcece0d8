// Font lookups in the fonts directory, the font map, the regional fallbacks and the path cache.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "impl/font_scheme_manager.h"
#include "temp_directory.h"
#include "utils/string_utils.h"

namespace sheetcast {
namespace {

using test::TempDirectory;
using Hint = OdDbBaseHostAppServices::FindFileHint;

// The default hint used by Find. It is one of the three hints the manager answers.
const Hint kFontHint = OdDbBaseHostAppServices::kFontFile;

// Each test gets a fresh temporary directory and manager. Because members are destroyed in reverse
// order, the manager goes before the directory it points at.
class FontSchemeManagerTest : public ::testing::Test {
 protected:
  // A manager on the directory, with the given mapping file loaded (none when text is empty).
  void Configure(const std::string& mappingText) {
    // The directory is set before the map is loaded. Map targets are names relative to this
    // directory, for example cjk/Noto.ttc.
    manager.SetFontsDirectory(fonts.odPath());
    // With empty text no mapping file is written or loaded, so the map is empty and there are no
    // regional fallbacks.
    if (mappingText.empty()) return;
    fonts.Write("font_mapping.json", mappingText);
    // A failed ASSERT here returns only from Configure. The calling test keeps running, although
    // the failure is still recorded.
    ASSERT_TRUE(manager.LoadConfiguration(fonts.odPath("font_mapping.json")));
  }
  OdString Find(const char* name, Hint hint = kFontHint) const {
    // Returns the full path of the file found, or an empty OdString on a miss.
    return manager.FindFontFile(OdString(name), nullptr, hint, CP_UTF_8);
  }
  OdString Substitute(const char* name, OdTagFontType type) const {
    // Returns a file name, not a path: the name as passed, a map target as written, a fallback
    // name, or empty.
    return manager.GetSubstituteFont(OdString(name), type, nullptr, CP_UTF_8);
  }

  TempDirectory fonts;
  FontSchemeManager manager;
};

// Refused in turn: an empty path, a file that does not exist, and a directory.
TEST_F(FontSchemeManagerTest, LoadConfigurationRefusesWhatIsNotAReadableFile) {
  EXPECT_FALSE(manager.LoadConfiguration(OdString()));
  EXPECT_FALSE(manager.LoadConfiguration(fonts.odPath("missing.json")));
  EXPECT_FALSE(manager.LoadConfiguration(fonts.odPath()));  // a directory
}

TEST_F(FontSchemeManagerTest, FailedLoadKeepsTheEarlierMap) {
  Configure(R"({"font_mappings":[{"source":"txt","targets":["sans.ttf"]}]})");
  fonts.Write("sans.ttf");
  // A leading line comment is a syntax error for the reader, so the load fails and the earlier map
  // must still answer.
  fonts.Write("broken.json", "// comment\n{}");
  EXPECT_FALSE(manager.LoadConfiguration(fonts.odPath("broken.json")));
  EXPECT_EQ(fonts.odPath("sans.ttf"), Find("txt"));
}

struct CandidateCase {
  const char* asked;
  std::vector<std::string> present;  // files in the fonts directory
  const char* found;                 // file expected, or "" for none
};

class FontCandidates : public FontSchemeManagerTest, public ::testing::WithParamInterface<CandidateCase> {};

TEST_P(FontCandidates, FindsTheFirstCandidateThatExists) {
  const CandidateCase& c = GetParam();
  // The files exist before the first lookup, since lookups are cached from then on.
  for (const std::string& file : c.present) fonts.Write(file);
  Configure(std::string());
  // An empty found string means a miss is expected.
  const OdString expected = *c.found ? fonts.odPath(c.found) : OdString();
  EXPECT_EQ(expected, Find(c.asked)) << c.asked;
}

// Tests are named by index, so inserting a row renames every row after it. A bare name is never
// tried as a file (txt), and only the lower-cased spelling is looked up, so Romans.shx is not
// found. Empty base names ("fonts/" and "") never match ".shx".
INSTANTIATE_TEST_SUITE_P(
    Lookup, FontCandidates,
    ::testing::Values(
        // Extension order without an extension: .shx, .ttf, .ttc, .otf, .fon.
        CandidateCase{"txt", {"txt.fon", "txt.otf", "txt.ttc", "txt.ttf", "txt.shx"}, "txt.shx"},
        CandidateCase{"txt", {"txt.fon", "txt.otf", "txt.ttc", "txt.ttf"}, "txt.ttf"},
        CandidateCase{"txt", {"txt.fon", "txt.otf", "txt.ttc"}, "txt.ttc"},
        CandidateCase{"txt", {"txt.fon", "txt.otf"}, "txt.otf"},
        CandidateCase{"txt", {"txt.fon"}, "txt.fon"},
        CandidateCase{"txt", {"txt"}, ""},
        // A name with an extension is tried only as it is.
        CandidateCase{"simplex.shx", {"simplex.shx.ttf", "simplex.ttf"}, ""},
        CandidateCase{"logo.xyz", {"logo.xyz", "logo.xyz.shx"}, "logo.xyz"},
        // Only the last '.' counts; a dot at the start or the end is no extension.
        CandidateCase{"a.b.", {"a.b..shx"}, "a.b..shx"},
        CandidateCase{".hidden", {".hidden.ttf"}, ".hidden.ttf"},
        // The directory part goes, '\' counts as a separator, the name is lower-cased.
        CandidateCase{"C:\\Fonts\\txt.shx", {"txt.shx"}, "txt.shx"},
        CandidateCase{"/some/where/ISOCP.SHX", {"isocp.shx"}, "isocp.shx"},
        CandidateCase{"Romans", {"Romans.shx"}, ""},
        CandidateCase{"Romans", {"romans.shx"}, "romans.shx"},
        CandidateCase{"fonts/", {".shx"}, ""},
        CandidateCase{"", {".shx"}, ""},
        // A directory of the font's name is not a font file.
        CandidateCase{"dir.ttf", {"dir.ttf/inner"}, ""}),
    [](const ::testing::TestParamInfo<CandidateCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(FontSchemeManagerTest, OnlyFontHintsAreAnswered) {
  fonts.Write("txt.shx");
  Configure(std::string());
  EXPECT_EQ(fonts.odPath("txt.shx"), Find("txt", OdDbBaseHostAppServices::kFontFile));
  EXPECT_EQ(fonts.odPath("txt.shx"), Find("txt", OdDbBaseHostAppServices::kCompiledShapeFile));
  EXPECT_EQ(fonts.odPath("txt.shx"), Find("txt", OdDbBaseHostAppServices::kTrueTypeFontFile));
  EXPECT_EQ(OdString(), Find("txt", OdDbBaseHostAppServices::kDefault));
  EXPECT_EQ(OdString(), Find("txt", OdDbBaseHostAppServices::kPatternFile));
  EXPECT_EQ(OdString(), Find("txt", OdDbBaseHostAppServices::kEmbeddedImageFile));
}

TEST_F(FontSchemeManagerTest, MapTargetsAreTriedInOrderAsWritten) {
  fonts.Write("Second.ttf");
  fonts.Write("third.ttf");
  fonts.Write("cjk/Noto.ttc");
  Configure(R"({"font_mappings":[
      {"source":"TXT","targets":["missing.ttf","Second.ttf","third.ttf"]},
      {"source":"gbcbig.shx","targets":["cjk/Noto.ttc"]},
      {"source":"lowered","targets":["second.ttf"]}]})");
  // missing.ttf is skipped. The map key "txt" comes from source "TXT" lower-cased at load, and
  // "Txt" is lower-cased at lookup.
  EXPECT_EQ(fonts.odPath("Second.ttf"), Find("txt"));
  EXPECT_EQ(fonts.odPath("Second.ttf"), Find("Txt"));
  // The directory and case are stripped, leaving the key "gbcbig.shx".
  EXPECT_EQ(fonts.odPath("cjk/Noto.ttc"), Find("C:\\CAD\\GBCBIG.SHX"));
  EXPECT_EQ(OdString(), Find("gbcbig"));  // the map is keyed by the name with its extension
  EXPECT_EQ(OdString(), Find("lowered"));  // a target keeps its case
  EXPECT_EQ(OdString(), Find("unmapped"));
}

TEST_F(FontSchemeManagerTest, OwnFileWinsOverTheMap) {
  fonts.Write("txt.shx");
  fonts.Write("sans.ttf");
  Configure(R"({"font_mappings":[{"source":"txt","targets":["sans.ttf"]}]})");
  // The fonts directory is searched before the map, so the map entry is never consulted.
  EXPECT_EQ(fonts.odPath("txt.shx"), Find("txt"));
  // A name found on its own is returned as passed, without the extension that matched.
  EXPECT_EQ(OdString("txt"), Substitute("txt", kFontTypeShx));
}

TEST_F(FontSchemeManagerTest, TargetSpelledWithCapitalsIsFoundAfterItsLowerCaseNameMissed) {
  fonts.Write("Arial.ttf");
  Configure(R"({"font_mappings":[{"source":"arial.ttf","targets":["Arial.ttf"]},
                                 {"source":"arial","targets":["Arial.ttf"]}]})");
  // 'arial.ttf' misses first; the target 'Arial.ttf' is a name of its own.
  EXPECT_EQ(fonts.odPath("Arial.ttf"), Find("Arial.ttf"));
  EXPECT_EQ(fonts.odPath("Arial.ttf"), Find("arial"));
  // A map target is returned exactly as written in the mapping file.
  EXPECT_EQ(OdString("Arial.ttf"), Substitute("arial", kFontTypeTrueType));
}

TEST_F(FontSchemeManagerTest, SubstituteUsesOwnNameThenMapThenCnFallback) {
  fonts.Write("simplex.shx");
  fonts.Write("sans.ttf");
  Configure(R"({"font_mappings":[{"source":"Arial","targets":["gone.ttf","sans.ttf"]},
                                 {"source":"nothing","targets":["gone.ttf"]}],
                "font_fallbacks":[{"region":"jp","shx_fallback":"jp.ttf","bigfont_fallback":"jp.ttc","truetype_fallback":"jp.ttf"},
                                  {"region":"cn","shx_fallback":"shx.ttf","bigfont_fallback":"宋体.ttc","truetype_fallback":"tt.ttf"}]})");
  // Substitution first looks up the name as a font file, as Find does.
  EXPECT_EQ(OdString("SIMPLEX"), Substitute("SIMPLEX", kFontTypeShx));  // as passed in, not a path
  // The Arial key matches after lower-casing, and the first target that exists, sans.ttf, is
  // returned.
  EXPECT_EQ(OdString("sans.ttf"), Substitute("ARIAL", kFontTypeTrueType));

  struct {
    OdTagFontType type;
    OdString expected;
  } const byType[] = {
      {kFontTypeShx, OdString("shx.ttf")},
      {kFontTypeTrueType, OdString("tt.ttf")},
      {kFontTypeBig, OdString(L"\u5b8b\u4f53.ttc")},  // converted from UTF-8
      {kFontTypeUnknown, OdString()},
      {kFontTypeShape, OdString()},
      {kFontTypeRsc, OdString()},
  };
  for (const auto& row : byType) {
    // "nothing" maps only to a file that does not exist, so it ends like an unmapped name. The jp
    // entry is never used: only CN is consulted. Types without a CN member get an empty name, not
    // the last resort.
    EXPECT_EQ(row.expected, Substitute("nothing", row.type)) << row.type;
    EXPECT_EQ(row.expected, Substitute("unmapped", row.type)) << row.type;
  }
}

TEST_F(FontSchemeManagerTest, CnFallbackMemberMissingGivesEmptyName) {
  Configure(R"({"font_fallbacks":[{"region":"cn","shx_fallback":"shx.ttf"}]})");
  // A CN entry exists but lacks the bigfont member, so the result is an empty name rather than the
  // last resort.
  EXPECT_EQ(OdString(), Substitute("gbcbig", kFontTypeBig));
  EXPECT_EQ(OdString("shx.ttf"), Substitute("gbcbig", kFontTypeShx));
}

TEST_F(FontSchemeManagerTest, LastResortWithoutCnFallback) {
  const OdString lastResort("NotoSansSC-VF.ttf");
  // Unlike the case with a CN entry, the last resort is returned for every listed type, including
  // unknown and shape.
  const OdTagFontType types[] = {kFontTypeUnknown, kFontTypeShx, kFontTypeTrueType, kFontTypeShape, kFontTypeBig};

  manager.SetFontsDirectory(fonts.odPath());
  // Without a file the load fails and the manager has no fallbacks at all.
  EXPECT_FALSE(manager.LoadConfiguration(fonts.odPath("font_mapping.json")));  // no file
  for (OdTagFontType type : types) EXPECT_EQ(lastResort, Substitute("absent", type));

  for (const char* mapping : {"[]", "null", R"({"font_fallbacks":[{"region":"jp","shx_fallback":"jp.ttf"}]})"}) {
    fonts.Write("font_mapping.json", mapping);
    // Each successful load replaces the previous fallbacks. None of these three texts gives a CN
    // entry.
    ASSERT_TRUE(manager.LoadConfiguration(fonts.odPath("font_mapping.json")));
    for (OdTagFontType type : types) EXPECT_EQ(lastResort, Substitute("absent", type)) << mapping;
  }
}

TEST_F(FontSchemeManagerTest, SubstituteLooksUpNamesWithADirectoryByTheirBaseNameOnly) {
  fonts.Write("inner/txt.shx");
  fonts.Write("secret.shx");
  const OdString inner = fonts.odPath("inner");
  manager.SetFontsDirectory(inner);
  fonts.Write("inner/font_mapping.json", R"({"font_fallbacks":[{"region":"cn","shx_fallback":"fallback.ttf"}]})");
  ASSERT_TRUE(manager.LoadConfiguration(fonts.odPath("inner/font_mapping.json")));
  EXPECT_EQ(OdString("txt"), Substitute("txt", kFontTypeShx));
  // Only the base name "secret.shx" is looked up, in inner, where it does not exist, so the CN
  // fallback is used.
  EXPECT_EQ(OdString("fallback.ttf"), Substitute("../secret.shx", kFontTypeShx));
  EXPECT_EQ(OdString("fallback.ttf"), Substitute("..\\secret.shx", kFontTypeShx));
  EXPECT_EQ(OdString("fallback.ttf"), Substitute("C:", kFontTypeShx));
  // Even a full path to an existing file returns just its base name.
  EXPECT_EQ(OdString("txt.shx"), Substitute(fonts.path().string().append("/inner/txt.shx").c_str(), kFontTypeShx));
  EXPECT_EQ(OdString("txt.shx"), Substitute("../../txt.shx", kFontTypeShx));
  // The lookup lower-cases the name, but the returned base name keeps the case it was passed with.
  EXPECT_EQ(OdString("TXT.SHX"), Substitute("D:\\CAD\\TXT.SHX", kFontTypeShx));
}

TEST_F(FontSchemeManagerTest, AnswersAreCachedUntilTheDirectoryIsSetAgain) {
  Configure(std::string());
  EXPECT_EQ(OdString(), Find("txt"));
  fonts.Write("txt.shx");
  // txt.shx exists now, but the earlier miss is still answered from the cache.
  EXPECT_EQ(OdString(), Find("txt")) << "a miss is cached";
  // Setting the directory again, even to the same path, clears the cache.
  manager.SetFontsDirectory(fonts.odPath());
  EXPECT_EQ(fonts.odPath("txt.shx"), Find("txt")) << "setting the directory forgets the cache";

  std::filesystem::remove(fonts.path() / "txt.shx");
  // The file is gone, but the earlier hit is returned from the cache.
  EXPECT_EQ(fonts.odPath("txt.shx"), Find("txt")) << "a hit is cached: no file-system access";
}

TEST_F(FontSchemeManagerTest, CacheIsKeyedByTheExactName) {
  fonts.Write("Mixed.ttf");
  Configure(R"({"font_mappings":[{"source":"alias","targets":["Mixed.ttf"]},{"source":"alias2","targets":["mixed.ttf"]}]})");
  // The name is lower-cased to "mixed.ttf", and no file has that spelling.
  EXPECT_EQ(OdString(), Find("Mixed.ttf"));  // looked up as 'mixed.ttf': miss
  EXPECT_EQ(OdString(), Find("alias2"));      // 'mixed.ttf' again, from the cache
  // The target "Mixed.ttf" is a different cache key from "mixed.ttf", so it is looked up afresh
  // and found.
  EXPECT_EQ(fonts.odPath("Mixed.ttf"), Find("alias"));
}

TEST_F(FontSchemeManagerTest, NameLookedUpBeforeTheDirectoryIsSetIsFoundAfterwards) {
  fonts.Write("txt.shx");
  // No directory is set yet, so this misses. SetFontsDirectory then clears the cached miss.
  EXPECT_EQ(OdString(), Find("txt"));
  manager.SetFontsDirectory(fonts.odPath());
  EXPECT_EQ(fonts.odPath("txt.shx"), Find("txt"));
}

TEST_F(FontSchemeManagerTest, MissingDirectoryMakesEveryLookupAMiss) {
  manager.SetFontsDirectory(fonts.odPath("absent"));
  fonts.Write("absent/txt.shx");
  EXPECT_EQ(OdString(), Find("other"));
  // No configuration is loaded, so there is no CN entry and substitution returns the last resort.
  EXPECT_EQ(OdString("NotoSansSC-VF.ttf"), Substitute("other", kFontTypeShx));
}

TEST(FontSchemeManagerShipped, ShippedMapLoadsAndNamesFontsForCommonCadFonts) {
  FontSchemeManager manager;
  // The path comes from a build-defined macro.
  ASSERT_TRUE(manager.LoadConfiguration(OdString(SHEETCAST_SHIPPED_FONT_MAPPING)));
  // Without a fonts directory nothing is found, so every name ends at the cn fallbacks.
  EXPECT_FALSE(manager.GetSubstituteFont(OdString("txt"), kFontTypeShx, nullptr, CP_UTF_8).isEmpty());
  EXPECT_FALSE(manager.GetSubstituteFont(OdString("gbcbig"), kFontTypeBig, nullptr, CP_UTF_8).isEmpty());
  EXPECT_FALSE(manager.GetSubstituteFont(OdString("arial"), kFontTypeTrueType, nullptr, CP_UTF_8).isEmpty());
  // Shows that the shipped map has a CN shx fallback of its own instead of ending at the last
  // resort.
  EXPECT_NE(OdString("NotoSansSC-VF.ttf"),
            manager.GetSubstituteFont(OdString("txt"), kFontTypeShx, nullptr, CP_UTF_8));
}

}  // namespace
}  // namespace sheetcast

#ifdef SHEETCAST_STAGED_FONTS_DIR
namespace sheetcast {
namespace {

// True when the file starts like a TrueType or OpenType font or collection.
bool LooksLikeFontFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Zero-initialised so that a file shorter than four bytes, or one that cannot be opened, still
  // compares against defined bytes.
  char magic[4] = {};
  in.read(magic, 4);
  const std::string head(magic, 4);
  return head == std::string("\0\1\0\0", 4) || head == "OTTO" || head == "ttcf" || head == "true";
}

// Common CAD fonts reach real font files through the staged folder on a machine with the project's
// packages (DejaVu, Liberation and WenQuanYi Micro Hei).
TEST(FontSchemeManagerStaged, CommonCadFontsReachInstalledFonts) {
  const OdString fontsDir(SHEETCAST_STAGED_FONTS_DIR);
  // Skipped rather than failed on machines without the staged Liberation fonts.
  if (!std::filesystem::exists(std::string(SHEETCAST_STAGED_FONTS_DIR) + "/LiberationSans-Regular.ttf")) {
    GTEST_SKIP() << "Liberation fonts are not installed";
  }
  FontSchemeManager manager;
  manager.SetFontsDirectory(fontsDir);
  // The mapping file is read from the staged folder itself.
  ASSERT_TRUE(manager.LoadConfiguration(fontsDir + OdString("/font_mapping.json")));

  const struct {
    const char* name;
    OdDbBaseHostAppServices::FindFileHint hint;
  } fonts[] = {
      {"txt", OdDbBaseHostAppServices::kTrueTypeFontFile}, {"txt.shx", OdDbBaseHostAppServices::kFontFile},
      {"SIMPLEX.SHX", OdDbBaseHostAppServices::kFontFile}, {"romans.shx", OdDbBaseHostAppServices::kFontFile},
      {"romand.shx", OdDbBaseHostAppServices::kFontFile},  {"isocp.shx", OdDbBaseHostAppServices::kFontFile},
      {"gbenor.shx", OdDbBaseHostAppServices::kFontFile},  {"gbeitc.shx", OdDbBaseHostAppServices::kFontFile},
      {"monotxt", OdDbBaseHostAppServices::kFontFile},     {"Arial", OdDbBaseHostAppServices::kTrueTypeFontFile},
      {"arial.ttf", OdDbBaseHostAppServices::kTrueTypeFontFile},
      {"times.ttf", OdDbBaseHostAppServices::kTrueTypeFontFile},
      {"cour.ttf", OdDbBaseHostAppServices::kTrueTypeFontFile},
  };
  for (const auto& font : fonts) {
    const OdString path = manager.FindFontFile(OdString(font.name), nullptr, font.hint, CP_UTF_8);
    EXPECT_FALSE(path.isEmpty()) << font.name;
    // Besides being found, each path must start with a font header.
    EXPECT_TRUE(LooksLikeFontFile(StringUtils::ToStdString(path))) << font.name;
  }

  // The CJK checks run only when WenQuanYi is staged. Returning early keeps the results of the
  // earlier loop.
  if (!std::filesystem::exists(std::string(SHEETCAST_STAGED_FONTS_DIR) + "/wqy-microhei.ttc")) return;
  for (const char* bigFont : {"gbcbig.shx", "hztxt.shx", "simsun.ttc", "SimHei.ttf"}) {
    const OdString path = manager.FindFontFile(OdString(bigFont), nullptr, OdDbBaseHostAppServices::kFontFile, CP_UTF_8);
    EXPECT_TRUE(LooksLikeFontFile(StringUtils::ToStdString(path))) << bigFont;
  }
  // An unknown big font has no file and no map entry, so the staged map's CN bigfont fallback is
  // the expected name.
  EXPECT_EQ(OdString("wqy-microhei.ttc"),
            manager.GetSubstituteFont(OdString("unknown-big.shx"), kFontTypeBig, nullptr, CP_UTF_8));
}

}  // namespace
}  // namespace sheetcast
#endif

// The order in which the services look for a file the kit asks for, and what they never join to a
// search directory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "my_services.h"
#include "services_environment.h"

namespace sheetcast {
namespace {

using Hint = OdDbBaseHostAppServices::FindFileHint;

// The Fonts mapping read by ConfigureFontHandling: simplex.shx maps to sans.ttf and gbcbig.shx to
// cjk.ttc, which the MappedFont cases rely on.
const char* const kMapping = R"({"font_mappings":[
    {"source":"simplex.shx","targets":["sans.ttf"]},
    {"source":"gbcbig.shx","targets":["cjk.ttc"]}]})";

struct FindCase {
  const char* name;
  std::vector<std::string> files;  // below the test root
  std::string asked;               // "$ROOT" stands for the test root
  Hint hint;
  std::string expected;            // below the test root ("$ROOT/..." as asked), or empty
};

void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

// Replaces only the first $ROOT, which is all any case needs; text without the marker comes back
// unchanged.
std::string Expand(std::string text, const std::string& root) {
  const std::string marker = "$ROOT";
  std::size_t at = text.find(marker);
  if (at != std::string::npos) text.replace(at, marker.size(), root);
  return text;
}

class FindFileOrder : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindFileOrder, TakesTheFirstStepThatFindsTheFile) {
  const FindCase& c = GetParam();
  test::ServicesEnvironment environment;
  environment.root.Write("lib/Fonts/font_mapping.json", kMapping);
  for (const std::string& file : c.files) environment.root.Write(file);
  OdStaticRxObject<MyServices> services;
  // Reads the mapping written above before findFile runs; the font-map cases depend on it.
  services.ConfigureFontHandling();

  const std::string root = environment.root.path().string();
  // Converted from UTF-8, the encoding of the std::string paths.
  const OdString asked(Expand(c.asked, root).c_str(), CP_UTF_8);
  OdString expected;
  if (!c.expected.empty()) {
    // An expected value that starts with $ROOT is compared in the same spelling the case asked
    // for, because the kit's search returns an existing absolute name as given. Any other expected
    // value is a path below the test root.
    expected = c.expected.rfind("$ROOT", 0) == 0 ? OdString(Expand(c.expected, root).c_str(), CP_UTF_8)
                                                 : environment.root.odPath(c.expected);
  }
  // An empty expected OdString means findFile must report that nothing was found.
  EXPECT_EQ(expected, services.findFile(asked, nullptr, c.hint));
}

const Hint kPlotStyle = OdDbBaseHostAppServices::kPlotStyleFile;
const Hint kImage = OdDbBaseHostAppServices::kEmbeddedImageFile;
const Hint kShape = OdDbBaseHostAppServices::kFontFile;
const Hint kTrueType = OdDbBaseHostAppServices::kTrueTypeFontFile;

// The steps run in this order: the kit's search for absolute names, the plot-style directories,
// the font directories, the drawing's directory, and last the font map for font hints only. For
// example, "a.ctb" present in both lib/PlotStyles and drawing resolves to lib/PlotStyles/a.ctb.
// "../secret.ctb" gives empty although three copies exist, because a name with a parent component
// is never joined to a directory.
INSTANTIATE_TEST_SUITE_P(
    Steps, FindFileOrder,
    ::testing::Values(
        // The kit's own search: an existing file named absolutely comes back as given.
        FindCase{"KitSearchFirst", {"elsewhere/a.ctb", "lib/PlotStyles/a.ctb"}, "$ROOT/elsewhere/a.ctb", kPlotStyle,
                 "$ROOT/elsewhere/a.ctb"},
        FindCase{"KitSearchResultAsGiven", {"lib/PlotStyles/a.ctb"}, "$ROOT/lib/PlotStyles/../PlotStyles/a.ctb",
                 kPlotStyle, "$ROOT/lib/PlotStyles/../PlotStyles/a.ctb"},
        // Then the plot-style directories, the font directories, the drawing's directory.
        FindCase{"PlotStylesDirectory", {"lib/PlotStyles/a.ctb"}, "a.ctb", kPlotStyle, "lib/PlotStyles/a.ctb"},
        FindCase{"PlotStylesBeforeDrawingDirectory", {"lib/PlotStyles/a.ctb", "drawing/a.ctb"}, "a.ctb", kPlotStyle,
                 "lib/PlotStyles/a.ctb"},
        FindCase{"PlotStylesBeforeFonts", {"lib/PlotStyles/a.ctb", "lib/Fonts/a.ctb"}, "a.ctb", kPlotStyle,
                 "lib/PlotStyles/a.ctb"},
        FindCase{"PlotStyleFoundInFonts", {"lib/Fonts/b.stb"}, "b.stb", kPlotStyle, "lib/Fonts/b.stb"},
        FindCase{"FontsBeforeDrawingDirectory", {"lib/Fonts/own.ttf", "drawing/own.ttf"}, "own.ttf", kTrueType,
                 "lib/Fonts/own.ttf"},
        FindCase{"DrawingDirectory", {"drawing/photo.png"}, "photo.png", kImage, "drawing/photo.png"},
        FindCase{"FontBesideTheDrawing", {"drawing/own.ttf"}, "own.ttf", kTrueType, "drawing/own.ttf"},
        FindCase{"SubdirectoryNameIsJoined", {"lib/PlotStyles/sub/c.ctb"}, "sub/c.ctb", kPlotStyle,
                 "lib/PlotStyles/sub/c.ctb"},
        FindCase{"DirectoryIsNotAFile", {"drawing/dir.png/inner"}, "dir.png", kImage, ""},
        // Last, for fonts only, the font map.
        FindCase{"FontWithoutExtensionThroughTheFontManager", {"lib/Fonts/txt.shx"}, "txt", kShape,
                 "lib/Fonts/txt.shx"},
        FindCase{"MappedFont", {"lib/Fonts/sans.ttf"}, "simplex.shx", kShape, "lib/Fonts/sans.ttf"},
        FindCase{"MappedFontWithWindowsDirectory", {"lib/Fonts/cjk.ttc"}, "C:\\CAD\\Fonts\\GBCBIG.SHX", kShape,
                 "lib/Fonts/cjk.ttc"},
        FindCase{"FontMapOnlyForFontHints", {"lib/Fonts/sans.ttf"}, "simplex.shx", kPlotStyle, ""},
        FindCase{"MissingImageIsEmpty", {}, "missing.png", kImage, ""},
        // Names that are never joined to a search directory.
        FindCase{"ParentComponentSkipsTheSearchDirectories",
                 {"lib/secret.ctb", "secret.ctb", "lib/PlotStyles/secret.ctb"}, "../secret.ctb", kPlotStyle, ""},
        FindCase{"ParentComponentInsideTheName", {"lib/PlotStyles/a.ctb"}, "sub/../a.ctb", kPlotStyle, ""},
        FindCase{"ParentComponentWithBackslashes", {"secret.ctb"}, "..\\secret.ctb", kPlotStyle, ""},
        // A font named with a directory part: its base name, in Fonts and then the font map.
        FindCase{"FontWithParentComponentByBaseName", {"lib/Fonts/sans.ttf", "simplex.shx"},
                 "..\\Fonts\\simplex.shx", kShape, "lib/Fonts/sans.ttf"},
        FindCase{"AbsoluteFontNameByBaseName", {"lib/Fonts/txt.shx"}, "/nowhere/TXT.shx", kShape,
                 "lib/Fonts/txt.shx"},
        FindCase{"DriveFontNameByBaseName", {"lib/Fonts/own.ttf", "drawing/own.ttf"}, "C:\\Windows\\Fonts\\own.ttf",
                 kTrueType, "lib/Fonts/own.ttf"},
        FindCase{"DriveNameNeverJoined", {"lib/PlotStyles/C:\\a.ctb", "drawing/C:\\a.ctb"}, "C:\\a.ctb",
                 kPlotStyle, ""},
        FindCase{"DotsInANameAreNoParentComponent", {"lib/PlotStyles/a..ctb"}, "a..ctb", kPlotStyle,
                 "lib/PlotStyles/a..ctb"},
        FindCase{"AbsoluteNameOnlyToTheKitSearch", {"lib/PlotStyles/a.ctb", "lib/Fonts/txt.shx"},
                 "/a.ctb", kPlotStyle, ""},
        FindCase{"AbsoluteFontNameThroughTheFontMap", {"lib/Fonts/txt.shx", "lib/Fonts/sans.ttf"},
                 "/nowhere/simplex.shx", kShape, "lib/Fonts/sans.ttf"}),
    [](const ::testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

// The search-path variables are read on each findFile call, so changing them between calls on one
// services object changes the result.
TEST(FindFileSearchPaths, VariablesAreReadAtEveryCallAndListsSearchedInOrder) {
  test::ServicesEnvironment environment;
  environment.root.Write("first/a.ctb");
  environment.root.Write("second/a.ctb");
  environment.root.Write("second/b.ctb");
  OdStaticRxObject<MyServices> services;
  // A colon-separated list whose first entry does not exist. That entry is passed over, and first
  // wins over second for a.ctb even though second has it too.
  const std::string list = (environment.root.path() / "missing").string() + ":" +
                           (environment.root.path() / "first").string() + ":" +
                           (environment.root.path() / "second").string();
  setenv("DDPLOTSTYLEPATHS", list.c_str(), 1);
  EXPECT_EQ(environment.root.odPath("first/a.ctb"), services.findFile(OdString("a.ctb")));
  // b.ctb exists only in second, so later list entries are still searched when earlier ones miss.
  EXPECT_EQ(environment.root.odPath("second/b.ctb"), services.findFile(OdString("b.ctb")));

  unsetenv("DDPLOTSTYLEPATHS");
  // With only the font path set, the default-hint call for a plot-style name finds it in second
  // through that variable.
  setenv("DDFONTSPATH", (environment.root.path() / "second").c_str(), 1);
  EXPECT_EQ(environment.root.odPath("second/a.ctb"), services.findFile(OdString("a.ctb")));
  unsetenv("DDFONTSPATH");
  // With both variables unset the same name is not found, so both earlier results came from the
  // variables alone.
  EXPECT_EQ(OdString(), services.findFile(OdString("a.ctb")));
}

TEST(FindFileSearchPaths, NoDrawingDirectorySkipsThatStep) {
  test::ServicesEnvironment environment;
  environment.root.Write("drawing/photo.png");
  // An empty drawing directory is skipped outright rather than joined, so an image named without a
  // drawing directory is not found.
  g_inputDwgDir = OdString();
  OdStaticRxObject<MyServices> services;
  EXPECT_EQ(OdString(), services.findFile(OdString("photo.png"), nullptr, OdDbBaseHostAppServices::kEmbeddedImageFile));
  // Set after the services object was made and still used by it, so the drawing directory is also
  // read at call time.
  g_inputDwgDir = environment.root.odPath("drawing");
  EXPECT_EQ(environment.root.odPath("drawing/photo.png"),
            services.findFile(OdString("photo.png"), nullptr, OdDbBaseHostAppServices::kEmbeddedImageFile));
}

}  // namespace
}  // namespace sheetcast

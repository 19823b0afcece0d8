// Fonts resolved for a real conversion through the exported call. Each scenario runs its own copy
// of the shared library in a folder of its own, so the library's Fonts folder is the scenario's.
// Text is drawn as glyph outlines, so the rendered page tells which font was used: two scenarios
// drew with the same font exactly when their pages render to the same pixels.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "recording_callback.h"
#include "shape_font_compiler.h"
#include "sheetcast_core/sheetcast_api.h"
#include "temp_directory.h"

namespace sheetcast {
namespace {

namespace fs = std::filesystem;
using test::ProgressCall;
using test::RecordingCallback;
using ExportFunction = ExportResult (*)(const ExportChar*, const ExportChar*, const ExportParams&);

const char* const kSerifFont = "/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf";
const char* const kMonoFont = "/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf";

// One text in a style whose font file is fontFile, above a line that fixes the drawing's extents.
std::string TextDrawing(const std::string& fontFile) {
  std::ostringstream dxf;
  auto group = [&dxf](int code, const std::string& value) { dxf << code << "\n" << value << "\n"; };
  group(0, "SECTION"), group(2, "HEADER"), group(9, "$ACADVER"), group(1, "AC1009"), group(0, "ENDSEC");
  group(0, "SECTION"), group(2, "TABLES"), group(0, "TABLE"), group(2, "STYLE"), group(70, "1");
  group(0, "STYLE"), group(2, "LABELS"), group(70, "0"), group(40, "0.0"), group(41, "1.0"), group(50, "0.0");
  group(71, "0"), group(42, "2.5"), group(3, fontFile), group(4, "");
  group(0, "ENDTAB"), group(0, "ENDSEC");
  group(0, "SECTION"), group(2, "ENTITIES");
  group(0, "TEXT"), group(8, "0"), group(10, "0.0"), group(20, "0.0"), group(30, "0.0"), group(40, "10.0");
  group(1, "Wag HELLO"), group(7, "LABELS");
  group(0, "LINE"), group(8, "0"), group(10, "0.0"), group(20, "-5.0"), group(30, "0.0"), group(11, "100.0");
  group(21, "-5.0"), group(31, "0.0");
  group(0, "ENDSEC"), group(0, "EOF");
  return dxf.str();
}

struct FontScenario {
  std::string styleFont;                                       // the font the drawing's style names
  std::vector<std::pair<std::string, std::string>> fonts;      // Fonts/<name> <- system font
  std::string mapping;                                         // Fonts/font_mapping.json; none when empty
  std::vector<std::pair<std::string, std::string>> besideDrawing;
};

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class FontResolutionEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("pdftoppm -v > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm is not installed";
    if (!fs::exists(kSerifFont) || !fs::exists(kMonoFont)) GTEST_SKIP() << "Liberation fonts are not installed";
  }

  // Converts the scenario's drawing with a library whose Fonts folder the scenario fills, and
  // returns the page rendered in grey levels.
  std::string Render(const FontScenario& scenario, RecordingCallback* callback = nullptr) {
    test::TempDirectory root;
    fs::create_directories(root.path() / "lib/Fonts");
    fs::create_directories(root.path() / "lib/PlotStyles");
    fs::copy_file(SHEETCAST_LIBRARY_FILE, root.path() / "lib/libsheetcast_core.so");
    for (const auto& font : scenario.fonts) fs::copy_file(font.second, root.path() / "lib/Fonts" / font.first);
    if (!scenario.mapping.empty()) root.Write("lib/Fonts/font_mapping.json", scenario.mapping);
    root.Write("drawing/labels.dxf", TextDrawing(scenario.styleFont));
    for (const auto& font : scenario.besideDrawing) fs::copy_file(font.second, root.path() / "drawing" / font.first);

    void* library = dlopen((root.path() / "lib/libsheetcast_core.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      ADD_FAILURE() << dlerror();
      return std::string();
    }
    auto exportPdf = reinterpret_cast<ExportFunction>(dlsym(library, "Sheetcast_ExportPdfWithParams"));
    ExportParams params;
    params.m_progress_meter_callback = callback;
    const std::wstring input = (root.path() / "drawing/labels.dxf").wstring();
    const std::wstring output = (root.path() / "labels.pdf").wstring();
    const ExportResult result = exportPdf ? exportPdf(input.c_str(), output.c_str(), params) : -1;
    dlclose(library);
    EXPECT_EQ(kExportOk, result);

    const std::string command = "pdftoppm -r 30 -gray '" + (root.path() / "labels.pdf").string() + "' '" +
                                (root.path() / "page").string() + "'";
    EXPECT_EQ(0, std::system(command.c_str()));
    const std::string page = ReadBytes(root.path() / "page-1.pgm");
    EXPECT_FALSE(page.empty());
    return page;
  }
};

TEST_F(FontResolutionEndToEnd, MissingFontsAreDrawnWithTheMappedFallbackOrLastResortFont) {
  const std::string serifMap = R"({"font_mappings":[{"source":"nosuchfont.shx","targets":["absent.ttf","serif.ttf"]}]})";
  const std::string monoMap = R"({"font_mappings":[{"source":"NoSuchFont.SHX","targets":["mono.ttf"]}]})";
  const std::string serifFallback = R"({"font_fallbacks":[{"region":"cn","shx_fallback":"serif.ttf"}]})";
  const std::string noFallback = R"({"font_mappings":[]})";

  const std::string besideDrawing = Render({"drawing-serif.ttf", {}, "", {{"drawing-serif.ttf", kSerifFont}}});
  const std::string mappedSerif = Render({"nosuchfont.shx", {{"serif.ttf", kSerifFont}, {"mono.ttf", kMonoFont}}, serifMap, {}});
  const std::string mappedMono = Render({"nosuchfont.shx", {{"serif.ttf", kSerifFont}, {"mono.ttf", kMonoFont}}, monoMap, {}});
  const std::string regionalFallback = Render({"nosuchfont.shx", {{"serif.ttf", kSerifFont}}, serifFallback, {}});
  const std::string lastResort = Render({"nosuchfont.shx", {{"NotoSansSC-VF.ttf", kMonoFont}}, noFallback, {}});
  const std::string kitFallback = Render({"nosuchfont.shx", {}, "", {}});

  // The font beside the drawing, the mapped font and the regional fallback are the same serif face;
  // the mono map and the last resort (a mono file named like it) the same mono face.
  EXPECT_TRUE(mappedSerif == besideDrawing) << "mapped font differs from the serif font beside the drawing";
  EXPECT_TRUE(regionalFallback == besideDrawing) << "regional fallback differs from the serif font";
  EXPECT_TRUE(lastResort == mappedMono) << "last resort differs from the mono font";
  // And the fonts do differ on the page, also from the kit's own fallback when nothing is found.
  EXPECT_FALSE(besideDrawing == mappedMono);
  EXPECT_FALSE(besideDrawing == kitFallback) << "the font beside the drawing was not used";
  EXPECT_FALSE(mappedMono == kitFallback);
}

TEST_F(FontResolutionEndToEnd, ShapeFontsInTheFontsFolderDrawTheirStrokesAndDamagedOnesFallBack) {
  // Every character of the drawing's text is a square with a diagonal in this font.
  std::string source = "*0,4,boxes\n8,2,0,0\n";
  for (char character : std::string("Wag HELO")) {
    source += "*" + std::to_string(static_cast<int>(character)) + ",9,c\n080,084,088,08C,2,0A0,0\n";
  }
  const std::vector<std::uint8_t> font = shape_test::compileShapeFont(source);
  const std::string intact = shape_test::writeTemporaryFont(font, "boxes");
  const std::string damaged =
      shape_test::writeTemporaryFont(std::vector<std::uint8_t>(font.begin(), font.begin() + 40), "damaged");

  const std::string drawnWithShapes = Render({"boxes.shx", {{"boxes.shx", intact}}, "", {}});
  const std::string drawnWhenDamaged = Render({"boxes.shx", {{"boxes.shx", damaged}}, "", {}});
  const std::string kitFallback = Render({"boxes.shx", {}, "", {}});
  // A damaged font is as good as a missing one; the intact one draws something else.
  EXPECT_TRUE(drawnWhenDamaged == kitFallback) << "a damaged shape font did not fall back";
  EXPECT_FALSE(drawnWithShapes == kitFallback) << "the shape font in the Fonts folder was not used";
  std::remove(intact.c_str());
  std::remove(damaged.c_str());
}

TEST_F(FontResolutionEndToEnd, ProgressReachesTheHostFromZeroToHundred) {
  RecordingCallback callback;
  Render({"nosuchfont.shx", {}, "", {}}, &callback);
  ASSERT_FALSE(callback.calls.empty());
  EXPECT_EQ(0.0f, callback.calls.front().percent);
  EXPECT_EQ(100.0f, callback.calls.back().percent);
  // Percentages only grow within one operation; a new operation starts again at 0.
  for (std::size_t i = 1; i < callback.calls.size(); ++i) {
    const ProgressCall& previous = callback.calls[i - 1];
    const ProgressCall& current = callback.calls[i];
    const bool restarts = current.percent == 0.0f && previous.percent == 100.0f;
    EXPECT_TRUE(restarts || current.percent >= previous.percent) << "call " << i;
    EXPECT_GE(current.percent, 0.0f);
    EXPECT_LE(current.percent, 100.0f);
  }
  EXPECT_EQ(1, callback.releases);
}

}  // namespace
}  // namespace sheetcast

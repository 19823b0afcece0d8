/*
 * Tests how FontEngine turns a font name into a ResolvedFont. It asks the FontFileServices to find
 * the file, then asks for at most one substitute and looks that up, and ends at a fallback face
 * (or, for big fonts, at no face). A scripted FakeServices answers from two tables and logs every
 * call, so each test can compare the exact sequence of questions. Other tests cover the
 * per-engine, case-insensitive resolution cache, the one-face-per-file cache behind loadFace under
 * many path spellings, the fallback directory search, synthetic bold faces and per-character
 * fallback.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ft_font_engine.h"
#include "od_error.h"
#include "test_fonts.h"

using namespace TD_FONT;
using font_test::kDejaVuSans;
using font_test::kLiberationSans;

namespace {

// Converts to UTF-8 so names can be compared and logged as std::string. The length is taken from
// the string, not from a terminator.
std::string narrow(const OdString& text) { return odUtf8FromWide(text.c_str(), text.str().size()); }

// Answers from tables and records every question.
class FakeServices : public FontFileServices {
 public:
  // Tables are keyed by the exact spelling asked. A missing key answers with an empty OdString,
  // which the engine treats as not found.
  std::map<std::string, std::string> files;        // name -> path
  std::map<std::string, std::string> substitutes;  // name -> answer
  // Each call in order, as "find <name> <hint>" or "substitute <name> <type>", where the last
  // field is the enum's integer value.
  std::vector<std::string> calls;

  OdString findFile(const OdString& fileName, FontFileHint hint) override {
    std::string name = narrow(fileName);
    calls.push_back("find " + name + " " + std::to_string(static_cast<int>(hint)));
    auto found = files.find(name);
    return found == files.end() ? OdString() : OdString(found->second.c_str());
  }
  OdString getSubstituteFont(const OdString& fontName, FontType type) override {
    std::string name = narrow(fontName);
    calls.push_back("substitute " + name + " " + std::to_string(static_cast<int>(type)));
    auto found = substitutes.find(name);
    return found == substitutes.end() ? OdString() : OdString(found->second.c_str());
  }
};

// One scripted resolution: the services' tables, the expected source and face path, and the exact
// expected call log.
struct ResolutionCase {
  const char* label;
  const char* name;
  std::map<std::string, std::string> files;
  std::map<std::string, std::string> substitutes;
  FontSource source;
  std::string expectedFace;
  std::vector<std::string> calls;
};

TEST(FontResolution, AsksFindFileThenOneSubstituteThenFallsBack) {
  REQUIRE_FONT(kDejaVuSans);
  REQUIRE_FONT(kLiberationSans);
  const std::string notAFont = ::testing::TempDir() + "resolution_not_a_font.ttf";
  // The temporary stream is flushed and closed at the end of the statement, so the file holds its
  // text before any case runs.
  std::ofstream(notAFont) << "not a font";
  // A substitute that names itself or another missing font gets one more find and no second
  // substitute question, so chains stop after one hop. A found file that fails to load counts as
  // not found. A substitute answer that findFile does not know is still loaded as a path.
  const ResolutionCase cases[] = {
      {"found TrueType file",
       "arial.ttf",
       {{"arial.ttf", kLiberationSans}},
       {},
       FontSource::kFound,
       kLiberationSans,
       {"find arial.ttf 3"}},
      {"face name without extension",
       "Arial",
       {{"Arial", kLiberationSans}},
       {},
       FontSource::kFound,
       kLiberationSans,
       {"find Arial 3"}},
      {"substitute found",
       "missing.ttf",
       {{"sub.ttf", kLiberationSans}},
       {{"missing.ttf", "sub.ttf"}},
       FontSource::kSubstitute,
       kLiberationSans,
       {"find missing.ttf 3", "substitute missing.ttf 2", "find sub.ttf 3"}},
      {"substitute as a full path",
       "missing.ttf",
       {},
       {{"missing.ttf", kLiberationSans}},
       FontSource::kSubstitute,
       kLiberationSans,
       {"find missing.ttf 3", "substitute missing.ttf 2", "find " + kLiberationSans + " 3"}},
      {"no substitute",
       "missing.ttf",
       {},
       {},
       FontSource::kFallback,
       kDejaVuSans,
       {"find missing.ttf 3", "substitute missing.ttf 2"}},
      {"substitute names the font itself: asked once, no loop",
       "self.ttf",
       {},
       {{"self.ttf", "self.ttf"}},
       FontSource::kFallback,
       kDejaVuSans,
       {"find self.ttf 3", "substitute self.ttf 2", "find self.ttf 3"}},
      {"substitute not found either",
       "a.ttf",
       {},
       {{"a.ttf", "b.ttf"}, {"b.ttf", "c.ttf"}},
       FontSource::kFallback,
       kDejaVuSans,
       {"find a.ttf 3", "substitute a.ttf 2", "find b.ttf 3"}},
      {"found file is not a font",
       "broken.ttf",
       {{"broken.ttf", notAFont}},
       {},
       FontSource::kFallback,
       kDejaVuSans,
       {"find broken.ttf 3", "substitute broken.ttf 2"}},
      {"shape font found but unreadable: drawn with its TrueType substitute",
       "txt.shx",
       {{"txt.shx", "/fonts/txt.shx"}, {"arial.ttf", kLiberationSans}},
       {{"txt.shx", "arial.ttf"}},
       FontSource::kSubstitute,
       kLiberationSans,
       {"find txt.shx 1", "substitute txt.shx 1", "find arial.ttf 3"}},
      {"shape font with a shape substitute that is not found: fallback",
       "txt.shx",
       {},
       {{"txt.shx", "simplex.shx"}},
       FontSource::kFallback,
       kDejaVuSans,
       {"find txt.shx 1", "substitute txt.shx 1", "find simplex.shx 1"}},
  };
  for (const ResolutionCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case gets fresh services and a fresh engine, so nothing cached by an earlier case can
    // hide a call.
    FakeServices services;
    services.files = c.files;
    services.substitutes = c.substitutes;
    FontEngine engine(&services);
    const ResolvedFont& resolved = engine.resolveFont(OdString(c.name));
    EXPECT_EQ(resolved.source, c.source);
    ASSERT_NE(resolved.face, nullptr);
    EXPECT_EQ(resolved.face->filePath(), c.expectedFace);
    EXPECT_EQ(services.calls, c.calls);
  }
}

TEST(FontResolution, EachNameIsResolvedOncePerEngineIgnoringCase) {
  REQUIRE_FONT(kDejaVuSans);
  FakeServices services;
  FontEngine engine(&services);
  // The two names differ only in case. The second call is answered from the engine's record and
  // returns the very same object, so the services see only the first find and substitute.
  const ResolvedFont& first = engine.resolveFont(OdString("Missing.TTF"));
  const ResolvedFont& second = engine.resolveFont(OdString("missing.ttf"));
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(services.calls.size(), 2u);
  EXPECT_EQ(engine.findFileCalls(), 1);
  EXPECT_EQ(engine.substituteFontCalls(), 1);
  // A new engine (a new export) asks again.
  FontEngine next(&services);
  next.resolveFont(OdString("missing.ttf"));
  // Both engines share one services log, so it grows from 2 to 4 entries.
  EXPECT_EQ(services.calls.size(), 4u);
}

TEST(FontResolution, BigFontsAskForABigFontSubstituteAndHaveNoBuiltInFallback) {
  REQUIRE_FONT(kDejaVuSans);
  FakeServices services;
  // The tables are keyed by exact spelling, so only the upper-case name has an answer. The
  // lower-case lookup below can only succeed through the engine's cache.
  services.substitutes["GBCBIG.SHX"] = "cjk.ttf";
  services.files["cjk.ttf"] = kDejaVuSans;
  FontEngine engine(&services);
  const ResolvedFont& big = engine.resolveBigFont(OdString("GBCBIG.SHX"));
  EXPECT_EQ(big.source, FontSource::kSubstitute);
  ASSERT_NE(big.face, nullptr);
  EXPECT_EQ(big.face->filePath(), kDejaVuSans);
  EXPECT_EQ(services.calls,
            (std::vector<std::string>{"find GBCBIG.SHX 1", "substitute GBCBIG.SHX 4", "find cjk.ttf 3"}));
  EXPECT_EQ(&engine.resolveBigFont(OdString("gbcbig.shx")), &big);

  services.calls.clear();
  // A big font with neither a file nor a substitute resolves to no face and kNone, not to the
  // fallback.
  const ResolvedFont& missing = engine.resolveBigFont(OdString("other.shx"));
  EXPECT_EQ(missing.face, nullptr);
  EXPECT_EQ(missing.source, FontSource::kNone);
  EXPECT_EQ(services.calls, (std::vector<std::string>{"find other.shx 1", "substitute other.shx 4"}));
  // The same name as a main font is a separate question with its own fallback.
  EXPECT_EQ(engine.resolveFont(OdString("other.shx")).source, FontSource::kFallback);
  // An empty big-font name yields no face.
  EXPECT_TRUE(engine.resolveBigFont(OdString()).face == nullptr);
}

TEST(FontResolution, AKitErrorOfTheServicesPassesAndTheNameIsAskedAgain) {
  REQUIRE_FONT(kDejaVuSans);
  // It throws from the first findFile before the base class logs, so the log holds only the second
  // attempt's calls.
  class ThrowingOnce : public FakeServices {
   public:
    bool thrown = false;
    OdString findFile(const OdString& fileName, FontFileHint hint) override {
      if (!thrown) {
        thrown = true;
        throw OdError(eCantOpenFile);
      }
      return FakeServices::findFile(fileName, hint);
    }
  } services;
  FontEngine engine(&services);
  // The services' OdError must come out of resolveFont with its code unchanged.
  try {
    engine.resolveFont(OdString("arial.ttf"));
    FAIL() << "the services' error did not pass";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eCantOpenFile);
  }
  // The failed attempt left nothing cached. The name is asked again and, with empty tables, falls
  // back.
  EXPECT_EQ(engine.resolveFont(OdString("arial.ttf")).source, FontSource::kFallback);
  EXPECT_EQ(services.calls, (std::vector<std::string>{"find arial.ttf 3", "substitute arial.ttf 2"}));
}

TEST(FontResolution, KeepsThePathOfAShapeFileItCannotReadYet) {
  REQUIRE_FONT(kDejaVuSans);
  FakeServices services;
  services.files["txt.shx"] = "/fonts/txt.shx";
  FontEngine engine(&services);
  // The shape file is not drawn, yet the path found for it is kept next to the fallback face.
  const ResolvedFont& resolved = engine.resolveFont(OdString("txt.shx"));
  EXPECT_EQ(narrow(resolved.shapeFilePath), "/fonts/txt.shx");
  EXPECT_EQ(resolved.source, FontSource::kFallback);
}

TEST(FontResolution, WithoutServicesOrNameTheFallbackIsUsed) {
  REQUIRE_FONT(kDejaVuSans);
  FontEngine engine(nullptr);
  EXPECT_EQ(engine.resolveFont(OdString("arial.ttf")).source, FontSource::kFallback);
  FakeServices services;
  FontEngine withServices(&services);
  // An empty name goes straight to the fallback without asking the services.
  EXPECT_EQ(withServices.resolveFont(OdString()).face->filePath(), kDejaVuSans);
  EXPECT_TRUE(services.calls.empty());
}

TEST(FontResolution, FallbackSearchesDirectoriesWhenThePreferredFilesAreMissing) {
  REQUIRE_FONT(kLiberationSans);
  std::filesystem::path directory = std::filesystem::path(::testing::TempDir()) / "fallback_fonts";
  // Removes whatever an earlier run left in the directory.
  std::filesystem::remove_all(directory);
  std::filesystem::create_directories(directory / "sub");
  std::ofstream(directory / "a_broken.ttf") << "not a font";
  std::filesystem::copy_file(kLiberationSans, directory / "sub" / "b_font.ttf");
  FontEngine engine(nullptr);
  // The preferred file is absent, so the engine searches the directory. It must pass over the
  // unloadable a_broken.ttf and find the font in the subdirectory.
  engine.setFallbackSearch({"/nonexistent/DejaVuSans.ttf"}, {directory.string()});
  FontFace* face = engine.fallbackFace();
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->filePath(), (directory / "sub" / "b_font.ttf").string());
}

TEST(FontResolution, NoFontAnywhereGivesNoFaceAndNoCrash) {
  FontEngine engine(nullptr);
  // With no preferred files and a directory that does not exist, the engine has no fallback at
  // all.
  engine.setFallbackSearch({}, {"/nonexistent-fonts-dir"});
  const ResolvedFont& resolved = engine.resolveFont(OdString("arial.ttf"));
  EXPECT_EQ(resolved.face, nullptr);
  EXPECT_EQ(resolved.source, FontSource::kNone);
  EXPECT_EQ(engine.faceForCharacter(nullptr, U'A'), nullptr);
}

TEST(FontResolution, LoadFaceKeepsOneFacePerFile) {
  REQUIRE_FONT(kDejaVuSans);
  FontEngine engine(nullptr);
  FontFace* face = engine.loadFace(kDejaVuSans);
  // A second load of the same file returns the same face, and a missing file gives null.
  // fallbackFace returns the face already loaded for that file.
  EXPECT_EQ(engine.loadFace(kDejaVuSans), face);
  EXPECT_EQ(engine.loadFace("/nonexistent.ttf"), nullptr);
  EXPECT_EQ(engine.fallbackFace(), face);
}

// A drawing can name one font file in as many spellings as it has text styles: each spelling
// must reach the face loaded for the file, not load the file again.
TEST(FontResolution, EverySpellingOfOneFileSharesOneFace) {
  REQUIRE_FONT(kDejaVuSans);
  namespace fs = std::filesystem;
  const fs::path directory = fs::path(::testing::TempDir()) / "font_spellings";
  fs::remove_all(directory);
  fs::create_directories(directory);
  // One symbolic link points to the file and one to its folder. Both must be followed to the same
  // file.
  fs::create_symlink(kDejaVuSans, directory / "file_link.ttf");
  fs::create_directory_symlink(fs::path(kDejaVuSans).parent_path(), directory / "folder_link");
  const std::string folder = fs::path(kDejaVuSans).parent_path().string();
  std::string repeatedDots = folder;
  // Appends 500 "/." components, making a long spelling that still names the same file.
  for (int i = 0; i < 500; ++i) repeatedDots += "/.";
  // The spellings are: plain; with "." and ".." components; climbing above the root, which stays
  // at the root; with a doubled leading slash; and through each link.
  const std::vector<std::string> spellings = {
      kDejaVuSans,
      folder + "/./DejaVuSans.ttf",
      repeatedDots + "/DejaVuSans.ttf",
      folder + "/../" + fs::path(folder).filename().string() + "/DejaVuSans.ttf",
      "/../../.." + kDejaVuSans,
      "//" + kDejaVuSans,
      (directory / "file_link.ttf").string(),
      (directory / "folder_link" / "DejaVuSans.ttf").string(),
  };
  FakeServices services;
  // The 2000 style names cycle through the eight spellings (style9.ttf gets spellings[1]), as many
  // text styles naming one file would.
  for (std::size_t i = 0; i < 2000; ++i) services.files["style" + std::to_string(i) + ".ttf"] = spellings[i % spellings.size()];
  FontEngine engine(&services);
  // This face is loaded under the plain path, and every resolution below must return this pointer.
  FontFace* first = engine.loadFace(kDejaVuSans);
  ASSERT_NE(first, nullptr);
  for (std::size_t i = 0; i < 2000; ++i) {
    const ResolvedFont& resolved = engine.resolveFont(OdString(("style" + std::to_string(i) + ".ttf").c_str()));
    ASSERT_EQ(resolved.face, first) << spellings[i % spellings.size()];
    EXPECT_EQ(resolved.source, FontSource::kFound);
  }
  EXPECT_EQ(engine.loadedFaceCount(), 1);
  // The face keeps the path it was first loaded under, not any later spelling.
  EXPECT_EQ(first->filePath(), kDejaVuSans);
}

TEST(FontResolution, SpellingsThatNameNoFileLoadNothing) {
  namespace fs = std::filesystem;
  const fs::path directory = fs::path(::testing::TempDir()) / "font_bad_spellings";
  fs::remove_all(directory);
  fs::create_directories(directory);
  // Two links pointing at each other form a cycle that never reaches a file. The third link points
  // at a file that does not exist.
  fs::create_symlink(directory / "loop_b.ttf", directory / "loop_a.ttf");
  fs::create_symlink(directory / "loop_a.ttf", directory / "loop_b.ttf");
  fs::create_symlink(directory / "missing.ttf", directory / "dangling.ttf");
  std::string tooLong;
  for (int i = 0; i < 5000; ++i) tooLong += "/.";
  tooLong += kDejaVuSans;
  // Besides the too-long path, the loop and the dangling link, a directory, its parent and the
  // empty string must also load nothing.
  const std::string spellings[] = {
      tooLong,  // longer than any path the system resolves
      (directory / "loop_a.ttf").string(),
      (directory / "dangling.ttf").string(),
      (directory / "..").string(),
      directory.string(),
      "",
  };
  FontEngine engine(nullptr);
  for (const std::string& spelling : spellings) {
    // Each spelling is tried twice, so a failed load is seen to stay failed and to leave no face
    // behind.
    EXPECT_EQ(engine.loadFace(spelling), nullptr) << spelling.substr(0, 80);
    EXPECT_EQ(engine.loadFace(spelling), nullptr) << spelling.substr(0, 80);
  }
  EXPECT_EQ(engine.loadedFaceCount(), 0);
}

TEST(FontResolution, BoldFacesAreMadeOnceAndOnlyForRegularFonts) {
  // This is a fixed system path, and REQUIRE_FONT guards the test where it is absent.
  const std::string dejavuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  REQUIRE_FONT(kDejaVuSans);
  REQUIRE_FONT(dejavuBold);
  FontEngine engine(nullptr);
  FontFace* regular = engine.loadFace(kDejaVuSans);
  // boldFace on a regular face makes a separate emboldened face and returns that same face on
  // later calls.
  FontFace* bold = engine.boldFace(regular);
  ASSERT_NE(bold, nullptr);
  EXPECT_NE(bold, regular);
  EXPECT_TRUE(bold->isEmboldened());
  EXPECT_EQ(engine.boldFace(regular), bold);
  // A face that is already emboldened or already bold is its own bold face, so emboldening is
  // never applied twice.
  EXPECT_EQ(engine.boldFace(bold), bold);
  FontFace* realBold = engine.loadFace(dejavuBold);
  EXPECT_TRUE(realBold->isBold());
  EXPECT_EQ(engine.boldFace(realBold), realBold);
  EXPECT_EQ(engine.boldFace(nullptr), nullptr);
}

TEST(FontResolution, MissingCharactersComeFromAFallbackFace) {
  REQUIRE_FONT(kDejaVuSans);
  REQUIRE_FONT(kLiberationSans);
  FontEngine engine(nullptr);
  FontFace* liberation = engine.loadFace(kLiberationSans);
  FontFace* dejavu = engine.fallbackFace();
  // A face that has the character keeps it.
  EXPECT_EQ(engine.faceForCharacter(liberation, U'A'), liberation);
  // U+2300 (diameter) is in DejaVu Sans, not in Liberation Sans.
  ASSERT_FALSE(liberation->hasCharacter(0x2300));
  EXPECT_EQ(engine.faceForCharacter(liberation, 0x2300), dejavu);
  // A character no face has: the preferred face draws its missing-glyph box.
  EXPECT_EQ(engine.faceForCharacter(liberation, 0x10FFFD), liberation);
}

}  // namespace

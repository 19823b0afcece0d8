// Text of the reader fixtures written as text: TrueType text in embedded fonts (what pdffonts
// and pdftotext find, and that the page looks as with text drawn as outlines), and text drawn as
// outlines made searchable by invisible text over it (found, and the page unchanged).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "db_database.h"
#include "db_text_style_table.h"
#include "drawing_builder.h"
#include "fixture_export.h"
#include "pdf_probe.h"

namespace {

using TD_PDF_2D_EXPORT::PDFExportParams;

const std::string kFixtures = SHEETCAST_READER_FIXTURES;
// Finer than the reference pictures' 40 dpi, so a glyph a little out of place shows.
constexpr int kDpi = 100;

pdf_test::ParamsEdit flagsAndSearch(OdUInt32 flags, PDFExportParams::SearchableTextType search) {
  return [flags, search](PDFExportParams& params) {
    params.setExportFlags(static_cast<PDFExportParams::PDFExportFlags>(flags));
    params.setSearchableTextType(search);
  };
}

constexpr OdUInt32 kDefaultFlags = PDFExportParams::kDefault;
constexpr OdUInt32 kSubsetFlags =
    (PDFExportParams::kDefault & ~PDFExportParams::kTTFTextAsGeometry) | PDFExportParams::kEmbededOptimizedTTF;

// The fixtures write most text in the "Standard" style, a shape font; made TrueType, their
// accented, CJK and mirrored texts are TrueType text too.
void standardStyleAsTrueType(OdDbDatabase& database) {
  OdDbTextStyleTableRecordPtr standard = database.getTextStyleStandardId().safeOpenObject(OdDb::kForWrite);
  standard->setFileName(OdString(L"arial.ttf"));
  standard->setBigFontFileName(OdString());
}

// Where each text is found in `text`, in order; npos for one that is missing or out of order.
std::string firstMissing(const std::string& text, const std::vector<std::string>& inOrder) {
  std::size_t from = 0;
  for (const std::string& wanted : inOrder) {
    const std::size_t at = text.find(wanted, from);
    if (at == std::string::npos) return wanted;
    from = at + wanted.size();
  }
  return std::string();
}

TEST(EmbeddedFixtureText, PdftotextFindsEveryTrueTypeTextInReadingOrderFromSubsetFontsWithUnicodeMaps) {
  struct Case {
    const char* fixture;
    bool standardAsTrueType;
    std::vector<std::string> inOrder;  // as pdftotext reads the page: top to bottom
    std::vector<std::string> absent;   // shape-font text stays outlines
  };
  const Case cases[] = {
      {"text_styles", false,
       {"align 5/0", "align 4/0", "align 2/3", "align 1/2", "align 0/1", "align 2/0", "align 1/0", "align 0/0"},
       {"shx rotated", "Größe"}},
      {"text_styles", true, {"Größe ±5 °C 中"}, {"shx rotated"}},
      {"text_styles", true, {"Bold plain", "big", "line é three"}, {}},
      {"text_styles", false, {"missing font"}, {}},
      {"codepage_936", true, {"图纸 标题"}, {}},
      {"text_extents", true, {"WIDE TEXT", "FIRST", "SECOND", "LAST"}, {}},
      {"mtext_codes", true, {"MIRROR"}, {}},
      {"model_basic", true, {"MODEL TEXT"}, {}},
  };
  pdf_test::RunTime runTime;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fixture) + (c.standardAsTrueType ? " (Standard as TrueType)" : ""));
    const std::string pdf = pdf_probe::temporaryPath(c.fixture) + ".pdf";
    std::string message;
    const pdf_test::DrawingEdit edit = c.standardAsTrueType ? pdf_test::DrawingEdit(standardStyleAsTrueType)
                                                            : pdf_test::DrawingEdit();
    ASSERT_EQ(pdf_test::exportFixture(kFixtures + "/" + c.fixture + ".dxf", pdf, &message, edit,
                                      flagsAndSearch(kSubsetFlags, PDFExportParams::kNoSearch)),
              0u)
        << message;
    std::string report;
    EXPECT_TRUE(pdf_probe::qpdfCheckClean(pdf, &report)) << report;
    const std::vector<pdf_probe::FontListing> fonts = pdf_probe::fonts(pdf);
    ASSERT_FALSE(fonts.empty());
    for (const pdf_probe::FontListing& font : fonts) {
      SCOPED_TRACE(font.name);
      EXPECT_EQ(font.type, "CID TrueType");
      EXPECT_TRUE(font.embedded);
      EXPECT_TRUE(font.subset);
      EXPECT_TRUE(font.unicodeMap);
    }
    const std::string text = pdf_probe::text(pdf);
    EXPECT_EQ(firstMissing(text, c.inOrder), "") << text;
    for (const std::string& outline : c.absent) EXPECT_EQ(text.find(outline), std::string::npos) << outline;
    std::remove(pdf.c_str());
  }
}

TEST(EmbeddedFixtureText, PagesLookAsWithTextDrawnAsOutlines) {
  // Fixtures with TrueType text, most of it only once their "Standard" style is TrueType.
  const std::pair<const char*, bool> cases[] = {{"text_styles", false}, {"text_styles", true},
                                                {"mtext_codes", true},  {"text_extents", true},
                                                {"codepage_936", true}, {"model_basic", true}};
  pdf_test::RunTime runTime;
  for (const auto& [fixture, standardAsTrueType] : cases) {
    {
      SCOPED_TRACE(std::string(fixture) + (standardAsTrueType ? " (Standard as TrueType)" : ""));
      const pdf_test::DrawingEdit edit =
          standardAsTrueType ? pdf_test::DrawingEdit(standardStyleAsTrueType) : pdf_test::DrawingEdit();
      const std::string outlines = pdf_probe::temporaryPath(fixture) + "-outlines.pdf";
      const std::string embedded = pdf_probe::temporaryPath(fixture) + "-embedded.pdf";
      std::string message;
      ASSERT_EQ(pdf_test::exportFixture(kFixtures + "/" + fixture + ".dxf", outlines, &message, edit), 0u) << message;
      ASSERT_EQ(pdf_test::exportFixture(kFixtures + "/" + fixture + ".dxf", embedded, &message, edit,
                                        flagsAndSearch(kSubsetFlags, PDFExportParams::kNoSearch)),
                0u)
          << message;
      EXPECT_TRUE(pdf_probe::renderSilently(embedded));
      // The model page, where these fixtures draw their text.
      const pdf_probe::Raster expected = pdf_probe::render(outlines, 1, kDpi);
      const pdf_probe::Raster actual = pdf_probe::render(embedded, 1, kDpi);
      ASSERT_FALSE(expected.empty());
      const std::size_t tolerance = static_cast<std::size_t>(expected.width) * expected.height / 200;  // 0.5 %
      EXPECT_LE(pdf_probe::differingPixelsBeyondOnePixel(actual, expected), tolerance);
      std::remove(outlines.c_str());
      std::remove(embedded.c_str());
    }
  }
}

TEST(SearchableFixtureText, TextDrawnAsOutlinesIsFoundAndThePageIsUnchanged) {
  struct Case {
    PDFExportParams::SearchableTextType search;
    std::vector<std::string> found;
    std::vector<std::string> absent;
  };
  const Case cases[] = {
      {PDFExportParams::kSHX, {"shx rotated", "Größe ±5 °C 中"}, {"align 0/0", "missing font"}},
      {PDFExportParams::kTTF, {"align 0/0", "missing font", "Bold plain", "line é three"}, {"shx rotated", "Größe"}},
      {PDFExportParams::kNoSearch, {}, {"shx rotated", "align 0/0"}},
  };
  pdf_test::RunTime runTime;
  const std::string fixture = kFixtures + "/text_styles.dxf";
  const std::string plain = pdf_probe::temporaryPath("text_styles") + "-plain.pdf";
  std::string message;
  ASSERT_EQ(pdf_test::exportFixture(fixture, plain, &message), 0u) << message;
  const pdf_probe::Raster expected = pdf_probe::render(plain, 1, kDpi);
  ASSERT_FALSE(expected.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.search));
    const std::string pdf = pdf_probe::temporaryPath("text_styles") + "-searchable.pdf";
    ASSERT_EQ(pdf_test::exportFixture(fixture, pdf, &message, pdf_test::DrawingEdit(),
                                      flagsAndSearch(kDefaultFlags, c.search)),
              0u)
        << message;
    std::string report;
    EXPECT_TRUE(pdf_probe::qpdfCheckClean(pdf, &report)) << report;
    // In the order of the content stream: viewers' layout analysis breaks up the rotated text.
    const std::string text = pdf_probe::text(pdf, true);
    for (const std::string& wanted : c.found) EXPECT_NE(text.find(wanted), std::string::npos) << wanted << "\n" << text;
    for (const std::string& outline : c.absent) EXPECT_EQ(text.find(outline), std::string::npos) << outline;
    const pdf_probe::Raster actual = pdf_probe::render(pdf, 1, kDpi);
    EXPECT_EQ(actual.rgb, expected.rgb) << "invisible text changed the page";
    std::remove(pdf.c_str());
  }
  std::remove(plain.c_str());
}

}  // namespace

// TrueType text written as text in embedded fonts, on drawings built in code (the database's
// "Standard" style has no font, so its text is TrueType in the engine's fallback faces): every
// transform of a text looks as its outlines do, a face gives one font however many texts use it,
// each glyph copies as its characters, and a subset is smaller than the whole font.
#include <gtest/gtest.h>
#include <qpdf/QPDFObjectHandle.hh>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "db_block_table.h"
#include "db_mtext.h"
#include "db_text.h"
#include "drawing_builder.h"
#include "pdf_probe.h"
#include "render/page_canvas.h"
#include "writer/byte_sink.h"
#include "writer/content_stream.h"

namespace {

using TD_PDF_2D_EXPORT::PDFExportParams;
using namespace pdf_test;

constexpr double kPi = 3.14159265358979323846;
constexpr OdUInt32 kOutlines = PDFExportParams::kDefault;
constexpr OdUInt32 kTextFlags = PDFExportParams::kDefault & ~PDFExportParams::kTTFTextAsGeometry;

class EmbeddedText : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(runTime.exporter().isNull());
    // A frame, so every page is placed alike whatever its text.
    exportFramedModel(drawing, params, 100, 60);
    path = pdf_probe::temporaryPath("embedded_text") + ".pdf";
  }
  void TearDown() override { std::remove(path.c_str()); }

  OdDbText* addText(const OdString& string, double x, double y, double height) {
    OdDbTextPtr text = OdDbText::createObject();
    text->setDatabaseDefaults(drawing.database());
    text->setTextString(string);
    text->setPosition(OdGePoint3d(x, y, 0));
    text->setHeight(height);
    text->setColorIndex(7);
    OdDbBlockTableRecordPtr record = drawing.modelSpace().safeOpenObject();
    record->appendOdDbEntity(text.get());
    return text.get();
  }
  // Exports with flags and returns the file's size.
  std::uintmax_t exportWith(OdUInt32 flags) {
    params.setExportFlags(static_cast<PDFExportParams::PDFExportFlags>(flags));
    const OdUInt32 code = exportTo(*runTime.exporter(), params, path);
    EXPECT_EQ(code, 0u) << OdAnsiString(runTime.exporter()->exportPdfErrorCode(code)).c_str();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return 0;
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fclose(file);
    return size > 0 ? static_cast<std::uintmax_t>(size) : 0;
  }

  RunTime runTime;
  Drawing drawing;
  PDFExportParams params;
  std::string path;
};

TEST_F(EmbeddedText, EveryTransformLooksAsItsOutlines) {
  struct Case {
    const char* name;
    void (*shape)(OdDbText&);
  };
  const Case cases[] = {
      {"plain", [](OdDbText&) {}},
      {"rotated 30", [](OdDbText& t) { t.setRotation(kPi / 6); }},
      {"backward", [](OdDbText& t) { t.mirrorInX(true); }},
      {"upside down", [](OdDbText& t) { t.mirrorInY(true); }},
      {"oblique 20", [](OdDbText& t) { t.setOblique(20 * kPi / 180); }},
      {"width 0.5", [](OdDbText& t) { t.setWidthFactor(0.5); }},
      {"width 1.8 oblique -15 rotated 200",
       [](OdDbText& t) {
         t.setWidthFactor(1.8);
         t.setOblique(-15 * kPi / 180);
         t.setRotation(200 * kPi / 180);
       }},
      {"fitted", [](OdDbText& t) {
         t.setHorizontalMode(OdDb::kTextFit);
         t.setAlignmentPoint(OdGePoint3d(90, 30, 0));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbText* text = addText(L"Wave ÄÖü 中文 fi", 50, 30, 6);
    c.shape(*text);
    exportWith(kOutlines);
    const pdf_probe::Raster outlines = pdf_probe::render(path, 1, 150);
    exportWith(kTextFlags | PDFExportParams::kEmbededOptimizedTTF);
    const pdf_probe::Raster embedded = pdf_probe::render(path, 1, 150);
    ASSERT_FALSE(outlines.empty());
    EXPECT_GT(outlines.inkCount(), 0u);
    const std::size_t tolerance = static_cast<std::size_t>(outlines.width) * outlines.height / 200;  // 0.5 %
    EXPECT_LE(pdf_probe::differingPixelsBeyondOnePixel(embedded, outlines), tolerance);
    EXPECT_FALSE(pdf_probe::fonts(path).empty());
    text->erase();
  }
}

TEST_F(EmbeddedText, OneFontPerFaceWhoseGlyphsCopyAsTheirCharacters) {
  // More distinct glyphs than one block of a Unicode map holds, over many texts.
  std::vector<std::string> lines;
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  const std::string accented = "àáâãäåæçèéêëìíîïðñòóôõöøùúûüýþÿ";
  for (int row = 0; row < 40; ++row) {
    std::string line = "L" + std::to_string(row) + " ";
    for (int i = 0; i < 6; ++i) line += letters[(row * 6 + i) % letters.size()];
    line += " ";
    const std::size_t at = (row % 16) * 2;  // two-byte characters
    line += accented.substr(at, 2) + accented.substr((at + 4) % accented.size(), 2);
    lines.push_back(line);
    addText(OdString(odWideFromUtf8(line.data(), line.size()).c_str()), 2 + (row % 4) * 24, 2 + (row / 4) * 5.5, 1.8);
  }
  exportWith(kTextFlags | PDFExportParams::kEmbededOptimizedTTF);
  const std::vector<pdf_probe::FontListing> fonts = pdf_probe::fonts(path);
  ASSERT_EQ(fonts.size(), 1u);
  EXPECT_TRUE(fonts[0].embedded && fonts[0].subset && fonts[0].unicodeMap);
  const std::string text = pdf_probe::text(path, true);
  for (const std::string& line : lines) EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

TEST_F(EmbeddedText, ASubsetIsSmallerThanTheWholeFontAndDrawsTheSame) {
  addText(L"Subset or whole: 中文", 5, 30, 5);
  const std::uintmax_t subset = exportWith(kTextFlags | PDFExportParams::kEmbededOptimizedTTF);
  const pdf_probe::Raster subsetPage = pdf_probe::render(path, 1, 100);
  const std::vector<pdf_probe::FontListing> subsetFonts = pdf_probe::fonts(path);
  const std::uintmax_t whole = exportWith(kTextFlags | PDFExportParams::kEmbededTTF);
  const pdf_probe::Raster wholePage = pdf_probe::render(path, 1, 100);
  const std::vector<pdf_probe::FontListing> wholeFonts = pdf_probe::fonts(path);
  ASSERT_EQ(subsetFonts.size(), 2u);  // Latin and CJK faces
  ASSERT_EQ(wholeFonts.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(subsetFonts[i].subset);
    EXPECT_FALSE(wholeFonts[i].subset);
    EXPECT_TRUE(wholeFonts[i].embedded && wholeFonts[i].unicodeMap);
  }
  EXPECT_LT(subset * 10, whole);
  EXPECT_EQ(pdf_probe::differingPixels(subsetPage, wholePage), 0u);
  EXPECT_NE(pdf_probe::text(path).find("Subset or whole: 中文"), std::string::npos);
}

// Glyph codes are written as raw bytes: every byte a literal string must escape reads back as
// the code it stands for, in a string run and after a position adjustment.
TEST(EmbeddedTextCodes, EveryCodeReadsBackAsItsTwoBytes) {
  const std::vector<unsigned> codes = {0x0D0A, 0x2829, 0x5C00, 0x0A0D, 0x0041, 0x295C, 0xFFFF, 0x0D0D};
  pdf_writer::RawSink sink;
  pdf_writer::ContentStream stream{sink};
  pdf_export::PageCanvas canvas{stream};
  pdf_writer::Matrix matrix;
  matrix.a = matrix.d = 10.0;
  canvas.beginText("T0", matrix, pdf_writer::Rgb(), false);
  double x = 0.0;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (i == 4) x += 0.25;  // a gap: a number between two strings
    canvas.showGlyph(codes[i], x, 0.0, 500.0);
    x += 0.5;
  }
  canvas.flush();
  stream.flush();
  const std::string content = sink.finish();
  const std::size_t open = content.find('['), close = content.rfind("]TJ");
  ASSERT_NE(open, std::string::npos);
  ASSERT_NE(close, std::string::npos);
  QPDFObjectHandle array = QPDFObjectHandle::parse(content.substr(open, close + 1 - open));
  ASSERT_TRUE(array.isArray());
  std::string bytes;
  std::size_t numbers = 0;
  for (QPDFObjectHandle item : array.getArrayAsVector()) {
    if (item.isString()) bytes += item.getStringValue();
    if (item.isNumber()) ++numbers;
  }
  std::string expected;
  for (unsigned code : codes) expected += {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(numbers, 1u);
}

}  // namespace

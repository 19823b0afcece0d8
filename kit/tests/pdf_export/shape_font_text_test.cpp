// Text in shape fonts made by the test compiler: strokes at the style's size, width and slant,
// placed by the text's alignment; damaged fonts fall back to a TrueType face.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "db_block_table.h"
#include "db_mtext.h"
#include "db_text.h"
#include "db_text_style_table.h"
#include "drawing_builder.h"
#include "pdf_probe.h"
#include "shape_font_compiler.h"

namespace {

using TD_PDF_2D_EXPORT::PDFExportParams;
using namespace pdf_test;

// 'A' is a 4 x 4 square (4 units above the baseline: one text height), after which the pen
// moves up to 6: the next character starts 1.5 heights further on.
const char* const kSquareFont = "*0,4,square\n4,1,0,0\n*65,6,a\n040,044,048,04C,2,060,0\n*32,3,space\n2,060,0\n";

struct Probe {
  double x, y;  // drawing units; the page shows 0..100 x 0..50
  bool ink;
};

class ShapeFontText : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const std::string& file : files) std::remove(file.c_str());
  }

  std::string fontFile(const std::vector<std::uint8_t>& bytes) {
    files.push_back(shape_test::writeTemporaryFont(bytes, "style"));
    return files.back();
  }

  // Exports a drawing framed 0..100 x 0..50 holding what add puts in its model space, with a
  // text style using fontPath; returns the page's content and sets page to its raster.
  // setUp (may be null) changes the style and the drawing before the export.
  std::string exportWith(const std::string& fontPath,
                         const std::function<void(Drawing&, OdDbObjectId, OdDbObjectId)>& add,
                         pdf_probe::Raster& page,
                         const std::function<void(OdDbTextStyleTableRecord&, OdDbDatabase&)>& setUp = nullptr) {
    Drawing drawing;
    PDFExportParams params;
    exportFramedModel(drawing, params, 100, 50);
    const OdDbObjectId model = drawing.modelSpace();
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
    style->setName(OdString(L"SHAPES"));
    style->setFileName(OdString(fontPath.c_str()));
    if (setUp) setUp(*style, *drawing.database());
    OdDbTextStyleTablePtr styles = drawing.database()->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId styleId = styles->add(style.get());
    add(drawing, model, styleId);

    params.setSearchableTextType(searchable);
    const std::string path = pdf_probe::temporaryPath("shape-text") + ".pdf";
    files.push_back(path);
    const OdUInt32 code = exportTo(*runTime.exporter(), params, path);
    EXPECT_EQ(code, 0u) << OdAnsiString(runTime.exporter()->exportPdfErrorCode(code)).c_str();
    page = pdf_probe::render(path, 1, 200);
    return pdf_probe::pageContent(path, 1);
  }

  static void addText(OdDbObjectId model, OdDbObjectId styleId, const OdString& string,
                      const std::function<void(OdDbText&)>& set = nullptr) {
    OdDbTextPtr text = OdDbText::createObject();
    text->setTextStyle(styleId);
    text->setTextString(string);
    text->setPosition(OdGePoint3d(20, 20, 0));
    text->setHeight(10);
    text->setColorIndex(7);
    if (set) set(*text);
    OdDbBlockTableRecordPtr record = model.safeOpenObject(OdDb::kForWrite);
    record->appendOdDbEntity(text.get());
  }

  // Ink within a pixel of the probe.
  static bool inkNear(const pdf_probe::Raster& page, double x, double y) { return page.inkNear(x, y, 100, 50); }

  RunTime runTime;
  std::vector<std::string> files;  // the last one the PDF of the last export
  PDFExportParams::SearchableTextType searchable = PDFExportParams::kNoSearch;
};

TEST_F(ShapeFontText, StrokesTakeTheStylesSizeWidthAndSlantAndTheTextsPlace) {
  ASSERT_FALSE(runTime.exporter().isNull());
  const std::string font = fontFile(shape_test::compileShapeFont(kSquareFont));
  const double slant = 10 * std::tan(15 * M_PI / 180);  // the top edge moves right by this
  const struct {
    const char* label;
    std::function<void(Drawing&, OdDbObjectId, OdDbObjectId)> add;
    std::vector<Probe> probes;
  } cases[] = {
      {"a 10 x 10 square, hollow",
       [](Drawing&, OdDbObjectId model, OdDbObjectId style) { addText(model, style, L"A"); },
       {{20, 25, true}, {30, 25, true}, {25, 30, true}, {25, 20, true}, {25, 25, false}, {31.5, 25, false},
        {25, 31.5, false}, {18.5, 25, false}}},
      {"width factor 2 doubles x",
       [](Drawing&, OdDbObjectId model, OdDbObjectId style) {
         addText(model, style, L"A", [](OdDbText& text) { text.setWidthFactor(2.0); });
       },
       {{20, 25, true}, {40, 25, true}, {35, 30, true}, {30, 25, false}, {41.5, 25, false}}},
      {"15 degrees oblique slants it",
       [](Drawing&, OdDbObjectId model, OdDbObjectId style) {
         addText(model, style, L"A", [](OdDbText& text) { text.setOblique(15 * M_PI / 180); });
       },
       {{20 + slant / 2, 25, true}, {30 + slant / 2, 25, true}, {30 + slant - 0.5, 30, true}, {20, 28.5, false},
        {30, 20, true}, {31.5, 21, false}}},
      {"the advance is where the pen ends: the second square 15 further",
       [](Drawing&, OdDbObjectId model, OdDbObjectId style) { addText(model, style, L"AA"); },
       {{35, 25, true}, {45, 25, true}, {32.5, 25, false}, {40, 25, false}}},
      {"right alignment ends the advance at the alignment point",
       [](Drawing&, OdDbObjectId model, OdDbObjectId style) {
         addText(model, style, L"A", [](OdDbText& text) {
           text.setHorizontalMode(OdDb::kTextRight);
           text.setAlignmentPoint(OdGePoint3d(80, 20, 0));
         });
       },
       {{65, 25, true}, {75, 25, true}, {70, 25, false}, {20, 25, false}}},
      {"MTEXT attached top left hangs its first line from the top",
       [](Drawing&, OdDbObjectId model, OdDbObjectId style) {
         OdDbMTextPtr text = OdDbMText::createObject();
         text->setTextStyle(style);
         text->setContents(L"A");
         text->setLocation(OdGePoint3d(50, 45, 0));
         text->setTextHeight(10);
         text->setAttachment(OdDbMText::kTopLeft);
         text->setColorIndex(7);
         OdDbBlockTableRecordPtr record = model.safeOpenObject(OdDb::kForWrite);
         record->appendOdDbEntity(text.get());
       },
       {{50, 40, true}, {60, 40, true}, {55, 45, true}, {55, 35, true}, {55, 40, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    pdf_probe::Raster page;
    const std::string content = exportWith(font, c.add, page);
    ASSERT_FALSE(page.empty());
    for (const Probe& probe : c.probes) {
      EXPECT_EQ(inkNear(page, probe.x, probe.y), probe.ink) << "at " << probe.x << "," << probe.y;
    }
  }
}

TEST_F(ShapeFontText, SearchableShapeTextIsFoundAndThePageUnchanged) {
  ASSERT_FALSE(runTime.exporter().isNull());
  const std::string font = fontFile(shape_test::compileShapeFont(kSquareFont));
  const auto add = [](Drawing&, OdDbObjectId model, OdDbObjectId style) {
    addText(model, style, L"AA A", [](OdDbText& text) { text.setRotation(M_PI / 2); });
  };
  pdf_probe::Raster plain, found, notAsked;
  exportWith(font, add, plain);
  EXPECT_EQ(pdf_probe::text(files.back(), true).find("AA"), std::string::npos);
  searchable = PDFExportParams::kSHX;
  exportWith(font, add, found);
  // The word's letters stay together (each takes its shape's advance); this font's space is wider
  // than a line of text is high, which viewers read as a break.
  const std::string text = pdf_probe::text(files.back(), true);
  EXPECT_NE(text.find("AA"), std::string::npos) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), 'A'), 3) << text;
  EXPECT_EQ(found.rgb, plain.rgb) << "invisible text changed the page";
  searchable = PDFExportParams::kTTF;  // shape-font text is not TrueType text
  exportWith(font, add, notAsked);
  EXPECT_EQ(pdf_probe::text(files.back(), true).find("AA"), std::string::npos);
}

TEST_F(ShapeFontText, StrokesTakeTheEntitysLineweight) {
  ASSERT_FALSE(runTime.exporter().isNull());
  const std::string font = fontFile(shape_test::compileShapeFont(kSquareFont));
  // The square's left edge, measured across on paper (the page is 100 mm wide): as wide as the
  // lineweight. Upright text is placed as reused glyph forms, stretched text is stroked in place;
  // both keep the pen.
  for (double widthFactor : {1.0, 2.0}) {
    for (const auto lineWeight : {OdDb::kLnWt200, OdDb::kLnWt050}) {
      SCOPED_TRACE(std::to_string(widthFactor) + " " + std::to_string(static_cast<int>(lineWeight)));
      pdf_probe::Raster page;
      exportWith(font,
                 [&](Drawing&, OdDbObjectId model, OdDbObjectId style) {
                   addText(model, style, L"A", [&](OdDbText& text) {
                     text.setWidthFactor(widthFactor);
                     text.setLineWeight(lineWeight);
                   });
                 },
                 page);
      ASSERT_FALSE(page.empty());
      const int row = page.height / 2;
      int x = page.width / 10;  // past the frame
      while (x < page.width && page.isWhite(x, row)) ++x;
      const int start = x;
      while (x < page.width && !page.isWhite(x, row)) ++x;
      const double millimetres = (x - start) * 100.0 / page.width;
      EXPECT_NEAR(millimetres, static_cast<int>(lineWeight) / 100.0, 0.25);
    }
  }
}

TEST_F(ShapeFontText, TextSeenEdgeOnIsStrokedInPlaceAsALine) {
  ASSERT_FALSE(runTime.exporter().isNull());
  const std::string font = fontFile(shape_test::compileShapeFont(kSquareFont));
  pdf_probe::Raster page;
  // In the XZ plane, seen from above: the square collapses onto its baseline, 20 to 30 along x.
  const std::string content = exportWith(
      font,
      [](Drawing&, OdDbObjectId model, OdDbObjectId style) {
        addText(model, style, L"A", [](OdDbText& text) { text.setNormal(OdGeVector3d(0, -1, 0)); });
      },
      page);
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(content.find(" Do"), std::string::npos);
  for (const Probe& probe : std::vector<Probe>{{25, 20, true}, {21, 20, true}, {25, 25, false}, {35, 20, false}}) {
    EXPECT_EQ(inkNear(page, probe.x, probe.y), probe.ink) << "at " << probe.x << "," << probe.y;
  }
}

TEST_F(ShapeFontText, BigAndUnicodeFontsDrawTheirCharacters) {
  ASSERT_FALSE(runTime.exporter().isNull());
  const std::string square = fontFile(shape_test::compileShapeFont(kSquareFont));
  // A big font for GBK drawings: escape bytes 0x81-0xFE; U+4E2D is 0xD6D0 there, drawn as a
  // cross 4 units square, advancing 5.
  const std::string big = fontFile(shape_test::compileShapeFont(
      "*BIGFONT 2,1,081,0FE\n*0,5,big\n4,0,0,4,0\n*0D6D0,12,zhong\n2,8,(2,0),1,044,2,8,(-2,-2),1,040,2,8,(1,-2),0\n"));
  const std::string unicode = fontFile(shape_test::compileShapeFont(
      "*UNIFONT,6,uni\n4,1,0,0,0,0\n*000E9,8,e_acute\n040,044,048,04C,2,060,0\n"));
  pdf_probe::Raster page;
  exportWith(
      square, [](Drawing&, OdDbObjectId model, OdDbObjectId style) { addText(model, style, L"A\x4E2D"); }, page,
      [&](OdDbTextStyleTableRecord& style, OdDbDatabase& database) {
        style.setBigFontFileName(OdString(big.c_str()));
        database.setDWGCODEPAGE(OdString(L"ANSI_936"));
      });
  ASSERT_FALSE(page.empty());
  // The square from the style's font, then the cross from the big font, 15 further on.
  for (const Probe& probe : std::vector<Probe>{{20, 25, true}, {30, 25, true}, {40, 22, true}, {37, 25, true},
                                               {43, 25, true}, {37, 22, false}, {43, 28, false}}) {
    EXPECT_EQ(inkNear(page, probe.x, probe.y), probe.ink) << "big font, at " << probe.x << "," << probe.y;
  }

  exportWith(
      unicode, [](Drawing&, OdDbObjectId model, OdDbObjectId style) { addText(model, style, L"\x00E9\x00E9"); }, page);
  ASSERT_FALSE(page.empty());
  for (const Probe& probe : std::vector<Probe>{{20, 25, true}, {30, 25, true}, {25, 25, false}, {35, 25, true},
                                               {45, 25, true}, {40, 25, false}}) {
    EXPECT_EQ(inkNear(page, probe.x, probe.y), probe.ink) << "unicode font, at " << probe.x << "," << probe.y;
  }
}

TEST_F(ShapeFontText, DamagedFontsFallBackToATrueTypeFace) {
  ASSERT_FALSE(runTime.exporter().isNull());
  const std::vector<std::uint8_t> good = shape_test::compileShapeFont(kSquareFont);
  std::vector<std::uint8_t> truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  const std::size_t indexStart = std::string(good.begin(), good.end()).find('\x1A') + 1 + 6;
  std::vector<std::uint8_t> badOffset = good;
  badOffset[indexStart + 4 + 3] = 0x7F;  // the high byte of the length of 'A': it claims 32 KB
  const struct {
    const char* label;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"truncated", truncated},
      {"a shape past the end", badOffset},
      {"a subshape cycle", shape_test::compileShapeFont("*0,4,cycle\n4,1,0,0\n*65,3,a\n7,66,0\n*66,3,b\n7,65,0\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    pdf_probe::Raster page;
    const std::string content =
        exportWith(fontFile(c.bytes), [](Drawing&, OdDbObjectId model, OdDbObjectId style) { addText(model, style, L"A"); },
                   page);
    ASSERT_FALSE(page.empty());
    // The fallback face's 'A', a filled glyph form, stands where the text is, not the square.
    EXPECT_NE(content.find(" Do"), std::string::npos);
    EXPECT_FALSE(inkNear(page, 30, 25));
    bool inkInText = false;
    for (double x = 20; x <= 28 && !inkInText; x += 0.25) {
      for (double y = 20; y <= 29 && !inkInText; y += 0.25) inkInText = inkNear(page, x, y);
    }
    EXPECT_TRUE(inkInText);
  }
}

}  // namespace

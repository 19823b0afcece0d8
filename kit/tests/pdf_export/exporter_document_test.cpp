// The exporter through the "TD_PdfExport" module: pages, sizes, document texts, compression,
// progress and every error it reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "drawing_builder.h"
#include "pdf_probe.h"

namespace {

using TD_PDF_2D_EXPORT::PDFExportParams;
using namespace pdf_test;

// Reads the file in binary mode so the byte searches below see the stream exactly as written; a
// file that cannot be opened gives an empty string.
std::string readAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Each test starts with one line in model space and one on the paper of "Layout1", the database
// bound to the params record, and a fresh temporary path that TearDown removes again.
class ExporterDocument : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without an exporter from the module every later call would fail, so the test stops here.
    ASSERT_FALSE(runTime.exporter().isNull());
    drawing.addLine(drawing.modelSpace(), OdGePoint3d(0, 0, 0), OdGePoint3d(100, 50, 0), 1);
    drawing.addLine(drawing.paperSpace(L"Layout1"), OdGePoint3d(10, 10, 0), OdGePoint3d(200, 100, 0), 5);
    params.setDatabase(drawing.database());
    path = pdf_probe::temporaryPath("document") + ".pdf";
  }
  void TearDown() override { std::remove(path.c_str()); }

  RunTime runTime;
  Drawing drawing;
  PDFExportParams params;
  std::string path;
};

TEST_F(ExporterDocument, OnePageOfTheGivenSizePerLayoutInOrder) {
  params.layouts().append(OdString(L"Model"));
  params.layouts().append(OdString(L"Layout1"));
  params.layouts().append(OdString(L"Model"));
  params.pageParams().append(OdGsPageParams(420, 297));
  params.pageParams().append(OdGsPageParams(123.45, 67.89, 5, 5, 5, 5));
  // The third layout has no entry: the default page (210 x 297).
  ASSERT_EQ(exportTo(*runTime.exporter(), params, path), 0u) << runTime.exporter()->exportPdfErrorCode(1).c_str();
  std::string report;
  EXPECT_TRUE(pdf_probe::qpdfCheckClean(path, &report)) << report;
  EXPECT_TRUE(pdf_probe::renderSilently(path));
  // Model is listed twice and still gets its own page, so three names give three pages.
  EXPECT_EQ(pdf_probe::info(path, "Pages"), "3");
  // Expected sizes in millimetres, one row per page in layout order; the third row is the default
  // page because pageParams holds only two entries.
  const double expected[3][2] = {{420, 297}, {123.45, 67.89}, {210, 297}};
  for (int page = 1; page <= 3; ++page) {
    double width = 0, height = 0;
    ASSERT_TRUE(pdf_probe::pageSize(path, page, width, height));
    // pageSize reports points, and times 25.4 / 72 gives millimetres: 420 mm is 1190.55 pt and
    // converts back to 420.
    EXPECT_NEAR(width * 25.4 / 72, expected[page - 1][0], 0.01) << page;
    EXPECT_NEAR(height * 25.4 / 72, expected[page - 1][1], 0.01) << page;
  }
  // The calls the progress services saw: one start, the limit set to the page count, one step per
  // page, then stop and release.
  EXPECT_EQ(drawing.services().progress,
            (std::vector<std::string>{"start", "limit 3", "step", "step", "step", "stop", "released"}));
}

TEST_F(ExporterDocument, DocumentTextsAndCompressionFollowTheRecord) {
  params.layouts().append(OdString(L"Model"));
  params.setTitle(L"Grundriss \u00c9tage");
  params.setAuthor(L"A. Author");
  params.setSubject(L"Subject");
  params.setKeywords(L"one, two");
  params.setCreator(L"Creator");
  params.setProducer(L"Producer 1.0");
  for (bool compress : {true, false}) {
    // The second pass clears only the Flate bit, so every other default stays as in the first
    // pass.
    const auto flags = compress ? PDFExportParams::kDefault
                                : static_cast<PDFExportParams::PDFExportFlags>(PDFExportParams::kDefault &
                                                                                 ~PDFExportParams::kFlateCompression);
    params.setExportFlags(flags);
    ASSERT_EQ(exportTo(*runTime.exporter(), params, path), 0u);
    EXPECT_TRUE(pdf_probe::qpdfCheckClean(path));
    // The title goes in as a wide string and is read back as UTF-8, where É becomes the two bytes
    // C3 89.
    EXPECT_EQ(pdf_probe::info(path, "Title"), "Grundriss \xC3\x89tage");
    EXPECT_EQ(pdf_probe::info(path, "Author"), "A. Author");
    EXPECT_EQ(pdf_probe::info(path, "Subject"), "Subject");
    EXPECT_EQ(pdf_probe::info(path, "Keywords"), "one, two");
    EXPECT_EQ(pdf_probe::info(path, "Creator"), "Creator");
    EXPECT_EQ(pdf_probe::info(path, "Producer"), "Producer 1.0");
    const std::string bytes = readAll(path);
    // The raw file is searched, so this checks the bytes actually written: compressed streams name
    // the FlateDecode filter.
    EXPECT_EQ(bytes.find("/FlateDecode") != std::string::npos, compress);
    EXPECT_EQ(bytes.find(" l\n") != std::string::npos, !compress);  // plain path operators
  }
}

TEST_F(ExporterDocument, LinearizedFlagLinearizes) {
  params.layouts().append(OdString(L"Model"));
  params.setExportFlags(
      static_cast<PDFExportParams::PDFExportFlags>(PDFExportParams::kDefault | PDFExportParams::kLinearized));
  ASSERT_EQ(exportTo(*runTime.exporter(), params, path), 0u);
  // The probe's Optimized field is expected to read yes once kLinearized is added to the defaults.
  EXPECT_EQ(pdf_probe::info(path, "Optimized"), "yes");
  EXPECT_TRUE(pdf_probe::qpdfCheckClean(path));
}

// Streams that fail at one point.
class FailingStream : public OdMemoryStream {
 public:
  // Chooses which call throws: kWrite makes every putBytes throw, kFlush makes flush throw, kClose
  // makes close throw. Otherwise writes land in the memory stream, and flush and close do nothing.
  enum Failure { kWrite, kFlush, kClose };
  explicit FailingStream(Failure failure) : m_failure(failure) {}
  void putBytes(const void* buffer, OdUInt32 count) override {
    // Throws before storing anything, so with kWrite nothing is written.
    if (m_failure == kWrite) throw OdError_FileWriteError(OdString(L"disk full"));
    OdMemoryStream::putBytes(buffer, count);
  }
  void flush() override {
    if (m_failure == kFlush) throw OdError_FileWriteError(OdString(L"flush"));
  }
  void close() override {
    if (m_failure == kClose) throw OdError(eFileCloseError);
  }

 private:
  Failure m_failure;
};

TEST_F(ExporterDocument, PagesBeyondTheDefaultSizeAreStatedInUserUnits) {
  params.layouts().append(OdString(L"Model"));
  // 14400 points is the largest side in the default unit; 100 m needs a user unit of 19.6851.
  for (const double side : {5000.0, 100000.0, 380000000.0}) {
    params.pageParams().clear();
    // Only the width changes between passes; the height stays 1000 mm.
    params.pageParams().append(OdGsPageParams(side, 1000));
    ASSERT_EQ(exportTo(*runTime.exporter(), params, path), 0u) << side;
    std::string report;
    EXPECT_TRUE(pdf_probe::qpdfCheckClean(path, &report)) << side << ": " << report;
    const std::string page =
        pdf_probe::run("qpdf --qdf --object-streams=disable '" + path + "' - | grep -a -A4 -E 'UserUnit|MediaBox'");
    // The side in points against the 14400 limit: 5000 gives false, the two larger sides true.
    const bool beyond = side * 72.0 / 25.4 > 14400.0;
    EXPECT_EQ(page.find("/UserUnit") != std::string::npos, beyond) << side << ": " << page;
    // 11 is the length of "/MediaBox [", so the stream starts at the box's first number.
    std::istringstream box(page.substr(page.find("/MediaBox [") + 11));
    double x0 = 0, y0 = 0, width = 0, height = 0;
    box >> x0 >> y0 >> width >> height;
    // Stated in user units, the box never exceeds the limit; when scaling is needed it fills the
    // limit, so the larger side lies between 14399 and 14400.
    EXPECT_LE(std::max(width, height), 14400.0) << side;
    EXPECT_GT(std::max(width, height), beyond ? 14399.0 : 0.0) << side;
  }
}

TEST_F(ExporterDocument, EveryFailureHasACodeAndAText) {
  struct Case {
    const char* name;
    OdUInt32 code;
    const wchar_t* textPart;
  };
  // Exports the params as they stand at each call, so the cases build on each other. Each code
  // must match, and its text must be non-empty and contain the given part.
  auto expectFailure = [&](const Case& c) {
    const OdUInt32 code = runTime.exporter()->exportPdf(params);
    EXPECT_EQ(code, c.code) << c.name;
    const OdString text = runTime.exporter()->exportPdfErrorCode(code);
    EXPECT_FALSE(text.isEmpty()) << c.name;
    EXPECT_GE(text.find(c.textPart), 0) << c.name << ": " << OdAnsiString(text).c_str();
  };
  // A memory stream as output, so only the faults set up below can make the export fail.
  params.setOutput(OdMemoryStream::createNew());
  expectFailure({"no layouts", static_cast<OdUInt32>(eNoLayouts), L"no layouts"});

  params.layouts().append(OdString(L"Model"));
  params.layouts().append(OdString(L"NoSuchLayout"));
  // The unknown name itself is expected in the message text.
  expectFailure({"unknown layout", static_cast<OdUInt32>(eLayoutNotFound), L"NoSuchLayout"});

  // Removes the bad name again, leaving Model alone.
  params.layouts().removeAt(1);
  // Two margins of 10 on a side of 20 leave no room for the drawing.
  params.pageParams().append(OdGsPageParams(20, 20, 10, 10, 0, 0));
  expectFailure({"page too small", static_cast<OdUInt32>(ePageTooSmall), L"no room"});

  params.pageParams().clear();
  // Unlike the 380000000 mm side of the UserUnit test, a side of 3e18 mm is reported as too large.
  params.pageParams().append(OdGsPageParams(3e18, 1000));
  expectFailure({"page too large", static_cast<OdUInt32>(ePageTooLarge), L"larger than a PDF page"});

  params.pageParams().clear();
  params.setOutput(OdStreamBufPtr());
  expectFailure({"no output", static_cast<OdUInt32>(eNoOutputStream), L"output"});

  const struct {
    FailingStream::Failure failure;
    OdUInt32 code;
    const wchar_t* text;
  } streams[] = {{FailingStream::kWrite, static_cast<OdUInt32>(eFileWriteError), L"Writing"},
                 {FailingStream::kFlush, static_cast<OdUInt32>(eFileWriteError), L"Flushing"},
                 {FailingStream::kClose, static_cast<OdUInt32>(eFileCloseError), L"Closing"}};
  // Each case gets a fresh reference-counted stream. The texts Writing and Flushing tell apart the
  // two cases that share eFileWriteError.
  for (const auto& s : streams) {
    params.setOutput(OdRxObjectImpl<FailingStream>::createObject(s.failure));
    expectFailure({"stream", s.code, s.text});
  }

  // A record with a layout and an output but no database; only a non-zero code is required.
  PDFExportParams noDatabase;
  noDatabase.layouts().append(OdString(L"Model"));
  noDatabase.setOutput(OdMemoryStream::createNew());
  EXPECT_NE(runTime.exporter()->exportPdf(noDatabase), 0u);
}

TEST(PdfExportParams, StartsWithTheKitDefaultsAndGuardsItsResolutions) {
  PDFExportParams params;
  // The values a freshly made record holds, which the exporter gets when a caller sets nothing.
  EXPECT_EQ(params.exportFlags(), 2822u);
  EXPECT_EQ(params.background(), 0xFFFFFFu);
  EXPECT_EQ(params.palette(), nullptr);
  EXPECT_EQ(params.geomDPI(), 600);
  EXPECT_EQ(params.colorImagesDPI(), 400);
  EXPECT_EQ(params.bwImagesDPI(), 400);
  EXPECT_EQ(params.colorPolicy(), PDFExportParams::kNoPolicy);
  EXPECT_TRUE(params.layouts().isEmpty());
  EXPECT_TRUE(params.pageParams().isEmpty());

  params.setGeomDPI(150);
  params.setColorImagesDPI(400);  // above the geometry resolution: kept at 400
  params.setBWImagesDPI(100);
  params.setGeomDPI(50);          // below 72: kept at 150
  // The later setting of 50 was ignored, so 150 stays.
  EXPECT_EQ(params.geomDPI(), 150);
  EXPECT_EQ(params.colorImagesDPI(), 400);
  EXPECT_EQ(params.bwImagesDPI(), 100);

  // kPolygons is not kept and reads back as kDrawing, while kBitmap is stored as given.
  params.setGradientHatchesExportType(PDFExportParams::kPolygons);
  EXPECT_EQ(params.gradientHatchesExportType(), PDFExportParams::kDrawing);
  params.setGradientHatchesExportType(PDFExportParams::kBitmap);
  EXPECT_EQ(params.gradientHatchesExportType(), PDFExportParams::kBitmap);

  ODCOLORREF palette[256];
  for (int i = 0; i < 256; ++i) palette[i] = static_cast<ODCOLORREF>(i);
  // palette[i] is i, so entry 5 holds 5 before the caller's array is changed.
  params.setPalette(palette);
  palette[5] = 0xABCDEF;  // the record holds its own copy
  ASSERT_NE(params.palette(), nullptr);
  EXPECT_EQ(params.palette()[5], 5u);
  // Setting null clears the palette again.
  params.setPalette(nullptr);
  EXPECT_EQ(params.palette(), nullptr);
}

}  // namespace

// Measuring viewports: a viewer's measuring tool reads a page in the units and at the scale of
// what is drawn there (the plotted area, and each viewport of a paper layout).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "db_layout.h"
#include "drawing_builder.h"
#include "pdf_probe.h"
#include "pdf_structure.h"

namespace {

using TD_PDF_2D_EXPORT::PDFExportParams;
using namespace pdf_test;

// 72 points to the inch over 25.4 mm to the inch, so 1 mm is about 2.8346 points; millimetre
// expectations are multiplied by it to compare with the PDF's point coordinates.
constexpr double kPointsPerMillimetre = 72.0 / 25.4;

// One viewport of a page's /VP array, read back.
struct MeasuredViewport {
  // Read in /BBox order: left, bottom, right, top. The first test expects left margin, bottom
  // margin, paper width less right margin, and paper height less top margin.
  double box[4] = {0, 0, 0, 0};  // points
  std::string subtype, ratio, unit, distanceUnit;
  // Drawing units per point of the page, as the tests read it: multiplied by points per
  // millimetre, it gives drawing units per paper millimetre.
  double unitsPerPoint = 0.0;    // /X conversion
  double distanceFactor = 0.0;   // /D conversion
  double areaFactor = 0.0;       // /A conversion
  // Denominator of the first /X number format, which sets the fraction steps a viewer shows.
  long long precision = 0;       // /X denominator
};

// Returns an empty vector when the page has no /VP array, which is how the plain export is
// recognised. The EXPECTs are non-fatal, so a wrong /Type is recorded and reading goes on. Of /X,
// /D and /A, only the first number format of each is read.
std::vector<MeasuredViewport> measuredViewports(QPDFObjectHandle page) {
  std::vector<MeasuredViewport> result;
  QPDFObjectHandle viewports = page.getKey("/VP");
  if (!viewports.isArray()) return result;
  for (QPDFObjectHandle viewport : viewports.getArrayAsVector()) {
    MeasuredViewport read;
    EXPECT_EQ(viewport.getKey("/Type").getName(), "/Viewport");
    for (int i = 0; i < 4; ++i) read.box[i] = viewport.getKey("/BBox").getArrayItem(i).getNumericValue();
    QPDFObjectHandle measure = viewport.getKey("/Measure");
    EXPECT_EQ(measure.getKey("/Type").getName(), "/Measure");
    read.subtype = measure.getKey("/Subtype").getName();
    read.ratio = PdfStructure::text(measure.getKey("/R"));
    QPDFObjectHandle x = measure.getKey("/X").getArrayItem(0);
    read.unit = PdfStructure::text(x.getKey("/U"));
    read.unitsPerPoint = x.getKey("/C").getNumericValue();
    read.precision = x.getKey("/D").getIntValue();
    QPDFObjectHandle distance = measure.getKey("/D").getArrayItem(0);
    read.distanceUnit = PdfStructure::text(distance.getKey("/U"));
    read.distanceFactor = distance.getKey("/C").getNumericValue();
    read.areaFactor = measure.getKey("/A").getArrayItem(0).getKey("/C").getNumericValue();
    result.push_back(read);
  }
  return result;
}

// Returns the first line of the file, such as "%PDF-1.6". It is empty when the file cannot be
// opened.
std::string fileHeader(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string line;
  std::getline(file, line);
  return line;
}

class MeasuringExport : public ::testing::Test {
 protected:
  // Without an exporter the test stops here. Each fixture gets its own path, so every case in a
  // test overwrites the same file.
  void SetUp() override {
    ASSERT_FALSE(runTime.exporter().isNull());
    params.setDatabase(drawing.database());
    path = pdf_probe::temporaryPath("measure") + ".pdf";
  }
  // Removes the exported file even when an assertion failed.
  void TearDown() override { std::remove(path.c_str()); }

  // Exports by the layouts' own settings (no zoom to extents), with or without measuring.
  void exportWith(bool measuring) {
    // Clearing zoom to extents makes the export follow the plot type, window, scale and rotation
    // that the tests set on the layout.
    OdUInt32 flags = PDFExportParams::kDefault & ~PDFExportParams::kZoomToExtentsMode;
    if (measuring) flags |= PDFExportParams::kMeasuring;
    params.setExportFlags(static_cast<PDFExportParams::PDFExportFlags>(flags));
    const OdUInt32 code = exportTo(*runTime.exporter(), params, path);
    ASSERT_EQ(code, 0u) << OdAnsiString(runTime.exporter()->exportPdfErrorCode(code)).c_str();
  }
  // A layout plotted by its window at a custom scale: numerator paper units per denominator
  // drawing units.
  void plotWindowAtScale(OdDbLayout& layout, OdDbPlotSettings::PlotPaperUnits paperUnits, double numerator,
                         double denominator) {
    // The 0..100 window matches the diagonal line the tests draw from (0, 0) to (100, 100).
    layout.setPlotType(OdDbPlotSettings::kWindow);
    layout.setPlotWindowArea(0, 0, 100, 100);
    layout.setUseStandardScale(false);
    layout.setCustomPrintScale(numerator, denominator);
    layout.setPlotPaperUnits(paperUnits);
    layout.setPlotCentered(true);
  }

  RunTime runTime;
  Drawing drawing;
  PDFExportParams params;
  std::string path;
};

TEST_F(MeasuringExport, ScaledModelPageMeasuresInDrawingUnits) {
  struct Case {
    OdDb::UnitsValue units;
    OdDbPlotSettings::PlotPaperUnits paperUnits;
    double numerator, denominator;
    OdDbPlotSettings::PlotRotation rotation;
    const char* ratio;
    const char* unit;
    double drawingUnitsPerMillimetre;
    long long precision;  // a tenth of a paper millimetre resolved
  };
  // The precisions expected are each the smallest power of ten whose step is no longer than the
  // drawing length of a tenth of a paper millimetre. At 1:100 that length is 10 mm, so the
  // precision is 1. At 20:1 in metres it is 0.005 m, so 1000. At 1 in = 8 ft it is 0.0315 ft, so
  // 100. At 2:1 in undefined units it is 0.05, so 100.
  const Case cases[] = {
      {OdDb::kUnitsMillimeters, OdDbPlotSettings::kMillimeters, 1, 100, OdDbPlotSettings::k0degrees,
       "1 mm = 100 mm", "mm", 100.0, 1},
      {OdDb::kUnitsMeters, OdDbPlotSettings::kMillimeters, 20, 1, OdDbPlotSettings::k90degrees, "1 mm = 0.05 m",
       "m", 0.05, 1000},
      // 1 in = 8 ft: paper inches become millimetres.
      {OdDb::kUnitsFeet, OdDbPlotSettings::kInches, 1, 8, OdDbPlotSettings::k0degrees, "1 mm = 0.314961 ft", "ft",
       8.0 / 25.4, 100},
      {OdDb::kUnitsUndefined, OdDbPlotSettings::kMillimeters, 2, 1, OdDbPlotSettings::k270degrees,
       "1 mm = 0.5 units", "units", 0.5, 100},
  };
  drawing.addLine(drawing.modelSpace(), OdGePoint3d(0, 0, 0), OdGePoint3d(100, 100, 0), 7);
  params.layouts().append(OdString(L"Model"));
  // A3 landscape with margins 10, 20, 30 and 40 mm, leaving a printable box from 10 to 400 mm
  // across and from 40 to 267 mm up.
  params.pageParams().append(OdGsPageParams(420, 297, 10, 20, 30, 40));  // left right top bottom
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ratio);
    // INSUNITS picks the unit name the measure reports: mm, m, ft, or "units" when undefined.
    drawing.database()->setINSUNITS(c.units);
    OdDbLayout& model = *drawing.layout(L"Model");
    plotWindowAtScale(model, c.paperUnits, c.numerator, c.denominator);
    model.setPlotRotation(c.rotation);
    exportWith(true);
    PdfStructure pdf(path);
    ASSERT_TRUE(pdf.opened());
    const std::vector<MeasuredViewport> viewports = measuredViewports(pdf.pages()[0]);
    ASSERT_EQ(viewports.size(), 1u);
    const MeasuredViewport& v = viewports[0];
    // Over the printable area, whatever the plot's turn.
    EXPECT_NEAR(v.box[0], 10 * kPointsPerMillimetre, 1e-3);
    EXPECT_NEAR(v.box[1], 40 * kPointsPerMillimetre, 1e-3);
    EXPECT_NEAR(v.box[2], 400 * kPointsPerMillimetre, 1e-3);
    EXPECT_NEAR(v.box[3], 267 * kPointsPerMillimetre, 1e-3);
    EXPECT_EQ(v.subtype, "/RL");
    EXPECT_EQ(v.ratio, c.ratio);
    EXPECT_EQ(v.unit, c.unit);
    EXPECT_EQ(v.distanceUnit, c.unit);
    // Compared as a ratio so that one tolerance serves every scale. At 1:100, for example, 100 /
    // 2.8346 ≈ 35.28 drawing mm per point.
    EXPECT_NEAR(v.unitsPerPoint / (c.drawingUnitsPerMillimetre / kPointsPerMillimetre), 1.0, 1e-8);
    // /X already converts to the drawing unit, so the distance and area formats pass values
    // through unchanged.
    EXPECT_EQ(v.distanceFactor, 1.0);
    EXPECT_EQ(v.areaFactor, 1.0);
    EXPECT_EQ(v.precision, c.precision);
  }
  // The header and qpdf checks apply to the last case's file.
  EXPECT_EQ(fileHeader(path), "%PDF-1.6");  // measure dictionaries came with 1.6
  EXPECT_TRUE(pdf_probe::qpdfCheckClean(path));

  // Without kMeasuring, the page must carry no /VP entry at all.
  exportWith(false);
  PdfStructure plain(path);
  ASSERT_TRUE(plain.opened());
  EXPECT_FALSE(plain.pages()[0].hasKey("/VP"));
}

TEST_F(MeasuringExport, PaperPageMeasuresPaperAndEachViewportAtItsOwnScale) {
  drawing.database()->setINSUNITS(OdDb::kUnitsMeters);
  drawing.addLine(drawing.modelSpace(), OdGePoint3d(-100, 0, 0), OdGePoint3d(100, 0, 0), 7);
  const OdDbObjectId paper = drawing.paperSpace(L"Layout1");
  // The last argument over the viewport's paper height gives the expected scale. Here 160 over 80
  // gives 2 m per paper millimetre, 600 over 60 gives 10, and the third viewport is 1:1.
  drawing.addViewport(paper, OdGePoint3d(50, 50, 0), 80, 80, OdGePoint2d(0, 0), 160);      // 1:2
  drawing.addViewport(paper, OdGePoint3d(150, 150, 0), 60, 60, OdGePoint2d(0, 0), 600);    // 1:10
  // Centred at 190 and 40 wide, it spans 170 to 210 mm, past the 200 mm page edge.
  drawing.addViewport(paper, OdGePoint3d(190, 100, 0), 40, 40, OdGePoint2d(0, 0), 40);     // half off the page
  params.layouts().append(OdString(L"Layout1"));
  params.pageParams().append(OdGsPageParams(200, 200));
  OdDbLayout& layout = *drawing.layout(L"Layout1");
  layout.setPlotType(OdDbPlotSettings::kLayout);
  layout.setUseStandardScale(true);
  // At 1:1 from origin (0, 0), paper millimetres land on page millimetres, so the paper entry
  // reads 1 mm per paper mm.
  layout.setStdScaleType(OdDbPlotSettings::k1_1);
  layout.setPlotPaperUnits(OdDbPlotSettings::kMillimeters);
  layout.setPlotCentered(false);
  layout.setPlotOrigin(0, 0);
  exportWith(true);
  PdfStructure pdf(path);
  ASSERT_TRUE(pdf.opened());
  const std::vector<MeasuredViewport> viewports = measuredViewports(pdf.pages()[0]);
  // Four entries: the paper and three viewports.
  ASSERT_EQ(viewports.size(), 4u);

  struct Expected {
    double box[4];  // millimetres
    const char* unit;
    double unitsPerMillimetre;
  };
  const Expected expected[] = {
      {{0, 0, 200, 200}, "mm", 1.0},  // the paper itself, first so that viewports take precedence
      {{10, 10, 90, 90}, "m", 2.0},
      {{120, 120, 180, 180}, "m", 10.0},
      {{170, 80, 200, 120}, "m", 1.0},  // cut to the page
  };
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(viewports[i].box[k], expected[i].box[k] * kPointsPerMillimetre, 1e-3);
    EXPECT_EQ(viewports[i].unit, expected[i].unit);
    // Units per point times points per millimetre gives the drawing units one paper millimetre
    // spans.
    EXPECT_NEAR(viewports[i].unitsPerPoint * kPointsPerMillimetre, expected[i].unitsPerMillimetre, 1e-9);
  }
  EXPECT_EQ(viewports[1].ratio, "1 mm = 2 m");
  EXPECT_TRUE(pdf_probe::qpdfCheckClean(path));
}

TEST_F(MeasuringExport, PageBeyondTheDefaultSizeMeasuresThroughItsUserUnit) {
  // 12 m of paper at 1:1: the page is stated in user units larger than a point.
  drawing.addLine(drawing.modelSpace(), OdGePoint3d(0, 0, 0), OdGePoint3d(100, 100, 0), 7);
  params.layouts().append(OdString(L"Model"));
  // 12000 mm is about 34016 points, more than the 14400 units a page may span in PDF without
  // /UserUnit.
  params.pageParams().append(OdGsPageParams(12000, 1000));
  plotWindowAtScale(*drawing.layout(L"Model"), OdDbPlotSettings::kMillimeters, 1, 1);
  exportWith(true);
  PdfStructure pdf(path);
  ASSERT_TRUE(pdf.opened());
  QPDFObjectHandle page = pdf.pages()[0];
  ASSERT_TRUE(page.hasKey("/UserUnit"));
  const std::vector<MeasuredViewport> viewports = measuredViewports(page);
  ASSERT_EQ(viewports.size(), 1u);
  // The box spans the page in its own units, and measures 12000 mm across.
  const double pageWidth = page.getKey("/MediaBox").getArrayItem(2).getNumericValue();
  EXPECT_NEAR(viewports[0].box[2], pageWidth, 1e-3);
  // Multiplying the box width in the page's own units by /X's factor must still give 12000 paper
  // mm at 1:1. This holds only if /C accounts for the user unit.
  EXPECT_NEAR(viewports[0].box[2] * viewports[0].unitsPerPoint, 12000.0, 0.01);
  EXPECT_EQ(viewports[0].ratio, "1 mm = 1 mm");
}

}  // namespace

// What the pages show, checked on pictures rendered by pdftoppm: plot types, custom scale,
// rotation, colour policies, lineweights and viewport clipping.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "db_block_reference.h"
#include "db_block_table.h"
#include "db_curves.h"
#include "db_text.h"
#include "db_viewport.h"
#include "db_entity.h"
#include "db_hatch.h"
#include "db_layer_table.h"
#include "db_linetype_table.h"
#include "db_polyline.h"
#include "db_layout.h"
#include "drawing_builder.h"
#include "pdf_probe.h"

namespace {

using TD_PDF_2D_EXPORT::PDFExportParams;
using namespace pdf_test;

// Each test starts from an empty drawing with only Model listed, default flags (zoom to extents)
// and a temporary PDF path that TearDown removes; tests that plot by the layout call
// useLayoutSettings first.
class ExporterRender : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(runTime.exporter().isNull());
    params.setDatabase(drawing.database());
    params.layouts().append(OdString(L"Model"));
    path = pdf_probe::temporaryPath("render") + ".pdf";
  }
  void TearDown() override { std::remove(path.c_str()); }

  // Plot by the layout's own settings (no zoom to extents).
  void useLayoutSettings() {
    // Clears only kZoomToExtentsMode, so the layout's plot type, scale, rotation and origin decide
    // what is drawn.
    params.setExportFlags(static_cast<PDFExportParams::PDFExportFlags>(PDFExportParams::kDefault &
                                                                       ~PDFExportParams::kZoomToExtentsMode));
  }
  // A non-zero export code fails the test with the exporter's message, but the page is still
  // rendered and returned.
  pdf_probe::Raster exportAndRender(int dpi, int page = 1) {
    const OdUInt32 code = exportTo(*runTime.exporter(), params, path);
    EXPECT_EQ(code, 0u) << OdAnsiString(runTime.exporter()->exportPdfErrorCode(code)).c_str();
    return pdf_probe::render(path, page, dpi);
  }
  // The Model layout record; changes to its plot settings apply to the next export.
  OdDbLayout& model() { return *drawing.layout(L"Model"); }

  RunTime runTime;
  Drawing drawing;
  PDFExportParams params;
  std::string path;
};

TEST_F(ExporterRender, CustomScaleOneToHundredPutsA42000UnitLineAcrossA3) {
  // The line sits at y 14850, half of the 29700-unit window height.
  drawing.addLine(drawing.modelSpace(), OdGePoint3d(0, 14850, 0), OdGePoint3d(42000, 14850, 0), 7);
  params.pageParams().append(OdGsPageParams(420, 297));
  useLayoutSettings();
  model().setPlotType(OdDbPlotSettings::kWindow);
  model().setPlotWindowArea(0, 0, 42000, 29700);
  model().setUseStandardScale(false);
  // 1 mm per 100 units turns 42000 units into 420 mm, the full width of the page set above.
  model().setCustomPrintScale(1, 100);
  model().setPlotPaperUnits(OdDbPlotSettings::kMillimeters);
  // Not centred and with origin 0, the window's corner sits at the page corner, so the line runs
  // from the left edge to the right one.
  model().setPlotCentered(false);
  model().setPlotOrigin(0, 0);
  const pdf_probe::Raster page = exportAndRender(50);
  ASSERT_FALSE(page.empty());
  int minX, minY, maxX, maxY;
  ASSERT_TRUE(page.inkBox(minX, minY, maxX, maxY));
  // Ink from the first pixel column to the last, allowing 1 or 2 pixels for rounding.
  EXPECT_LE(minX, 1);
  EXPECT_GE(maxX, page.width - 2);
  EXPECT_NEAR((minY + maxY) / 2.0, page.height / 2.0, 2.0);  // y 14850 is the middle of 29700
}

TEST_F(ExporterRender, PlotTypesChooseTheArea) {
  // Squares of side 10 at the origin and at 90,90, so the extents span 0..100 on both axes.
  drawing.addSquare(drawing.modelSpace(), 0, 0, 10, 7);
  drawing.addSquare(drawing.modelSpace(), 90, 90, 10, 7);
  params.pageParams().append(OdGsPageParams(200, 200));
  useLayoutSettings();
  model().setUseStandardScale(true);
  model().setStdScaleType(OdDbPlotSettings::kScaleToFit);
  model().setPlotCentered(true);
  int minX, minY, maxX, maxY;

  model().setPlotType(OdDbPlotSettings::kExtents);  // both squares, corner to corner
  pdf_probe::Raster page = exportAndRender(40);
  ASSERT_TRUE(page.inkBox(minX, minY, maxX, maxY));
  EXPECT_LE(minX, 1);
  EXPECT_GE(maxX, page.width - 2);
  // Ink of the extents plot, the reference for the limits case below.
  const std::size_t extentsInk = page.inkCount();

  model().setPlotType(OdDbPlotSettings::kWindow);  // the first square fills the page
  model().setPlotWindowArea(0, 0, 10, 10);
  page = exportAndRender(40);
  // More than 95 % of the pixels are inked because the window holds only the first square.
  EXPECT_GT(page.inkCount(), page.width * page.height * 95 / 100);

  drawing.database()->setLIMMIN(OdGePoint2d(0, 0));  // limits twice the extents
  drawing.database()->setLIMMAX(OdGePoint2d(200, 200));
  model().setPlotType(OdDbPlotSettings::kLimits);
  page = exportAndRender(40);
  ASSERT_TRUE(page.inkBox(minX, minY, maxX, maxY));
  // Limits 0..200 scaled to fit put the squares in the lower left quarter: ink ends at half the
  // width and starts at half the height, since raster rows count from the top.
  EXPECT_NEAR(maxX, page.width / 2, 2);
  EXPECT_NEAR(minY, page.height / 2, 2);
  // Halving each side divides the inked area by four, within 5 %.
  EXPECT_NEAR(static_cast<double>(page.inkCount()), extentsInk / 4.0, extentsInk * 0.05);
}

TEST_F(ExporterRender, RotationNinetySwapsTheAxes) {
  // With the 100-unit horizontal line, an L five times wider than tall before rotation.
  drawing.addLine(drawing.modelSpace(), OdGePoint3d(0, 0, 0), OdGePoint3d(100, 0, 0), 7);
  drawing.addLine(drawing.modelSpace(), OdGePoint3d(0, 0, 0), OdGePoint3d(0, 20, 0), 7);
  params.pageParams().append(OdGsPageParams(200, 200));
  useLayoutSettings();
  model().setPlotType(OdDbPlotSettings::kExtents);
  model().setStdScaleType(OdDbPlotSettings::kScaleToFit);
  model().setPlotCentered(true);
  int minX, minY, maxX, maxY;
  for (int turn : {0, 1}) {
    // Turn 0 and 1 are cast to PlotRotation; with 1 the long arm is expected to run vertically.
    model().setPlotRotation(static_cast<OdDbPlotSettings::PlotRotation>(turn));
    const pdf_probe::Raster page = exportAndRender(40);
    ASSERT_TRUE(page.inkBox(minX, minY, maxX, maxY));
    const int inkWidth = maxX - minX, inkHeight = maxY - minY;
    if (turn == 0) {
      // The drawing's ratio is 5, and 4 leaves room for line thickness and rounding.
      EXPECT_GT(inkWidth, 4 * inkHeight);
    } else {
      EXPECT_GT(inkHeight, 4 * inkWidth);
    }
  }
}

TEST_F(ExporterRender, ColourPoliciesTurnIndexColoursBlackOrGrey) {
  drawing.addSquare(drawing.modelSpace(), 0, 0, 10, 1);  // red
  params.pageParams().append(OdGsPageParams(50, 50));
  struct Case {
    PDFExportParams::ColorPolicy policy;
    int red, green, blue;
  } cases[] = {{PDFExportParams::kNoPolicy, 255, 0, 0},
               {PDFExportParams::kMono, 0, 0, 0},
               {PDFExportParams::kGrayscale, 76, 76, 76}};
  for (const Case& c : cases) {
    params.setColorPolicy(c.policy);
    const pdf_probe::Raster page = exportAndRender(30);
    // Under zoom to extents the square fills the page, so the centre pixel lies inside it.
    const std::uint8_t* pixel = page.at(page.width / 2, page.height / 2);
    EXPECT_NEAR(pixel[0], c.red, 2) << c.policy;
    EXPECT_NEAR(pixel[1], c.green, 2) << c.policy;
    EXPECT_NEAR(pixel[2], c.blue, 2) << c.policy;
  }
}

TEST_F(ExporterRender, PaletteAndBackgroundAreHonoured) {
  drawing.addSquare(drawing.modelSpace(), 0, 0, 10, 3);
  params.pageParams().append(OdGsPageParams(100, 50));  // the square fills the middle half
  ODCOLORREF palette[256];
  // Every index maps to blue, so colour 3 of the square must come out pure blue.
  for (auto& entry : palette) entry = ODRGB(0, 0, 255);
  params.setPalette(palette);
  // Yellow paper, sampled beside the square below.
  params.setBackground(ODRGB(255, 255, 0));
  const pdf_probe::Raster page = exportAndRender(30);
  const std::uint8_t* ink = page.at(page.width / 2, page.height / 2);
  EXPECT_EQ((std::vector<int>{ink[0], ink[1], ink[2]}), (std::vector<int>{0, 0, 255}));
  const std::uint8_t* paper = page.at(2, page.height / 2);  // beside the square: background
  EXPECT_EQ((std::vector<int>{paper[0], paper[1], paper[2]}), (std::vector<int>{255, 255, 0}));
}

TEST_F(ExporterRender, LineweightsPrintOnlyWhenTheLayoutSaysSo) {
  // The last argument is the lineweight, 211 for 2.11 mm; the vertical line with 0 only widens the
  // extents to 100 by 100.
  drawing.addLine(drawing.modelSpace(), OdGePoint3d(0, 50, 0), OdGePoint3d(100, 50, 0), 7, 211);
  drawing.addLine(drawing.modelSpace(), OdGePoint3d(0, 0, 0), OdGePoint3d(0, 100, 0), 7, 0);
  params.pageParams().append(OdGsPageParams(100, 100));
  auto thickness = [&]() {
    const pdf_probe::Raster page = exportAndRender(254);  // 10 pixels per millimetre
    int count = 0;
    // Counts dark pixels down the middle column, which crosses only the horizontal line: at 10
    // pixels per mm, 2.11 mm gives about 21.
    for (int y = 0; y < page.height; ++y) count += page.isDark(page.width / 2, y) ? 1 : 0;
    return count;
  };
  model().setPrintLineweights(true);
  EXPECT_NEAR(thickness(), 21, 2);  // 2.11 mm
  model().setPrintLineweights(false);
  EXPECT_LE(thickness(), 2);        // the 0.1 mm hairline
  EXPECT_GE(thickness(), 1);        // never dropped
}

TEST_F(ExporterRender, ViewportShowsModelSpaceClippedToItsFrame) {
  // A long model line; the viewport sees only its middle part.
  drawing.addLine(drawing.modelSpace(), OdGePoint3d(-1000, 0, 0), OdGePoint3d(1000, 0, 0), 7);
  const OdDbObjectId paper = drawing.paperSpace(L"Layout1");
  // The frame is centred at 100,100 and 50 mm wide, so it spans x 75..125 on the paper.
  drawing.addViewport(paper, OdGePoint3d(100, 100, 0), 50, 50, OdGePoint2d(0, 0), 100);  // 1:2
  drawing.addLine(paper, OdGePoint3d(0, 0, 0), OdGePoint3d(200, 200, 0), 7);  // paper extents 0..200
  params.layouts()[0] = OdString(L"Layout1");
  params.pageParams().append(OdGsPageParams(200, 200));
  // Lineweights off keeps the frame and lines thin, close to their true edges.
  drawing.layout(L"Layout1")->setPrintLineweights(false);
  const pdf_probe::Raster page = exportAndRender(25);  // about one pixel per millimetre
  // Along the page's middle row the model line is inked only inside the frame (x 75..125 mm).
  const int row = page.height / 2;
  // First and last non-white pixels on the middle row.
  int first = -1, last = -1;
  for (int x = 0; x < page.width; ++x) {
    if (page.isWhite(x, row)) continue;
    // skip the paper diagonal, which crosses the row at the centre
    if (first < 0) first = x;
    last = x;
  }
  ASSERT_GE(first, 0);
  // Pixel to millimetre: x times 200 mm over the page width; 2.5 mm allows for line width and
  // rounding.
  EXPECT_NEAR(first * 200.0 / page.width, 75.0, 2.5);
  EXPECT_NEAR(last * 200.0 / page.width, 125.0, 2.5);
}

TEST_F(ExporterRender, LayersOffFrozenOrNotPlottedAreNotDrawn) {
  // Three red layers, each hidden in a different way, with one red square placed on each.
  const OdDbObjectId hiddenLayers[] = {drawing.addLayer(L"off", 1), drawing.addLayer(L"frozen", 1),
                                       drawing.addLayer(L"noplot", 1)};
  static_cast<OdDbLayerTableRecord*>(hiddenLayers[0].object())->setIsOff(true);
  static_cast<OdDbLayerTableRecord*>(hiddenLayers[1].object())->setIsFrozen(true);
  static_cast<OdDbLayerTableRecord*>(hiddenLayers[2].object())->setIsPlottable(false);
  for (const OdDbObjectId& layer : hiddenLayers) {
    const OdDbObjectId square = drawing.addSquare(drawing.modelSpace(), 0, 0, 10, 1);
    static_cast<OdDbEntity*>(square.object())->setLayer(layer);
  }
  drawing.addSquare(drawing.modelSpace(), 20, 0, 10, 5);  // blue, drawn
  params.pageParams().append(OdGsPageParams(50, 50));
  const pdf_probe::Raster page = exportAndRender(30);
  int red = 0, blue = 0;
  for (int y = 0; y < page.height; ++y) {
    for (int x = 0; x < page.width; ++x) {
      const std::uint8_t* p = page.at(x, y);
      // Counts strongly red and strongly blue pixels over the whole page; zero red means all three
      // squares were left out.
      red += (p[0] > 200 && p[1] < 80 && p[2] < 80) ? 1 : 0;
      blue += (p[2] > 200 && p[0] < 80 && p[1] < 80) ? 1 : 0;
    }
  }
  EXPECT_EQ(red, 0);
  EXPECT_GT(blue, 0);
}

}  // namespace

namespace {

TEST_F(ExporterRender, LinetypeDashesAreScaledByLtscaleAndTheEntity) {
  OdDbLinetypeTablePtr table = drawing.database()->getLinetypeTableId().safeOpenObject();
  // A linetype of 5 on and 5 off, repeating every 10 units.
  OdDbLinetypeTableRecordPtr dashed = OdDbLinetypeTableRecord::createObject();
  dashed->setName(L"DASHED_TEST");
  dashed->setNumDashes(2);
  dashed->setDashLengthAt(0, 5.0);
  dashed->setDashLengthAt(1, -5.0);
  dashed->setPatternLength(10.0);
  const OdDbObjectId linetype = table->add(dashed.get());
  const OdDbObjectId line = drawing.addLine(drawing.modelSpace(), OdGePoint3d(0, 0, 0), OdGePoint3d(200, 0, 0), 7);
  static_cast<OdDbEntity*>(line.object())->setLinetype(linetype);
  drawing.addLine(drawing.modelSpace(), OdGePoint3d(0, -1, 0), OdGePoint3d(0, 1, 0), 7);  // some height
  // Extents of 200 by 2 fit the 200 by 20 mm page at 1 mm per unit.
  params.pageParams().append(OdGsPageParams(200, 20));
  auto dashesAlongTheLine = [&]() {
    const pdf_probe::Raster page = exportAndRender(127);  // 5 pixels per millimetre
    const int row = page.height / 2;
    int runs = 0;
    bool inDash = false;
    // Counts dash starts along the middle row, skipping 10 pixels (2 mm) at each end so the page
    // edges cannot add runs.
    for (int x = 10; x < page.width - 10; ++x) {
      const bool dark = !page.isWhite(x, row);
      if (dark && !inDash) ++runs;
      inDash = dark;
    }
    return runs;
  };
  EXPECT_NEAR(dashesAlongTheLine(), 20, 1);  // 200 mm of 10 mm repetitions
  drawing.database()->setLTSCALE(2.0);
  // LTSCALE 2 makes each repetition 20 mm: 200 / 20 = 10.
  EXPECT_NEAR(dashesAlongTheLine(), 10, 1);
  static_cast<OdDbEntity*>(line.object())->setLinetypeScale(0.5);
  // Entity scale 0.5 times LTSCALE 2 gives 1 again, so 20 dashes.
  EXPECT_NEAR(dashesAlongTheLine(), 20, 1);
}

TEST_F(ExporterRender, ABlockThatInsertsItselfIsDrawnOnceAndTheExportEnds) {
  OdDbBlockTablePtr blocks = drawing.database()->getBlockTableId().safeOpenObject();
  // Block LOOP holds a red square and a reference to LOOP itself at x 20, so a full expansion
  // would never end.
  OdDbBlockTableRecordPtr loop = OdDbBlockTableRecord::createObject();
  loop->setName(L"LOOP");
  const OdDbObjectId loopId = blocks->add(loop.get());
  drawing.addSquare(loopId, 0, 0, 10, 1);
  OdDbBlockReferencePtr inner = OdDbBlockReference::createObject();
  inner->setBlockTableRecord(loopId);
  inner->setPosition(OdGePoint3d(20, 0, 0));
  loop->appendOdDbEntity(inner.get());
  // The only reference in model space, placed at the origin.
  OdDbBlockReferencePtr outer = OdDbBlockReference::createObject();
  outer->setDatabaseDefaults(drawing.database());
  outer->setBlockTableRecord(loopId);
  OdDbBlockTableRecordPtr model = drawing.modelSpace().safeOpenObject();
  model->appendOdDbEntity(outer.get());
  drawing.addSquare(drawing.modelSpace(), 30, 0, 10, 5);  // extents 0..40
  params.pageParams().append(OdGsPageParams(40, 10));
  const pdf_probe::Raster page = exportAndRender(50);
  ASSERT_FALSE(page.empty());
  // The red square of the outer reference is drawn; the cycle stops at the inner one.
  const std::uint8_t* red = page.at(page.width / 8, page.height / 2);
  EXPECT_GT(red[0], 200);
  EXPECT_LT(red[1], 80);
  // A high green channel there means nothing red was drawn for the inner reference.
  const std::uint8_t* gap = page.at(page.width * 5 / 8, page.height / 2);  // x 25: reference to itself
  EXPECT_GT(gap[1], 200);
}

}  // namespace

namespace {

TEST_F(ExporterRender, NonFiniteAndHugeGeometryNeverBreaksTheFile) {
  // NaN and infinity go into line ends, a radius, arc angles, a text height and an ellipse with
  // zero axes.
  const double nan = std::nan(""), inf = HUGE_VAL;
  drawing.addLine(drawing.modelSpace(), OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 0), 7);
  drawing.addLine(drawing.modelSpace(), OdGePoint3d(nan, 0, 0), OdGePoint3d(5, inf, 0), 7);
  // Finite but extreme coordinates, far beyond anything the page can hold.
  drawing.addLine(drawing.modelSpace(), OdGePoint3d(-1e300, 0, 0), OdGePoint3d(1e300, 1e-300, 0), 7);
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setRadius(nan);
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setRadius(5);
  arc->setStartAngle(inf);
  arc->setEndAngle(nan);
  OdDbTextPtr text = OdDbText::createObject();
  text->setTextString(L"abc");
  text->setHeight(nan);
  OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
  ellipse->set(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 0), OdGeVector3d(0, 0, 0), nan);
  OdDbBlockTableRecordPtr model = drawing.modelSpace().safeOpenObject();
  // The entities are given database defaults and appended to model space with their bad values as
  // they are.
  for (OdDbEntity* entity : {static_cast<OdDbEntity*>(circle.get()), static_cast<OdDbEntity*>(arc.get()),
                             static_cast<OdDbEntity*>(text.get()), static_cast<OdDbEntity*>(ellipse.get())}) {
    entity->setDatabaseDefaults(drawing.database());
    model->appendOdDbEntity(entity);
  }
  params.pageParams().append(OdGsPageParams(100, 100));
  // The first pass zooms to extents; the second plots by the layout, and useLayoutSettings stays
  // in effect after it. Each file must pass qpdf and render without messages.
  for (bool zoom : {true, false}) {
    if (!zoom) useLayoutSettings();
    ASSERT_EQ(exportTo(*runTime.exporter(), params, path), 0u);
    std::string report;
    EXPECT_TRUE(pdf_probe::qpdfCheckClean(path, &report)) << report;
    EXPECT_TRUE(pdf_probe::renderSilently(path));
  }
}

}  // namespace

namespace {

TEST_F(ExporterRender, ViewportDashesKeepTheirPaperLengthWithPsltscale) {
  OdDbLinetypeTablePtr table = drawing.database()->getLinetypeTableId().safeOpenObject();
  OdDbLinetypeTableRecordPtr dashed = OdDbLinetypeTableRecord::createObject();
  dashed->setName(L"DASHED_PAPER");
  dashed->setNumDashes(2);
  dashed->setDashLengthAt(0, 5.0);
  dashed->setDashLengthAt(1, -5.0);
  dashed->setPatternLength(10.0);
  const OdDbObjectId linetype = table->add(dashed.get());
  // The line runs past both ends of the view, so dashes cover the whole row.
  const OdDbObjectId line = drawing.addLine(drawing.modelSpace(), OdGePoint3d(-300, 0, 0), OdGePoint3d(300, 0, 0), 7);
  static_cast<OdDbEntity*>(line.object())->setLinetype(linetype);
  // 200 x 20 mm viewport showing 400 model units across: 0.5 mm per unit.
  drawing.addViewport(drawing.paperSpace(L"Layout1"), OdGePoint3d(100, 10, 0), 200, 20, OdGePoint2d(0, 0), 40);
  params.layouts()[0] = OdString(L"Layout1");
  params.pageParams().append(OdGsPageParams(200, 20));
  auto dashes = [&]() {
    const pdf_probe::Raster page = exportAndRender(127);
    const int row = page.height / 2;
    int runs = 0;
    bool inDash = false;
    for (int x = 10; x < page.width - 10; ++x) {
      const bool dark = !page.isWhite(x, row);
      if (dark && !inDash) ++runs;
      inDash = dark;
    }
    return runs;
  };
  // Without PSLTSCALE the dashes keep their model lengths: a 10-unit repetition is 5 mm on paper,
  // and 200 / 5 = 40.
  drawing.database()->setPSLTSCALE(false);
  EXPECT_NEAR(dashes(), 40, 1);  // model lengths, halved on paper
  // With PSLTSCALE the pattern is measured on paper, so each repetition is 10 mm and 200 / 10 =
  // 20.
  drawing.database()->setPSLTSCALE(true);
  EXPECT_NEAR(dashes(), 20, 1);  // paper lengths
}

}  // namespace

namespace {

TEST_F(ExporterRender, TaperedPolylineSegmentsAreFilledShapes) {
  // An arrow: 4 units wide at its start, a point at its end.
  OdDbPolylinePtr arrow = OdDbPolyline::createObject();
  arrow->setDatabaseDefaults(drawing.database());
  // Vertex 0 has start width 4 and end width 0, so the segment to x 20 narrows linearly to a
  // point.
  arrow->addVertexAt(0, OdGePoint2d(0, 0), 0.0, 4.0, 0.0);
  arrow->addVertexAt(1, OdGePoint2d(20, 0));
  OdDbBlockTableRecordPtr model = drawing.modelSpace().safeOpenObject();
  model->appendOdDbEntity(arrow.get());
  drawing.addLine(drawing.modelSpace(), OdGePoint3d(0, -5, 0), OdGePoint3d(0, 5, 0), 7);  // extents 0..20 x -5..5
  params.pageParams().append(OdGsPageParams(20, 10));
  const pdf_probe::Raster page = exportAndRender(254);  // 10 pixels per unit
  // Units to pixels, at 10 per unit; y is flipped because row 0 is the page top at y 5.
  auto inkAt = [&](double x, double y) { return page.isDark(static_cast<int>(x * 10), static_cast<int>((5 - y) * 10)); };
  // At x 2 the width is 4 × 18/20 = 3.6, half of it 1.8, so y 1.5 is inside.
  EXPECT_TRUE(inkAt(2, 1.5));    // wide near the start
  // At x 15 the width is 4 × 5/20 = 1, half of it 0.5, so y 0.3 is inside and y 1.5 outside.
  EXPECT_TRUE(inkAt(15, 0.3));   // narrow near the end
  EXPECT_FALSE(inkAt(15, 1.5));  // not a thick line all along
}

}  // namespace

namespace {

TEST_F(ExporterRender, ViewportClippedByACircleShowsOnlyTheDisc) {
  drawing.addSquare(drawing.modelSpace(), -100, -100, 200, 1);  // red, fills the whole view
  const OdDbObjectId paper = drawing.paperSpace(L"Layout1");
  // A 100 by 100 frame centred at 50,50 with a view height of 100 plots at 1:1 over the whole 100
  // mm page.
  const OdDbObjectId viewportId = drawing.addViewport(paper, OdGePoint3d(50, 50, 0), 100, 100, OdGePoint2d(0, 0), 100);
  OdDbCirclePtr clip = OdDbCircle::createObject();
  clip->setDatabaseDefaults(drawing.database());
  clip->setCenter(OdGePoint3d(50, 50, 0));
  // A disc of radius 25 on the paper at the page centre, in the same paper space as the viewport.
  clip->setRadius(25);
  OdDbBlockTableRecordPtr record = paper.safeOpenObject();
  const OdDbObjectId clipId = record->appendOdDbEntity(clip.get());
  auto* viewport = static_cast<OdDbViewport*>(viewportId.object());
  // Sets both the clip entity and the flag; only the disc should show the red square.
  viewport->setNonRectClipEntityId(clipId);
  viewport->setNonRectClipOn(true);
  params.layouts()[0] = OdString(L"Layout1");
  params.pageParams().append(OdGsPageParams(100, 100));
  const pdf_probe::Raster page = exportAndRender(25);
  auto isRed = [&](double xMm, double yMm) {
    // Millimetres to pixels, with y flipped because rows count from the top.
    const std::uint8_t* p = page.at(static_cast<int>(xMm * page.width / 100), static_cast<int>((100 - yMm) * page.height / 100));
    return p[0] > 200 && p[1] < 80 && p[2] < 80;
  };
  EXPECT_TRUE(isRed(50, 50));   // inside the disc
  // The point 10,10 is about 57 mm from the centre, beyond the radius of 25.
  EXPECT_FALSE(isRed(10, 10));  // inside the frame, outside the disc
}

}  // namespace

namespace {

TEST_F(ExporterRender, SolidHatchIslandsFollowTheHatchStyle) {
  // An outer square with an island; normal leaves the island open, ignore fills it.
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  hatch->setDatabaseDefaults(drawing.database());
  hatch->setColorIndex(1);
  hatch->setPattern(OdDbHatch::kPreDefined, L"SOLID");
  const OdArray<double> noBulges;
  // An outer loop 0..100 and an inner one 40..60; the sampled centre at 50,50 lies in the island.
  hatch->appendLoop(OdDbHatchLoop::kExternal,
                    OdArray<OdGePoint2d>{OdGePoint2d(0, 0), OdGePoint2d(100, 0), OdGePoint2d(100, 100), OdGePoint2d(0, 100)},
                    noBulges);
  hatch->appendLoop(OdDbHatchLoop::kDefault,
                    OdArray<OdGePoint2d>{OdGePoint2d(40, 40), OdGePoint2d(60, 40), OdGePoint2d(60, 60), OdGePoint2d(40, 60)},
                    noBulges);
  OdDbBlockTableRecordPtr model = drawing.modelSpace().safeOpenObject();
  model->appendOdDbEntity(hatch.get());
  params.pageParams().append(OdGsPageParams(100, 100));
  auto centreIsRed = [&]() {
    const pdf_probe::Raster page = exportAndRender(25);
    const std::uint8_t* p = page.at(page.width / 2, page.height / 2);
    return p[0] > 200 && p[1] < 80;
  };
  // The style is changed on the object found by the hatch's id, the one stored in the database.
  auto* stored = static_cast<OdDbHatch*>(hatch->objectId().object());
  stored->setHatchStyle(OdDbHatch::kNormal);
  // Under kNormal the island stays unfilled, so the centre is not red.
  EXPECT_FALSE(centreIsRed());
  stored->setHatchStyle(OdDbHatch::kIgnore);
  EXPECT_TRUE(centreIsRed());
}

}  // namespace

namespace {

using TD_PDF_2D_EXPORT::PDFExportParams;
using namespace pdf_test;

// A layout made by the layout manager whose one viewport covers the paper (0, 0)-(100, 100) and
// shows a red square in the middle of its view: plotted by a window on that frame, by its limits
// (its paper area) or by its extents (the frame itself), the page shows the view edge to edge
// and no border line; plotted by a larger window the border is drawn where the frame lies.
TEST(ExporterViewportFramePage, AFrameOnThePlottedAreasEdgeDrawsNoBorder) {
  // One case per plot type; windowMin and windowMax give a square window, used only by kWindow.
  struct Case {
    const char* name;
    OdDbPlotSettings::PlotType plotType;
    double windowMin, windowMax;
    bool borderDrawn;
    bool zoomToExtents;
  };
  // Window 0..100 is exactly the frame; limits of a new layout equal its paper area, as asserted
  // below; kLayout with the zoom flag plots the extents; window -25..125 leaves 25 mm around the
  // frame.
  const Case cases[] = {
      {"window on the frame", OdDbPlotSettings::kWindow, 0, 100, false, false},
      {"limits of a new layout", OdDbPlotSettings::kLimits, 0, 0, false, false},
      {"extents", OdDbPlotSettings::kLayout, 0, 0, false, true},
      {"window around the frame", OdDbPlotSettings::kWindow, -25, 125, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunTime runTime;
    ASSERT_FALSE(runTime.exporter().isNull());
    Drawing drawing;
    drawing.addSquare(drawing.modelSpace(), 20, 20, 60, 1);
    const OdDbObjectId paper = drawing.paperSpace(L"Frame");
    // A 100 by 100 frame at the paper centre showing the view at 50,50 at 1:1, so the square
    // 20..80 lies at 20..80 mm.
    drawing.addViewport(paper, OdGePoint3d(50, 50, 0), 100, 100, OdGePoint2d(50, 50), 100);
    OdDbLayout& layout = *drawing.layout(L"Frame");
    ASSERT_TRUE(layout.limitsArePaperArea());
    layout.setPlotType(c.plotType);
    layout.setPlotWindowArea(c.windowMin, c.windowMin, c.windowMax, c.windowMax);
    layout.setUseStandardScale(true);
    layout.setStdScaleType(OdDbPlotSettings::kScaleToFit);
    layout.setPlotCentered(true);
    PDFExportParams params;
    params.setDatabase(drawing.database());
    // The zoom flag is set only for the extents case; every other flag is as in kDefault.
    const OdUInt32 zoom = c.zoomToExtents ? OdUInt32(PDFExportParams::kZoomToExtentsMode) : 0u;
    params.setExportFlags(static_cast<PDFExportParams::PDFExportFlags>(
        (PDFExportParams::kDefault & ~PDFExportParams::kZoomToExtentsMode) | zoom));
    params.layouts().append(OdString(L"Frame"));
    params.pageParams().append(OdGsPageParams(100, 100));
    const std::string path = pdf_probe::temporaryPath("frame_page") + ".pdf";
    ASSERT_EQ(exportTo(*runTime.exporter(), params, path), 0u);
    const pdf_probe::Raster page = pdf_probe::render(path, 1, 50);
    std::remove(path.c_str());
    ASSERT_FALSE(page.empty());
    int minX, minY, maxX, maxY;
    ASSERT_TRUE(page.inkBox(minX, minY, maxX, maxY));
    const double shownWidth = c.windowMax - c.windowMin;
    // With a border the frame edge lies at 25 / 150 = 1/6 of the width; without one the first ink
    // is the square at 20 / 100 = 0.2.
    const double frameEdge = (c.borderDrawn ? -c.windowMin / shownWidth : 0.2) * page.width;
    EXPECT_NEAR(minX, frameEdge, 2);
    // The plot is centred, so the right margin of ink should equal the left one.
    EXPECT_NEAR(page.width - 1 - maxX, frameEdge, 2);
    EXPECT_NEAR(minY, frameEdge, 2);
  }
}

}  // namespace

// Layouts made for frames: names and numbering, the viewport and plot window of a model frame,
// the window of a paper frame, refused frames and the hand-over to the export record.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "impl/TempLayoutGenerator.h"
#include "test_drawing.h"

namespace {

using Names = std::vector<std::wstring>;

// Builds a frame from layout coordinates (extents) and a page size. The first test shows width and
// height becoming the page params, with zero margins.
FrameInfo frameOf(const std::string& layoutName, OdGePoint2d low, OdGePoint2d high, double width,
                  double height) {
  FrameInfo frame;
  frame.extents.set(low, high);
  frame.layoutName = layoutName;
  frame.width = width;
  frame.height = height;
  return frame;
}

// A model region of 1000 by 500 printed onto a 200 by 100 page.
FrameInfo modelFrame() { return frameOf("Model", {0, 0}, {1000, 500}, 200, 100); }

// Reads back the layout names the generator wrote into the export params, in their order.
Names layoutNames(const TD_PDF_2D_EXPORT::PDFExportParams& params) {
  Names names;
  for (const OdString& name : params.layouts()) names.push_back(name.c_str());
  return names;
}

// Opens each entity of the record for read and keeps only viewports.
std::vector<OdDbViewportPtr> viewportsOf(const OdDbBlockTableRecordPtr& record) {
  std::vector<OdDbViewportPtr> viewports;
  for (const OdDbObjectId& id : record->entityIds()) {
    OdDbObjectPtr object = id.safeOpenObject(OdDb::kForRead);
    if (!object.isNull() && object->isKindOf(OdDbViewport::desc())) viewports.emplace_back(object);
  }
  return viewports;
}

struct Window {
  double xmin, ymin, xmax, ymax;
};

// getPlotWindowArea fills the window corners in the order xmin, ymin, xmax, ymax.
Window windowOf(const OdDbLayoutPtr& layout) {
  Window window{};
  layout->getPlotWindowArea(window.xmin, window.ymin, window.xmax, window.ymax);
  return window;
}

// Model frames are named OvrinTempModelPage_N, and paper frames are named
// <layout>_OvrinTempPage_N. N counts every frame offered to the generator.
TEST(TempLayoutGenerator, ModelAndPaperFramesShareOneNumbering) {
  TestDrawing drawing;
  TempLayoutGenerator generator(drawing.db());
  EXPECT_TRUE(generator.AddFrame(modelFrame()));
  EXPECT_TRUE(generator.AddFrame(frameOf("Layout1", {10, 10}, {110, 60}, 100, 50)));
  // No layout of that name exists, so the frame is refused, yet number 3 is still used up.
  EXPECT_FALSE(generator.AddFrame(frameOf("No Such Layout", {10, 10}, {110, 60}, 100, 50)));
  // An empty name counts as model space, which gives OvrinTempModelPage_4.
  EXPECT_TRUE(generator.AddFrame(frameOf("", {0, 0}, {10, 10}, 10, 10)));
  // Only "Model" exactly is model space; "model" names a layout (found ignoring case).
  EXPECT_TRUE(generator.AddFrame(frameOf("model", {0, 0}, {10, 10}, 10, 10)));

  TD_PDF_2D_EXPORT::PDFExportParams params;
  generator.ApplyToParams(params);
  EXPECT_EQ(layoutNames(params), (Names{L"OvrinTempModelPage_1", L"Layout1_OvrinTempPage_2",
                                        L"OvrinTempModelPage_4", L"model_OvrinTempPage_5"}));
  // One page param per accepted frame, in the order the frames were added.
  ASSERT_EQ(params.pageParams().length(), 4u);
  EXPECT_EQ(params.pageParams()[0], OdGsPageParams(200, 100, 0, 0, 0, 0));
  EXPECT_EQ(params.pageParams()[1], OdGsPageParams(100, 50, 0, 0, 0, 0));
}

TEST(TempLayoutGenerator, ModelFrameGetsOneViewportOntoItsRegion) {
  TestDrawing drawing;
  // Makes Layout1 current first, so the check at the end shows that the generator restores it.
  ASSERT_EQ(drawing.layoutManager()->setCurrentLayout(drawing.db().get(), L"Layout1"), eOk);
  TempLayoutGenerator generator(drawing.db());
  FrameInfo frame = modelFrame();
  frame.viewDirection = OdGeVector3d(0, -1, 0);
  ASSERT_TRUE(generator.AddFrame(frame));

  const std::vector<OdDbViewportPtr> viewports = viewportsOf(drawing.blockRecordOf(L"OvrinTempModelPage_1"));
  ASSERT_EQ(viewports.size(), 1u);
  const OdDbViewportPtr& viewport = viewports.front();
  // The viewport's paper size equals the frame's page size and its centre is half of that,
  // (100,50). It looks at the middle of the extents, (500,250), with view height 500 and the
  // frame's own view direction.
  EXPECT_EQ(viewport->width(), 200);
  EXPECT_EQ(viewport->height(), 100);
  EXPECT_TRUE(viewport->centerPoint().isEqualTo(OdGePoint3d(100, 50, 0)));
  EXPECT_TRUE(viewport->viewCenter().isEqualTo(OdGePoint2d(500, 250)));
  EXPECT_EQ(viewport->viewHeight(), 500);
  EXPECT_TRUE(viewport->viewDirection().isEqualTo(OdGeVector3d(0, -1, 0)));
  EXPECT_TRUE(viewport->viewTarget().isEqualTo(OdGePoint3d::kOrigin));
  EXPECT_TRUE(viewport->isOn());
  EXPECT_EQ(viewport->layerId(), drawing.db()->getLayerZeroId());

  const OdDbLayoutPtr layout = drawing.layout(L"OvrinTempModelPage_1");
  // The plot window covers the whole 200 by 100 page and is scaled to fit in millimetres.
  const Window window = windowOf(layout);
  EXPECT_EQ(window.xmin, 0);
  EXPECT_EQ(window.ymin, 0);
  EXPECT_EQ(window.xmax, 200);
  EXPECT_EQ(window.ymax, 100);
  EXPECT_EQ(layout->plotType(), OdDbPlotSettings::kWindow);
  EXPECT_EQ(layout->stdScaleType(), OdDbPlotSettings::kScaleToFit);
  EXPECT_EQ(layout->plotPaperUnits(), OdDbPlotSettings::kMillimeters);
  // The layout that was current before is current again.
  EXPECT_EQ(drawing.layoutManager()->findActiveLayout(drawing.db().get(), true), OdString(L"Layout1"));
}

TEST(TempLayoutGenerator, PaperFramePlotsItsRegionOfAClone) {
  TestDrawing drawing;
  // The line added here lets the test check that the clone's block gets the source content.
  TestDrawing::addLine(drawing.blockRecordOf(L"Layout1"), OdGePoint3d(0, 0, 0), OdGePoint3d(50, 50, 0));
  const OdDbLayout::PlotType sourcePlotType = drawing.layout(L"Layout1")->plotType();
  TempLayoutGenerator generator(drawing.db());
  ASSERT_TRUE(generator.AddFrame(frameOf("Layout1", {10, 20}, {110, 70}, 100, 50)));

  // A paper frame gets a clone of its layout, named <layout>_OvrinTempPage_N, whose plot window is
  // the frame extents.
  const OdDbLayoutPtr clone = drawing.layout(L"Layout1_OvrinTempPage_1");
  ASSERT_FALSE(clone.isNull());
  const Window window = windowOf(clone);
  EXPECT_EQ(window.xmin, 10);
  EXPECT_EQ(window.ymin, 20);
  EXPECT_EQ(window.xmax, 110);
  EXPECT_EQ(window.ymax, 70);
  EXPECT_EQ(clone->plotType(), OdDbPlotSettings::kWindow);
  EXPECT_TRUE(clone->plotCentered());
  EXPECT_EQ(drawing.blockRecordOf(L"Layout1_OvrinTempPage_1")->entityIds().length(), 1u);
  // The source layout's plot type is as read before, so the window settings went only onto the
  // clone.
  EXPECT_EQ(drawing.layout(L"Layout1")->plotType(), sourcePlotType);
}

TEST(TempLayoutGenerator, FramesWithoutAPrintableSizeGetNoLayout) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Each row breaks one rule: the page width or height is zero, negative, NaN or infinite; or the
  // extents have zero area, infinite or NaN corners, or are empty.
  const std::vector<FrameInfo> frames = {
      frameOf("Model", {0, 0}, {10, 10}, 0, 10),
      frameOf("Model", {0, 0}, {10, 10}, 10, -1),
      frameOf("Model", {0, 0}, {10, 10}, nan, 10),
      frameOf("Model", {0, 0}, {10, 10}, 10, inf),
      frameOf("Model", {0, 0}, {10, 0}, 10, 10),
      frameOf("Model", {0, 0}, {inf, 10}, 10, 10),
      frameOf("Model", {-inf, 0}, {10, 10}, 10, 10),
      frameOf("Model", {0, nan}, {10, 10}, 10, 10),
      frameOf("Layout1", {0, 0}, {10, 10}, 0, 0),
      FrameInfo(),  // empty extents, zero sizes
  };
  TestDrawing drawing;
  const int layoutsBefore = drawing.layoutManager()->countLayouts(drawing.db().get());
  TempLayoutGenerator generator(drawing.db());
  for (const FrameInfo& frame : frames) EXPECT_FALSE(generator.AddFrame(frame));
  // A refused frame must leave the drawing's layout count as it was.
  EXPECT_EQ(drawing.layoutManager()->countLayouts(drawing.db().get()), layoutsBefore);

  // Each refused frame used up its number.
  ASSERT_TRUE(generator.AddFrame(modelFrame()));
  TD_PDF_2D_EXPORT::PDFExportParams params;
  generator.ApplyToParams(params);
  // The ten refused frames used numbers 1 to 10, so the accepted one is 11.
  EXPECT_EQ(layoutNames(params), Names{L"OvrinTempModelPage_11"});
}

TEST(TempLayoutGenerator, WithoutLayoutsTheRecordStaysAsItWas) {
  TD_PDF_2D_EXPORT::PDFExportParams params;
  params.layouts().append(L"Kept");
  params.pageParams().append(OdGsPageParams(100, 100));
  // With a null database every frame is refused, and ApplyToParams then leaves the existing "Kept"
  // entries untouched.
  TempLayoutGenerator withoutDrawing{OdDbDatabasePtr()};
  EXPECT_FALSE(withoutDrawing.AddFrame(modelFrame()));
  withoutDrawing.ApplyToParams(params);
  EXPECT_EQ(layoutNames(params), Names{L"Kept"});
  EXPECT_EQ(params.pageParams().length(), 1u);

  // After the drawing's frames were refused the numbering of a drawing starts at 1 again.
  TestDrawing drawing;
  TempLayoutGenerator generator(drawing.db());
  ASSERT_TRUE(generator.AddFrame(modelFrame()));
  // Applying twice still gives one name and one page param, and "Kept" is gone. A generator with
  // layouts replaces the lists rather than appending, and its numbering starts at 1.
  generator.ApplyToParams(params);
  generator.ApplyToParams(params);
  EXPECT_EQ(layoutNames(params), Names{L"OvrinTempModelPage_1"});
  EXPECT_EQ(params.pageParams().length(), 1u);
}

TEST(TempLayoutGenerator, NamesTheDrawingUsesAreNeitherTakenNorChanged) {
  TestDrawing drawing;
  // Name clashes are matched ignoring case. OvrinTempModelPage_1 meets ovrintempmodelpage_1, and
  // _1_2 is taken, so the first free suffix is _3. Layout1_OvrinTempPage_2 is taken, so _2 is
  // added.
  drawing.addPaperLayout(L"ovrintempmodelpage_1", 2);
  drawing.addPaperLayout(L"OvrinTempModelPage_1_2", 3);
  drawing.addPaperLayout(L"Layout1_OvrinTempPage_2", 4);
  TestDrawing::addLine(drawing.blockRecordOf(L"Layout1_OvrinTempPage_2"), OdGePoint3d(0, 0, 0),
                       OdGePoint3d(5, 5, 0));
  const OdDbLayout::PlotType plotTypeBefore = drawing.layout(L"Layout1_OvrinTempPage_2")->plotType();

  TempLayoutGenerator generator(drawing.db());
  ASSERT_TRUE(generator.AddFrame(modelFrame()));
  ASSERT_TRUE(generator.AddFrame(frameOf("Layout1", {10, 10}, {110, 60}, 100, 50)));
  TD_PDF_2D_EXPORT::PDFExportParams params;
  generator.ApplyToParams(params);
  EXPECT_EQ(layoutNames(params), (Names{L"OvrinTempModelPage_1_3", L"Layout1_OvrinTempPage_2_2"}));
  // The clashing layouts gain no viewport, keep their plot type and keep their single entity.
  EXPECT_TRUE(viewportsOf(drawing.blockRecordOf(L"ovrintempmodelpage_1")).empty());
  EXPECT_EQ(drawing.layout(L"Layout1_OvrinTempPage_2")->plotType(), plotTypeBefore);
  EXPECT_EQ(drawing.blockRecordOf(L"Layout1_OvrinTempPage_2")->entityIds().length(), 1u);
}

}  // namespace

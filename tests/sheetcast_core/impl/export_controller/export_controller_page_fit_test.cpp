// Fitting paper, margins, plot settings and plot windows layout by layout.
#include <string>
#include <vector>

#include "controller_test_support.h"
#include "gs_page_params.h"
#include "test_drawing.h"

namespace {

using sheetcast::ExportParams;
using Names = std::vector<std::wstring>;

// Model space 400 x 100; Landscape 100 x 50; Portrait 50 x 100; FlatInY lies in the XZ plane;
// Blank holds nothing.
class PageFitDrawing : public TestDrawing {
 public:
  // The default Layout1 is renamed rather than a new layout added, so Landscape keeps the first
  // paper layout slot. Each other paper layout gets at most one line, and that line's end points
  // set its extents. FlatInY's line goes from (0,0,0) to (100,0,50), so it has no height in Y.
  PageFitDrawing() {
    layoutManager()->renameLayout(db().get(), L"Layout1", L"Landscape");
    addLine(blockRecordOf(L"Landscape"), OdGePoint3d(0, 0, 0), OdGePoint3d(100, 50, 0));
    addPaperLayout(L"Portrait", 2);
    addLine(blockRecordOf(L"Portrait"), OdGePoint3d(0, 0, 0), OdGePoint3d(50, 100, 0));
    addPaperLayout(L"FlatInY", 3);
    addLine(blockRecordOf(L"FlatInY"), OdGePoint3d(0, 0, 0), OdGePoint3d(100, 0, 50));
    addPaperLayout(L"Blank", 4);
    addPaperLayout(L"Blank2", 5);
    addLine(modelSpace(), OdGePoint3d(0, 0, 0), OdGePoint3d(400, 100, 0));
  }
};

// Builds the request every test starts from. Only layout scope, margin and scale are set here;
// tests overwrite other fields (scope, lineweight mode, paper size) themselves before calling fit.
ExportParams fitRequest(int margin, double scale = 1.0) {
  ExportParams request;
  request.m_layout_scope = 0;
  request.m_margin = margin;
  request.m_scale = scale;
  return request;
}

// Produces two parallel lists: the i-th layout name pairs with the i-th page entry, and every
// entry is a copy of the same page. Fit reads and rewrites both lists in place, so tests inspect
// `params` afterwards.
TD_PDF_2D_EXPORT::PDFExportParams recordWith(const Names& layouts, const OdGsPageParams& page) {
  TD_PDF_2D_EXPORT::PDFExportParams params;
  for (const std::wstring& name : layouts) {
    params.layouts().append(OdString(name.c_str()));
    params.pageParams().append(page);
  }
  return params;
}

// Argument order is width, height, left, right, top, bottom, the same order FitCase::expected
// uses. The tight 1e-9 tolerance suits expected values that are exact decimals.
void expectPage(const OdGsPageParams& page, double width, double height, double left, double right,
                double top, double bottom) {
  EXPECT_NEAR(page.getPaperWidth(), width, 1e-9);
  EXPECT_NEAR(page.getPaperHeight(), height, 1e-9);
  EXPECT_NEAR(page.getLeftMargin(), left, 1e-9);
  EXPECT_NEAR(page.getRightMargin(), right, 1e-9);
  EXPECT_NEAR(page.getTopMargin(), top, 1e-9);
  EXPECT_NEAR(page.getBottomMargin(), bottom, 1e-9);
}

// Reads the window back from the layout itself, not from the export params, so it checks what the
// setters actually stored. Values come lower-left then upper-right, with a looser tolerance for
// numbers that pass through aspect-ratio divisions.
void expectWindow(const OdDbLayoutPtr& layout, double xmin, double ymin, double xmax, double ymax) {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  layout->getPlotWindowArea(x1, y1, x2, y2);
  EXPECT_NEAR(x1, xmin, 1e-6);
  EXPECT_NEAR(y1, ymin, 1e-6);
  EXPECT_NEAR(x2, xmax, 1e-6);
  EXPECT_NEAR(y2, ymax, 1e-6);
}

class PageFitTest : public TracedTest {};

// --- paper, orientation and margins ---------------------------------------------------------

struct FitCase {
  // Each case holds its trace label, a layout of PageFitDrawing, the page entry handed to fit, and
  // the request's margin and scale.
  const char* name;
  const wchar_t* layout;
  OdGsPageParams page;
  int margin;
  double scale;
  // Expected page after the fit, in expectPage order: width, height, left, right, top, bottom.
  double expected[6];
};

// Each case has one page, so index 0 is the only entry checked. A fresh drawing per case keeps one
// case's layout changes from reaching the next.
TEST_F(PageFitTest, PaperTurnedAndMarginsFitted) {
  // Worked numbers for the first case: 210 x 297 turns to 297 x 210 for the wider content, and 10
  // comes off each end of the long width, leaving 277. The fit scale is 277/100 = 2.77, the
  // content then needs 50 * 2.77 = 138.5 in height, and (210 - 138.5) / 2 = 35.75 is left top and
  // bottom. For Portrait on 297 x 420 the scale is min(297/50, 400/100) = 4, the width used is
  // 200, and (297 - 200) / 2 = 48.5.
  const std::vector<FitCase> cases = {
      {"landscape content turns the page, max-margin fit", L"Landscape", {210, 297}, 10, 1.0,
       {297, 210, 10, 10, 35.75, 35.75}},
      {"portrait content, margin off the long side", L"Portrait", {420, 297}, 10, 1.0,
       {297, 420, 48.5, 48.5, 10, 10}},
      {"square page takes the margin from the width", L"Landscape", {300, 300}, 10, 1.0,
       {300, 300, 10, 10, 80, 80}},
      {"no margin, no fit", L"Landscape", {210, 297}, 0, 1.0, {297, 210, 0, 0, 0, 0}},
      {"scale below 1 widens the margins", L"Landscape", {210, 297}, 10, 0.5,
       {297, 210, 79.25, 79.25, 57.5, 57.5}},
      {"the max-margin fit replaces the base margins", L"Landscape", {210, 297, 5, 5, 0, 0}, 10, 1.0,
       {297, 210, 10, 10, 35.75, 35.75}},
      {"scale above 1 keeps the requested margins", L"Model", {297, 210}, 10, 2.0,
       {297, 210, 10, 10, 10, 10}},
  };
  // The square case takes 10 from its width: 280/100 = 2.8, height 140, (300 - 140) / 2 = 80. The
  // scale-0.5 numbers match halving the margin-reduced area: (297 - 20) * 0.5 = 138.5 leaves 79.25
  // a side, and (210 - 20) * 0.5 = 95 leaves 57.5.
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    PageFitDrawing drawing;
    auto params = recordWith({c.layout}, c.page);
    // An ASSERT failure returns from the whole test, so once one fit fails the later cases do not
    // run.
    ASSERT_TRUE(ExportControllerTestAccess::fit(ExportController(drawing.db(), drawing.validator()),
                                                params, fitRequest(c.margin, c.scale)));
    ASSERT_EQ(params.pageParams().length(), 1u);
    const double* e = c.expected;
    expectPage(params.pageParams()[0], e[0], e[1], e[2], e[3], e[4], e[5]);
  }
}

// Captures stdout around a single fit and checks the trace lines with their numbers. The last two
// lines are only prefixes, since the elapsed time differs per run.
TEST_F(PageFitTest, TracesTheFit) {
  PageFitDrawing drawing;
  auto params = recordWith({L"Landscape"}, OdGsPageParams(210, 297));
  StdoutCapture capture;
  ASSERT_TRUE(ExportControllerTestAccess::fit(ExportController(drawing.db(), drawing.validator()),
                                              params, fitRequest(10)));
  const std::string trace = capture.text();
  // The lines record each stage: orientation from the bbox, the max-margin computation (printable
  // 277 x 210, scale 2.77, margins 10 and 35.75), base against final paper and margins, then a
  // per-layout and a total timing line.
  for (const char* line : {
           "[INFO] applyLayoutOverrides: layout=Landscape, bbox=(100,50), orientedPaper=(297,210)\n",
           "[INFO] applyLayoutOverrides: max-margin layout=Landscape, bbox=(100,50), "
           "printable=(277,210), fitScale=2.77, actual_m=(10,35.75)\n",
           "[INFO] applyLayoutOverrides: layout=Landscape, basePaper=(297,210), "
           "baseMargin=(0,0,0,0), finalPaper=(297,210), finalMargin=(10,10,35.75,35.75)\n",
           "[INFO] applyLayoutOverrides.layout=Landscape | elapsed=",
           "[INFO] applyLayoutOverrides.total | elapsed="}) {
    // Each line is searched for anywhere in the trace; on failure the whole trace is printed for
    // diagnosis.
    EXPECT_TRUE(contains(trace, line)) << line << "\n---\n" << trace;
  }
}

// --- plot settings --------------------------------------------------------------------------

TEST_F(PageFitTest, LineweightPrintingPerMode) {
  // Modes 0 to 2 are covered here; mode 3 has its own test below.
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    PageFitDrawing drawing;
    OdDbLayoutPtr layout = drawing.layout(L"Landscape");
    layout->setPlotPlotStyles(true);
    // Starts from the opposite of the expected printLineweights value, so the check below only
    // passes if the fit actually set it.
    layout->setPrintLineweights(mode != 1);
    layout->setScaleLineweights(true);
    ExportParams request = fitRequest(10);
    request.m_lineweight_style_mode = mode;
    auto params = recordWith({L"Landscape"}, OdGsPageParams(210, 297));
    ASSERT_TRUE(ExportControllerTestAccess::fit(ExportController(drawing.db(), drawing.validator()),
                                                params, request));
    // For each tested mode the fit clears plot styles and lineweight scaling; only mode 1 leaves
    // lineweights printed.
    EXPECT_FALSE(layout->plotPlotStyles());
    EXPECT_EQ(layout->printLineweights(), mode == 1);
    EXPECT_FALSE(layout->scaleLineweights());
  }
}

// With mode 3 the fit still returns true but touches no layout. The page list keeps Blank, the
// page stays unturned at 210 x 297 with zero margins, and the layout's printLineweights stays
// true.
TEST_F(PageFitTest, AnUnknownLineweightModeWithNothingToScaleChangesNothing) {
  PageFitDrawing drawing;
  OdDbLayoutPtr layout = drawing.layout(L"Landscape");
  layout->setPrintLineweights(true);
  ExportParams request = fitRequest(10);
  request.m_lineweight_style_mode = 3;
  auto params = recordWith({L"Landscape", L"Blank"}, OdGsPageParams(210, 297));
  StdoutCapture capture;
  ASSERT_TRUE(ExportControllerTestAccess::fit(ExportController(drawing.db(), drawing.validator()),
                                              params, request));
  const std::string trace = capture.text();
  EXPECT_EQ(names(params.layouts()), (Names{L"Landscape", L"Blank"}));
  expectPage(params.pageParams()[0], 210, 297, 0, 0, 0, 0);
  EXPECT_TRUE(layout->printLineweights());
  // The trace starts with the total timing line and its only newline is the last character, so no
  // per-layout line was printed.
  EXPECT_EQ(trace.find("[INFO] applyLayoutOverrides.total | elapsed="), 0u) << trace;
  EXPECT_EQ(trace.find('\n'), trace.size() - 1) << trace;
}

// With margin 0 and scale 2, the fit replaces the device with none_device on user media in
// millimetres and resets the plot origin to 0,0. At scale 1 the configured PDF device and the 5,5
// origin stay as they were.
TEST_F(PageFitTest, FullBleedSetsTheDeviceOnlyWithoutZoomToExtents) {
  for (double scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    PageFitDrawing drawing;
    OdDbLayoutPtr model = drawing.layout(L"Model");
    ASSERT_EQ(drawing.validator()->setPlotCfgName(model.get(), L"DWG To PDF.pc3",
                                                  L"ISO_A4_(210.00_x_297.00_MM)"),
              eOk);
    // A non-zero origin lets the test tell a reset origin from one left alone.
    model->setPlotOrigin(5, 5);
    auto params = recordWith({L"Model"}, OdGsPageParams(297, 210));
    ASSERT_TRUE(ExportControllerTestAccess::fit(ExportController(drawing.db(), drawing.validator()),
                                                params, fitRequest(0, scale)));
    double x = -1, y = -1;
    model->getPlotOrigin(x, y);
    if (scale > 1.0) {
      EXPECT_EQ(model->getPlotCfgName(), OdString(L"none_device"));
      EXPECT_EQ(model->getCanonicalMediaName().iCompare(L"none_user_media"), 0);
      EXPECT_EQ(model->plotPaperUnits(), OdDbPlotSettings::kMillimeters);
      EXPECT_EQ(x, 0.0);
      EXPECT_EQ(y, 0.0);
    } else {
      EXPECT_EQ(model->getPlotCfgName(), OdString(L"DWG To PDF.pc3"));
      EXPECT_EQ(x, 5.0);
      EXPECT_EQ(y, 5.0);
    }
  }
}

// The window is the model-space extents (0,0)-(400,100) shrunk by the scale around their centre
// (200,50). Width 400/2 = 200 gives x 100..300. The height follows the printable area's aspect,
// 297/210 with no margin or 277/190 with margin 10, so half the height is 400 / aspect / 4.
TEST_F(PageFitTest, ScaleAboveOneSetsAScaledWindowOnThePrintableArea) {
  struct Case {
    int margin;
    double window[4];
  };
  const std::vector<Case> cases = {
      {0, {100, 50 - 400 / (297.0 / 210.0) / 4, 300, 50 + 400 / (297.0 / 210.0) / 4}},
      {10, {100, 50 - 400 / (277.0 / 190.0) / 4, 300, 50 + 400 / (277.0 / 190.0) / 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.margin);
    PageFitDrawing drawing;
    // A layout kept at 1:1 would draw the window at that scale, not enlarged onto the page.
    OdDbLayoutPtr model = drawing.layout(L"Model");
    model->setUseStandardScale(false);
    model->setCustomPrintScale(1.0, 1.0);
    auto params = recordWith({L"Model"}, OdGsPageParams(297, 210));
    ASSERT_TRUE(ExportControllerTestAccess::fit(ExportController(drawing.db(), drawing.validator()),
                                                params, fitRequest(c.margin, 2.0)));
    expectWindow(model, c.window[0], c.window[1], c.window[2], c.window[3]);
    // Besides the window, the fit sets window plot type, centring and scale-to-fit. It also writes
    // paper 297 x 210 and the request's margin on all four sides into the layout.
    EXPECT_EQ(model->plotType(), OdDbPlotSettings::kWindow);
    EXPECT_TRUE(model->plotCentered());
    EXPECT_TRUE(model->useStandardScale());
    EXPECT_EQ(model->stdScaleType(), OdDbPlotSettings::kScaleToFit);
    double width = 0, height = 0;
    model->getPlotPaperSize(width, height);
    EXPECT_EQ(width, 297.0);
    EXPECT_EQ(height, 210.0);
    double left = -1, bottom = -1, right = -1, top = -1;
    model->getPlotPaperMargins(left, bottom, right, top);
    EXPECT_EQ(left, c.margin);
    EXPECT_EQ(bottom, c.margin);
    EXPECT_EQ(right, c.margin);
    EXPECT_EQ(top, c.margin);
  }
}

// The same shrink with no margin, in numbers: 200 / (297/210) = 141.42 high, half of it 70.71, so
// y runs from 50 - 70.71 = -20.71 to 120.71. The 0.005 tolerance covers rounding to two places.
TEST_F(PageFitTest, WindowExampleNumbers) {
  PageFitDrawing drawing;
  auto params = recordWith({L"Model"}, OdGsPageParams(297, 210));
  ASSERT_TRUE(ExportControllerTestAccess::fit(ExportController(drawing.db(), drawing.validator()),
                                              params, fitRequest(0, 2.0)));
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  drawing.layout(L"Model")->getPlotWindowArea(x1, y1, x2, y2);
  EXPECT_NEAR(x1, 100, 1e-9);
  EXPECT_NEAR(y1, -20.71, 0.005);
  EXPECT_NEAR(x2, 300, 1e-9);
  EXPECT_NEAR(y2, 120.71, 0.005);
}

// FlatInY's extents have no Y height, so no scaled window can be made. The fit then returns false
// and stops before Landscape, whose plot type stays kLayout.
TEST_F(PageFitTest, ContentFlatInYCannotBeEnlarged) {
  PageFitDrawing drawing;
  auto params = recordWith({L"FlatInY", L"Landscape"}, OdGsPageParams(210, 297));
  StdoutCapture capture;
  EXPECT_FALSE(ExportControllerTestAccess::fit(ExportController(drawing.db(), drawing.validator()),
                                               params, fitRequest(0, 2.0)));
  EXPECT_TRUE(contains(capture.text(),
                       "[WARN] [plotwindow] setupScaledWindowFromCurrentRange failed for "
                       "layout=FlatInY\n"));
  EXPECT_EQ(drawing.layout(L"Landscape")->plotType(), OdDbPlotSettings::kLayout);  // not reached
}

// Scope -5 makes the fit plot the drawing limits at every scale, even at 2, which elsewhere
// produces a scaled window.
TEST_F(PageFitTest, DrawingLimitsScopePlotsTheLimits) {
  for (double scale : {1.0, 0.5, 2.0}) {
    SCOPED_TRACE(scale);
    PageFitDrawing drawing;
    ExportParams request = fitRequest(0, scale);
    request.m_layout_scope = -5;
    auto params = recordWith({L"Model"}, OdGsPageParams(297, 210));
    ASSERT_TRUE(ExportControllerTestAccess::fit(
        ExportController(drawing.db(), drawing.validator()), params, request));
    OdDbLayoutPtr model = drawing.layout(L"Model");
    EXPECT_EQ(model->plotType(), OdDbPlotSettings::kLimits);
    expectWindow(model, 0, 0, 0, 0);  // no scaled window, whatever the scale
  }
}

// --- layouts without content ----------------------------------------------------------------

TEST_F(PageFitTest, EmptyLayoutsBecomeBlankPagesBeforeContentAndAreDroppedAfter) {
  PageFitDrawing drawing;
  // Blank comes before any layout with content and Blank2 after it. flagsBefore records the export
  // flags so the test can show the blank page leaves them unchanged.
  auto params = recordWith({L"Blank", L"Landscape", L"Blank2"}, OdGsPageParams(210, 297));
  const auto flagsBefore = params.exportFlags();
  StdoutCapture capture;
  ASSERT_TRUE(ExportControllerTestAccess::fit(ExportController(drawing.db(), drawing.validator()),
                                              params, fitRequest(10)));
  const std::string trace = capture.text();
  ASSERT_EQ(params.layouts().length(), 2u);
  const OdString blankName = params.layouts()[0];
  // The blank page is a new layout whose name starts with BlankNoBbox_. The rest of the name is
  // not fixed, so only the prefix is checked, and the layout must exist in the drawing.
  EXPECT_EQ(blankName.find(L"BlankNoBbox_"), 0) << blankName.c_str();
  EXPECT_EQ(params.layouts()[1], OdString(L"Landscape"));
  ASSERT_EQ(params.pageParams().length(), 2u);
  // The blank page keeps the given 210 x 297 paper without turning and takes the requested margin
  // on every side, while Landscape gets the full turned fit.
  expectPage(params.pageParams()[0], 210, 297, 10, 10, 10, 10);
  expectPage(params.pageParams()[1], 297, 210, 10, 10, 35.75, 35.75);
  EXPECT_EQ(params.exportFlags(), flagsBefore);  // the other pages keep their own plot
  EXPECT_FALSE(drawing.layoutId(blankName).isNull());
  EXPECT_TRUE(contains(trace, "[WARN] applyLayoutOverrides: layout=Blank has no bbox, export as "
                              "blank page\n"));
  EXPECT_TRUE(contains(trace, "[WARN] applyLayoutOverrides: layout=Blank2 has no bbox, remove "
                              "from export list\n"));
}

// A plain TestDrawing leaves model space empty and only Layout1 gets content, so the model layout
// is the empty entry ahead of content.
TEST_F(PageFitTest, AnEmptyModelFirstBecomesABlankPaperLayout) {
  TestDrawing drawing;
  TestDrawing::addLine(drawing.blockRecordOf(L"Layout1"), OdGePoint3d(0, 0, 0),
                       OdGePoint3d(100, 50, 0));
  auto params = recordWith({L"Model", L"Layout1"}, OdGsPageParams(210, 297));
  ASSERT_TRUE(ExportControllerTestAccess::fit(ExportController(drawing.db(), drawing.validator()),
                                              params, fitRequest(10)));
  ASSERT_EQ(params.layouts().length(), 2u);
  const OdString blankName = params.layouts()[0];
  EXPECT_EQ(blankName.find(L"BlankNoBbox_"), 0) << blankName.c_str();
  EXPECT_EQ(params.layouts()[1], OdString(L"Layout1"));
  // The clone is a paper layout of its own; the model layout and model space stay as they were.
  OdDbLayoutPtr blank = drawing.layout(blankName);
  ASSERT_FALSE(blank.isNull());
  EXPECT_FALSE(blank->modelType());
  EXPECT_NE(blank->getBlockTableRecordId(), drawing.db()->getModelSpaceId());
  EXPECT_EQ(drawing.layout(L"Model")->getBlockTableRecordId(), drawing.db()->getModelSpaceId());
  expectPage(params.pageParams()[0], 210, 297, 10, 10, 10, 10);
  expectPage(params.pageParams()[1], 297, 210, 10, 10, 35.75, 35.75);
}

// A page width of 0 counts as no paper, so the request's 420 x 297 is used instead.
TEST_F(PageFitTest, PageWithoutPaperIsABlankPageOnTheRequestedPaper) {
  PageFitDrawing drawing;
  ExportParams request = fitRequest(0);
  request.m_paper_width = 420;
  request.m_paper_height = 297;
  // Both entries carry the zero-width page.
  auto params = recordWith({L"Landscape", L"Portrait"}, OdGsPageParams(0, 297));
  StdoutCapture capture;
  ASSERT_TRUE(ExportControllerTestAccess::fit(ExportController(drawing.db(), drawing.validator()),
                                              params, request));
  const std::string trace = capture.text();
  // The first becomes a blank page of the request's paper; no layout had content, so the
  // second becomes one too.
  ASSERT_EQ(params.layouts().length(), 2u);
  expectPage(params.pageParams()[0], 420, 297, 0, 0, 0, 0);
  expectPage(params.pageParams()[1], 420, 297, 0, 0, 0, 0);
  double width = 0, height = 0;
  drawing.layout(params.layouts()[0])->getPlotPaperSize(width, height);
  EXPECT_EQ(width, 420.0);
  EXPECT_EQ(height, 297.0);
  // The refusal warning from the refused-entry test must not appear, showing the blank pages were
  // accepted.
  EXPECT_FALSE(contains(trace, "page entry refused")) << trace;
}

// A second entry with height -1, coming after Landscape had content, is removed together with its
// layout name, so both lists stay the same length.
TEST_F(PageFitTest, PageWithoutPaperAfterContentIsDropped) {
  PageFitDrawing drawing;
  auto params = recordWith({L"Landscape", L"Portrait"}, OdGsPageParams(210, 297));
  params.pageParams()[1] = OdGsPageParams(210, -1);
  ASSERT_TRUE(ExportControllerTestAccess::fit(ExportController(drawing.db(), drawing.validator()),
                                              params, fitRequest(0)));
  EXPECT_EQ(names(params.layouts()), Names{L"Landscape"});
  EXPECT_EQ(params.pageParams().length(), 1u);
}

// A 1e-11 x 1e-11 paper is positive, so it is not treated as missing paper. It is refused with a
// warning instead, the fit still returns true, and the entry is left as given.
TEST_F(PageFitTest, ARefusedPageEntryIsReported) {
  PageFitDrawing drawing;
  auto params = recordWith({L"Landscape"}, OdGsPageParams(1e-11, 1e-11));
  StdoutCapture capture;
  ASSERT_TRUE(ExportControllerTestAccess::fit(ExportController(drawing.db(), drawing.validator()),
                                              params, fitRequest(0)));
  EXPECT_TRUE(contains(capture.text(), "[WARN] applyLayoutOverrides: layout=Landscape, page entry "
                                       "refused, paper=(1e-11,1e-11), margin=(0,0,0,0)\n"));
  expectPage(params.pageParams()[0], 1e-11, 1e-11, 0, 0, 0, 0);
}

// --- failures of the kit's setters ----------------------------------------------------------

class RecordingValidator : public OdDbPlotSettingsValidator {
 public:
  // Counts every call, failing or not, so tests can tell whether a window reached the setter. With
  // windowResult eOk the call goes on to the base validator.
  OdResult setPlotWindowArea(OdDbPlotSettings* settings, double xmin, double ymin, double xmax,
                             double ymax) override {
    ++windowCalls;
    if (windowResult != eOk) return windowResult;
    return OdDbPlotSettingsValidator::setPlotWindowArea(settings, xmin, ymin, xmax, ymax);
  }
  // Only kWindow is failed, so other plot types set during the fit still go through.
  OdResult setPlotType(OdDbPlotSettings* settings, OdDbPlotSettings::PlotType type) override {
    if (type == OdDbPlotSettings::kWindow && plotTypeResult != eOk) return plotTypeResult;
    return OdDbPlotSettingsValidator::setPlotType(settings, type);
  }
  int windowCalls = 0;
  OdResult windowResult = eOk;
  OdResult plotTypeResult = eOk;
};

// Installed in place of the default plot-settings extension through
// odDbSetBasePlotSettingsPEOverride. setPlotPaperSize fails on demand or forwards to the base;
// setMargins returns marginsResult and does not forward.
class FailingPlotSettingsPE : public OdDbSetBasePlotSettingsPE {
 public:
  OdResult setMargins(OdDbPlotSettings*, double, double, double, double) override {
    return marginsResult;
  }
  OdResult setPlotPaperSize(OdDbPlotSettings* settings, double width, double height) override {
    if (paperResult != eOk) return paperResult;
    return OdDbSetBasePlotSettingsPE::setPlotPaperSize(settings, width, height);
  }
  OdResult marginsResult = eOk;
  OdResult paperResult = eOk;
};

// Either window setter failing makes the fit return false. The error line carries the result code
// and the window, and the layout's warning must follow it directly, which the test checks by
// searching for both lines joined.
TEST_F(PageFitTest, FailingWindowSettersFailTheFit) {
  struct Case {
    OdResult window;
    OdResult plotType;
    std::string errorLine;
  };
  const std::vector<Case> cases = {
      {eInvalidPlotArea, eOk, "[ERROR] [plotwindow] setPlotWindowArea failed: res=1024, "
                              "window=(100,-20.7071)-(300,120.707)\n"},
      {eOk, eInvalidInput, "[ERROR] [plotwindow] setPlotType(kWindow) failed: res=5, "
                           "window=(100,-20.7071)-(300,120.707)\n"},
  };
  for (const Case& c : cases) {
    PageFitDrawing drawing;
    // Created through OdRxObjectImpl so the object has the reference counting that the validator
    // smart pointer handed to the controller relies on.
    OdSmartPtr<RecordingValidator> recording = OdRxObjectImpl<RecordingValidator>::createObject();
    recording->windowResult = c.window;
    recording->plotTypeResult = c.plotType;
    auto params = recordWith({L"Model"}, OdGsPageParams(297, 210));
    StdoutCapture capture;
    EXPECT_FALSE(ExportControllerTestAccess::fit(
        ExportController(drawing.db(), OdDbPlotSettingsValidatorPtr(recording.get())), params,
        fitRequest(0, 2.0)));
    const std::string trace = capture.text();
    EXPECT_TRUE(contains(trace, c.errorLine + "[WARN] [plotwindow] "
                                              "setupScaledWindowFromCurrentRange failed for "
                                              "layout=Model\n"))
        << trace;
  }
}

// With margin 10 and scale 2, the fit writes margins 10 and paper 297 x 210 through the extension;
// failing either call fails the fit with the matching error line.
TEST_F(PageFitTest, FailingPaperSettersFailTheFit) {
  struct Case {
    OdResult margins;
    OdResult paper;
    std::string errorLine;
  };
  const std::vector<Case> cases = {
      {eInvalidInput, eOk, "[ERROR] [plotmargin] setMargins failed: res=5, l=10,b=10,r=10,t=10\n"},
      {eOk, eInvalidInput, "[ERROR] [plotmargin] setPlotPaperSize failed: res=5, w=297,h=210\n"},
  };
  for (const Case& c : cases) {
    PageFitDrawing drawing;
    OdSmartPtr<FailingPlotSettingsPE> failing = OdRxObjectImpl<FailingPlotSettingsPE>::createObject();
    failing->marginsResult = c.margins;
    failing->paperResult = c.paper;
    odDbSetBasePlotSettingsPEOverride(failing.get());
    auto params = recordWith({L"Model"}, OdGsPageParams(297, 210));
    StdoutCapture capture;
    const bool fitted = ExportControllerTestAccess::fit(
        ExportController(drawing.db(), drawing.validator()), params, fitRequest(10, 2.0));
    // The override is removed before any EXPECT, with the result kept in a variable, so the
    // failing extension cannot leak into later cases or tests.
    odDbSetBasePlotSettingsPEOverride(nullptr);
    EXPECT_FALSE(fitted);
    EXPECT_TRUE(contains(capture.text(), c.errorLine)) << capture.text();
  }
}

// --- the window operations ------------------------------------------------------------------

TEST_F(PageFitTest, WindowCornersInAnyOrder) {
  PageFitDrawing drawing;
  OdSmartPtr<RecordingValidator> recording = OdRxObjectImpl<RecordingValidator>::createObject();
  OdDbPlotSettingsValidatorPtr validator(recording.get());
  OdDbLayoutPtr layout = drawing.layout(L"Landscape");
  // Corners given as (10,20) and (0,0) are stored sorted as (0,0)-(10,20), with window plot type
  // and centring set.
  EXPECT_TRUE(ExportControllerTestAccess::window(layout, validator, 10, 20, 0, 0));
  expectWindow(layout, 0, 0, 10, 20);
  EXPECT_EQ(layout->plotType(), OdDbPlotSettings::kWindow);
  EXPECT_TRUE(layout->plotCentered());

  // A width of 5e-11 counts as degenerate: window returns false before calling the setter, so the
  // count stays at the one call from the first window.
  EXPECT_FALSE(ExportControllerTestAccess::window(layout, validator, 0, 0, 5e-11, 20));
  EXPECT_EQ(recording->windowCalls, 1);  // the degenerate window reached no setter
  OdDbLayoutPtr none;
  // A null layout or a null validator also makes window return false.
  EXPECT_FALSE(ExportControllerTestAccess::window(none, validator, 0, 0, 10, 10));
  OdDbPlotSettingsValidatorPtr noValidator;
  EXPECT_FALSE(ExportControllerTestAccess::window(layout, noValidator, 0, 0, 10, 10));
}

// scaledWindow needs a scale above 1 by more than a tiny tolerance, a positive paper width and
// height, and a layout with content; each call here breaks one of these.
TEST_F(PageFitTest, ScaledWindowRefusesWhatCannotBeEnlarged) {
  PageFitDrawing drawing;
  OdDbPlotSettingsValidatorPtr validator = drawing.validator();
  OdDbLayoutPtr layout = drawing.layout(L"Landscape");
  EXPECT_FALSE(ExportControllerTestAccess::scaledWindow(layout, validator, 297, 210, 1.00000000005));
  EXPECT_FALSE(ExportControllerTestAccess::scaledWindow(layout, validator, 297, 210, 0.5));
  EXPECT_FALSE(ExportControllerTestAccess::scaledWindow(layout, validator, 0, 210, 2));
  EXPECT_FALSE(ExportControllerTestAccess::scaledWindow(layout, validator, 297, -1, 2));
  OdDbLayoutPtr blank = drawing.layout(L"Blank");
  EXPECT_FALSE(ExportControllerTestAccess::scaledWindow(blank, validator, 297, 210, 2));
  // Landscape extents (0,0)-(100,50) on a 200 x 100 paper at scale 2: width 100/2 = 50 gives x
  // 25..75, and height 50 / (200/100) = 25 gives y 12.5..37.5 around the centre (50,25).
  EXPECT_TRUE(ExportControllerTestAccess::scaledWindow(layout, validator, 200, 100, 2));
  expectWindow(layout, 25, 12.5, 75, 37.5);  // same aspect: the content's middle half
}

// A null validator is caught at the start of the fit, with its own error line and a false result.
TEST_F(PageFitTest, MissingValidatorFailsWithAnErrorLine) {
  PageFitDrawing drawing;
  auto params = recordWith({L"Landscape"}, OdGsPageParams(210, 297));
  StdoutCapture capture;
  EXPECT_FALSE(ExportControllerTestAccess::fit(
      ExportController(drawing.db(), OdDbPlotSettingsValidatorPtr()), params, fitRequest(10)));
  EXPECT_TRUE(contains(capture.text(),
                       "[ERROR] applyLayoutOverrides: plot settings validator is null\n"));
}

}  // namespace

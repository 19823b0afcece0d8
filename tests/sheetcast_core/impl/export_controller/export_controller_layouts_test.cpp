// Choosing the layouts to print by layout scope.
#include <limits>
#include <string>
#include <vector>

#include "controller_test_support.h"
#include "test_drawing.h"

namespace {

using sheetcast::ExportParams;
using Names = std::vector<std::wstring>;

// These are the paper layouts of LayoutScopeDrawing in tab order, with Model left out; a positive
// layout scope counts into this list from 1.
const Names kPaperInTabOrder = {L"Content2", L"Empty", L"Layout1", L"ViewportOnly"};

ExportParams scopeRequest(int scope) {
  ExportParams request;
  request.m_layout_scope = scope;
  return request;
}

void removeLayoutEntry(TestDrawing& drawing, const OdString& name) {
  OdDbDictionaryPtr layouts(drawing.db()->getLayoutDictionaryId(true).safeOpenObject(OdDb::kForWrite));
  ASSERT_EQ(layouts->remove(name), eOk);
}

class LayoutSelectionTest : public TracedTest {};

// In the combined bucket Model comes first, followed by the paper layouts in the same tab order.
TEST_F(LayoutSelectionTest, BucketsFollowTabOrderWithTheModelFirst) {
  LayoutScopeDrawing drawing;
  const auto buckets =
      ExportControllerTestAccess::buckets(ExportController(drawing.db(), drawing.validator()));
  EXPECT_EQ(names(buckets.paperLayouts), kPaperInTabOrder);
  Names withModel = {L"Model"};
  withModel.insert(withModel.end(), kPaperInTabOrder.begin(), kPaperInTabOrder.end());
  EXPECT_EQ(names(buckets.modelAndPaperLayouts), withModel);
}

// A negative tab order sorts first, and layouts with equal tab orders keep the order they were
// added in. Model still leads the combined list even though Layout1 shares its tab order of 0.
TEST_F(LayoutSelectionTest, EqualTabOrdersKeepTheDictionaryOrder) {
  TestDrawing drawing;
  drawing.layout(L"Layout1")->setTabOrder(0);  // ties with the model's tab too
  for (const wchar_t* name : {L"Zeta", L"Alpha", L"Mid"}) drawing.addPaperLayout(name, 0);
  drawing.addPaperLayout(L"First", -1);
  const auto buckets =
      ExportControllerTestAccess::buckets(ExportController(drawing.db(), drawing.validator()));
  EXPECT_EQ(names(buckets.paperLayouts), (Names{L"First", L"Layout1", L"Zeta", L"Alpha", L"Mid"}));
  EXPECT_EQ(names(buckets.modelAndPaperLayouts).front(), L"Model");
}

struct ScopeCase {
  int scope;
  Names expected;
};

// Positive scopes pick the Nth paper layout and fall back to Model past the end. 0 gives Model, -2
// and -6 and -8 give the paper layouts here, and -3 gives Model followed by all of them.
TEST_F(LayoutSelectionTest, EachScopeChoosesItsLayouts) {
  Names modelAndPaper = {L"Model"};
  modelAndPaper.insert(modelAndPaper.end(), kPaperInTabOrder.begin(), kPaperInTabOrder.end());
  const std::vector<ScopeCase> cases = {
      {1, {L"Content2"}},
      {2, {L"Empty"}},
      {4, {L"ViewportOnly"}},
      {5, {L"Model"}},  // beyond the last paper layout
      {std::numeric_limits<int>::max(), {L"Model"}},
      {0, {L"Model"}},
      {-1, {L"Model"}},  // the model is the active layout of a new drawing
      {-2, kPaperInTabOrder},
      {-3, modelAndPaper},
      {-4, {L"Model"}},  // no frame-block pages are planned
      {-5, {L"Model"}},  // limits checking is off
      {-6, kPaperInTabOrder},
      {-7, {L"Model"}},  // no rectangle pages are planned
      {-8, kPaperInTabOrder},
  };
  for (const ScopeCase& c : cases) {
    SCOPED_TRACE(c.scope);
    LayoutScopeDrawing drawing;
    TD_PDF_2D_EXPORT::PDFExportParams params;
    // This leftover entry proves that selection clears the list before filling it.
    params.layouts().append(L"left over");
    ASSERT_TRUE(ExportControllerTestAccess::select(
        ExportController(drawing.db(), drawing.validator()), params, scopeRequest(c.scope)));
    EXPECT_EQ(names(params.layouts()), c.expected);
    // None of these scopes plans pages of its own in this drawing, so no page parameters are
    // added.
    EXPECT_TRUE(params.pageParams().isEmpty());
  }
}

TEST_F(LayoutSelectionTest, ActiveLayoutScope) {
  LayoutScopeDrawing drawing;
  // Once Layout1 is made current, scope -1 follows it instead of Model.
  ASSERT_EQ(drawing.layoutManager()->setCurrentLayout(drawing.db().get(), L"Layout1"), eOk);
  TD_PDF_2D_EXPORT::PDFExportParams params;
  ASSERT_TRUE(ExportControllerTestAccess::select(
      ExportController(drawing.db(), drawing.validator()), params, scopeRequest(-1)));
  EXPECT_EQ(names(params.layouts()), Names{L"Layout1"});
}

// Layout1 holds nothing but a viewport and Second is added beside it, yet scope -6 chooses Model
// over both paper layouts.
TEST_F(LayoutSelectionTest, PaperLayoutsWithOnlyViewportsGiveTheModel) {
  TestDrawing drawing;
  TestDrawing::addViewport(drawing.blockRecordOf(L"Layout1"), OdGePoint3d(100, 100, 0), 50, 50);
  drawing.addPaperLayout(L"Second", 2);
  TD_PDF_2D_EXPORT::PDFExportParams params;
  ASSERT_TRUE(ExportControllerTestAccess::select(
      ExportController(drawing.db(), drawing.validator()), params, scopeRequest(-6)));
  EXPECT_EQ(names(params.layouts()), Names{L"Model"});
}

// With the only paper layout removed, -2 fails and leaves the list empty, while the other scopes
// fall back to Model; scope 1 now lies past the end.
TEST_F(LayoutSelectionTest, DrawingWithoutPaperLayouts) {
  const std::vector<std::pair<int, bool>> cases = {{-2, false}, {-3, true}, {-6, true}, {-8, true},
                                                   {1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    TestDrawing drawing;
    removeLayoutEntry(drawing, L"Layout1");
    TD_PDF_2D_EXPORT::PDFExportParams params;
    EXPECT_EQ(ExportControllerTestAccess::select(ExportController(drawing.db(), drawing.validator()),
                                                 params, scopeRequest(c.first)),
              c.second);
    EXPECT_EQ(names(params.layouts()), c.second ? Names{L"Model"} : Names{});
  }
}

TEST_F(LayoutSelectionTest, TracesTheChoice) {
  LayoutScopeDrawing drawing;
  StdoutCapture capture;
  TD_PDF_2D_EXPORT::PDFExportParams params;
  ASSERT_TRUE(ExportControllerTestAccess::select(
      ExportController(drawing.db(), drawing.validator()), params, scopeRequest(0)));
  const std::string trace = capture.text();
  // The order of the lines is checked too: the scope and bucket sizes first, then the count, then
  // each chosen name.
  EXPECT_TRUE(contains(trace, "[INFO] selectLayoutsForExport: a=0, paperLayouts=4, "
                              "modelAndPaperLayouts=5\n[INFO] selectLayoutsForExport: selected "
                              "layout count=1\n[INFO] selectLayoutsForExport: layout[0]=Model\n"))
      << trace;
  // The elapsed value varies from run to run, so the timing line is matched by its prefix only.
  EXPECT_TRUE(contains(trace, "[INFO] selectLayoutsForExport.total | elapsed=")) << trace;
}

// --- the drawing-limits scope ---------------------------------------------------------------

struct LimitsCase {
  const char* name;
  OdGePoint2d low;
  OdGePoint2d high;
  // The value written to LIMCHECK; with it off the limits are ignored and Model is chosen.
  bool limitCheck;
  OdDb::UnitsValue units;
  bool inchesAsMm;
  // 0 in these cases means no area limit, so the page keeps its converted size.
  double maxPaperArea;
  std::string expectedLine;  // empty: no paper line is traced
  Names expectedLayouts;     // empty: the selection fails
  double pageWidth;
  double pageHeight;
};

// One temporary layout showing the limits, its page sized by the limits (inch drawings
// converted, halved under the area limit); unusable limits choose the model layout, and limits
// that make no page fail the selection.
TEST_F(LayoutSelectionTest, DrawingLimitsPage) {
  const double inf = std::numeric_limits<double>::infinity();
  const Names limitsPage = {L"OvrinTempModelPage_1"};
  const std::vector<LimitsCase> cases = {
      {"inch drawing", {0, 0}, {12, 9}, true, OdDb::kUnitsInches, false, 0,
       "[INFO] [layout-scope--5] drawing INSUNITS=inches, treat_inches_as_mm=0, "
       "size=(12,9)->(304.8,228.6)\n",
       limitsPage, 304.8, 228.6},
      {"inches read as millimetres", {0, 0}, {12, 9}, true, OdDb::kUnitsInches, true, 0,
       "[INFO] [layout-scope--5] drawing INSUNITS=inches, treat_inches_as_mm=1, "
       "size=(12,9)->(12,9)\n",
       limitsPage, 12, 9},
      {"corners upside down", {12, 9}, {0, 0}, true, OdDb::kUnitsInches, false, 50000,
       "size=(12,9)->(304.8,228.6)\n", limitsPage, 152.4, 114.3},
      {"millimetre drawing", {0, 0}, {420, 297}, true, OdDb::kUnitsMillimeters, false, 0, "",
       limitsPage, 420, 297},
      {"halved under the area limit", {0, 0}, {420, 297}, true, OdDb::kUnitsMillimeters, false,
       50000, "", limitsPage, 210, 148.5},
      {"limits checking off", {0, 0}, {12, 9}, false, OdDb::kUnitsInches, false, 0, "",
       {L"Model"}, 0, 0},
      {"equal corners", {5, 5}, {5, 5}, true, OdDb::kUnitsInches, false, 0, "", {L"Model"}, 0, 0},
      {"no height", {0, 0}, {10, 1e-10}, true, OdDb::kUnitsInches, false, 0, "", {L"Model"}, 0, 0},
      {"infinite", {0, 0}, {inf, 10}, true, OdDb::kUnitsInches, false, 0, "", {L"Model"}, 0, 0},
      {"too large once converted", {0, 0}, {1e307, 10}, true, OdDb::kUnitsInches, false, 50000,
       "size=(1e+307,10)->(inf,254)\n", {}, 0, 0},
  };
  // Worked cases: 12 x 9 inches is multiplied by 25.4 into 304.8 x 228.6 mm. Under a 50000 limit
  // that area, 69677, is halved on both sides to 152.4 x 114.3. Swapped corners give the same
  // size. 420 x 297 mm, area 124740, halves to 210 x 148.5.
  for (const LimitsCase& c : cases) {
    SCOPED_TRACE(c.name);
    LayoutScopeDrawing drawing;
    drawing.db()->setLIMMIN(c.low);
    drawing.db()->setLIMMAX(c.high);
    drawing.db()->setLIMCHECK(c.limitCheck);
    drawing.db()->setINSUNITS(c.units);
    ExportParams request = scopeRequest(-5);
    request.m_treat_inches_as_mm = c.inchesAsMm;
    request.m_max_paper_area = c.maxPaperArea;
    StdoutCapture capture;
    TD_PDF_2D_EXPORT::PDFExportParams params;
    EXPECT_EQ(ExportControllerTestAccess::select(ExportController(drawing.db(), drawing.validator()),
                                                 params, request),
              !c.expectedLayouts.empty());
    const std::string trace = capture.text();
    EXPECT_EQ(names(params.layouts()), c.expectedLayouts);
    // Only inch drawings trace the units line, so the millimetre and unusable-limit cases must
    // show none.
    if (c.expectedLine.empty()) {
      EXPECT_FALSE(contains(trace, "INSUNITS")) << trace;
    } else {
      EXPECT_TRUE(contains(trace, c.expectedLine)) << trace;
    }
    // None of these outcomes, the failing one included, is traced as a warning.
    EXPECT_FALSE(contains(trace, "[WARN]")) << trace;
    // Only the limits page carries page parameters of its own; Model fallbacks and the failing
    // case leave them empty.
    if (c.expectedLayouts != limitsPage) {
      EXPECT_TRUE(params.pageParams().isEmpty());
      continue;
    }
    ASSERT_EQ(params.pageParams().length(), 1u);
    // The tolerance absorbs the floating-point rounding of the 25.4 conversion and the halving.
    EXPECT_NEAR(params.pageParams()[0].getPaperWidth(), c.pageWidth, 1e-9);
    EXPECT_NEAR(params.pageParams()[0].getPaperHeight(), c.pageHeight, 1e-9);
  }
}

// This builds a closed four-vertex polyline in model space, the kind of rectangle the -7 scope
// turns into pages.
void addRectangle(TestDrawing& drawing, double minX, double minY, double maxX, double maxY) {
  OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::createObject();
  const OdGePoint2d corners[] = {{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}};
  for (unsigned i = 0; i < 4; ++i) polyline->addVertexAt(i, corners[i]);
  polyline->setClosed(true);
  drawing.modelSpace()->appendOdDbEntity(polyline.get());
}

// Pages of rectangles in an inch drawing: one too wide to have a page size once converted gets no
// page (and is never halved), the other is converted and halved under the area limit; with no
// rectangle left the selection fails rather than printing something else.
TEST_F(LayoutSelectionTest, RectanglesWithoutAFinitePageGetNoPage) {
  TestDrawing drawing;
  drawing.db()->setINSUNITS(OdDb::kUnitsInches);
  // 1e307 inches times 25.4 overflows to infinity in millimetres, so this rectangle has no finite
  // page.
  addRectangle(drawing, 0, 0, 1e307, 10);
  // 20 x 10 inches becomes 508 x 254 mm. Its area, 129032, is above 50000, and one halving gives
  // 254 x 127 with an area of 32258, below the limit.
  addRectangle(drawing, 0, 100, 20, 110);
  ExportParams request = scopeRequest(-7);
  request.m_max_paper_area = 50000;
  TD_PDF_2D_EXPORT::PDFExportParams params;
  ASSERT_TRUE(ExportControllerTestAccess::select(ExportController(drawing.db(), drawing.validator()),
                                                 params, request));
  // Only the finite rectangle yields a page.
  EXPECT_EQ(names(params.layouts()), Names{L"OvrinTempModelPage_1"});
  ASSERT_EQ(params.pageParams().length(), 1u);
  EXPECT_NEAR(params.pageParams()[0].getPaperWidth(), 254, 1e-9);  // 508 x 254 halved once
  EXPECT_NEAR(params.pageParams()[0].getPaperHeight(), 127, 1e-9);

  TestDrawing onlyTooWide;
  onlyTooWide.db()->setINSUNITS(OdDb::kUnitsInches);
  addRectangle(onlyTooWide, 0, 0, 1e307, 10);
  TD_PDF_2D_EXPORT::PDFExportParams none;
  // With no rectangle left that can be paged, selection fails instead of falling back to Model.
  EXPECT_FALSE(ExportControllerTestAccess::select(
      ExportController(onlyTooWide.db(), onlyTooWide.validator()), none, request));
  EXPECT_TRUE(none.layouts().isEmpty());
}

// Reusing one controller must not carry the -2 result into the next call: scope 3 yields only the
// third paper layout.
TEST_F(LayoutSelectionTest, ASecondSelectionStartsFromAnEmptyList) {
  LayoutScopeDrawing drawing;
  ExportController controller(drawing.db(), drawing.validator());
  TD_PDF_2D_EXPORT::PDFExportParams params;
  ASSERT_TRUE(ExportControllerTestAccess::select(controller, params, scopeRequest(-2)));
  ASSERT_TRUE(ExportControllerTestAccess::select(controller, params, scopeRequest(3)));
  EXPECT_EQ(names(params.layouts()), Names{L"Layout1"});
}

}  // namespace

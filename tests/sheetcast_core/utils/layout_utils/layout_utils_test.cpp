/*
 * Tests LayoutUtils on in-memory drawings built by TestDrawing and LayoutScopeDrawing. It covers
 * four areas: the bounding size of a layout's contents, creation of blank temporary layouts named
 * BlankNoBbox_<n>, detection of drawable non-viewport entities in paper layouts, and lookup of the
 * model and active layout names. The helpers at the top parse and format blank-layout names and
 * count a block record's entities. With them, tests check the numbering and that a clone is
 * emptied while its template is not. Null database and layout pointers are expected to give false,
 * zero or empty results.
 */
#include "utils/layout_utils.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <vector>

#include "test_drawing.h"

namespace {

// Records a failure and returns -1 unless the name is BlankNoBbox_ followed by an integer. Calling
// it without using the result, as CreateBlankTempLayout's first test does, therefore checks the
// name's form.
int blankLayoutNumber(const OdString& name) {
  int number = -1;
  EXPECT_EQ(std::swscanf(name.c_str(), L"BlankNoBbox_%d", &number), 1) << name.c_str();
  return number;
}

OdString blankLayoutName(int number) {
  OdString name;
  name.format(L"BlankNoBbox_%d", number);
  return name;
}

// Counts by stepping the record's iterator until done. The tests use it to tell an emptied clone
// (0) from a template that keeps its viewport (1).
unsigned int entityCount(const OdDbBlockTableRecordPtr& record) {
  unsigned int count = 0;
  for (OdDbObjectIteratorPtr it = record->newIterator(true, true, false); !it->done(); it->step()) {
    ++count;
  }
  return count;
}

// --- QueryBoundingSize ----------------------------------------------------------------------

struct BoundingCase {
  const char* name;
  OdGePoint3d start;
  OdGePoint3d end;
  bool result;
  double width;
  double height;
};

TEST(QueryBoundingSize, MeasuresXAndYOrZWhenFlatInY) {
  // The cases expect width to be the X span and height the Y span. When the Y span is at most
  // 1e-10, the Z span is used instead. For example, "plan" gives 110 - 10 = 100 by 70 - 20 = 50. A
  // line along X has zero Y and Z spans, so the result is false even though width 100 is still
  // written.
  const std::vector<BoundingCase> cases = {
      {"plan", {10, 20, 0}, {110, 70, 0}, true, 100, 50},
      {"flat in Y takes Z", {0, 5, 0}, {100, 5, 40}, true, 100, 40},
      {"Y span of 1e-10 counts as flat", {0, 0, 0}, {100, 1e-10, 30}, true, 100, 30},
      {"Y span of 2e-10 stays the height", {0, 0, 0}, {100, 2e-10, 30}, true, 100, 2e-10},
      {"a line along X has no height", {0, 0, 0}, {100, 0, 0}, false, 100, 0},
  };
  for (const BoundingCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestDrawing drawing;
    TestDrawing::addLine(drawing.blockRecordOf(L"Layout1"), c.start, c.end);
    // Starting from -1 shows that the function overwrote both outputs.
    double width = -1.0;
    double height = -1.0;
    EXPECT_EQ(LayoutUtils::QueryBoundingSize(drawing.layout(L"Layout1"), width, height), c.result);
    EXPECT_DOUBLE_EQ(width, c.width);
    EXPECT_DOUBLE_EQ(height, c.height);
  }
}

TEST(QueryBoundingSize, NothingToMeasureGivesZeroSizes) {
  TestDrawing drawing;
  double width = -1.0;
  double height = -1.0;
  EXPECT_FALSE(LayoutUtils::QueryBoundingSize(drawing.layout(L"Layout1"), width, height));
  EXPECT_EQ(width, 0.0);
  EXPECT_EQ(height, 0.0);

  // Reset to -1 so the null-layout call must zero the outputs itself, not leave them from the call
  // above.
  width = height = -1.0;
  EXPECT_FALSE(LayoutUtils::QueryBoundingSize(OdDbLayoutPtr(), width, height));
  EXPECT_EQ(width, 0.0);
  EXPECT_EQ(height, 0.0);
}

TEST(QueryBoundingSize, ViewportFramesCountAsContent) {
  TestDrawing drawing;
  // The frame centred at (100, 50) measures exactly 80 by 60. QueryBoundingSize counts viewports
  // as content even though HasPaperLayoutDrawableEntities ignores them.
  TestDrawing::addViewport(drawing.blockRecordOf(L"Layout1"), OdGePoint3d(100, 50, 0), 80, 60);
  double width = 0.0;
  double height = 0.0;
  EXPECT_TRUE(LayoutUtils::QueryBoundingSize(drawing.layout(L"Layout1"), width, height));
  EXPECT_DOUBLE_EQ(width, 80);
  EXPECT_DOUBLE_EQ(height, 60);
}

// --- CreateBlankTempLayout ------------------------------------------------------------------

TEST(CreateBlankTempLayout, ClonesTheTemplateEmptiedAndPlottedAtFit) {
  LayoutScopeDrawing drawing;
  const OdString name =
      LayoutUtils::CreateBlankTempLayout(drawing.db(), L"ViewportOnly", 297.0, 210.0);
  ASSERT_FALSE(name.isEmpty());
  blankLayoutNumber(name);

  OdDbLayoutPtr blank = drawing.layout(name);
  ASSERT_FALSE(blank.isNull());
  EXPECT_EQ(entityCount(drawing.blockRecordOf(name)), 0u);
  EXPECT_EQ(entityCount(drawing.blockRecordOf(L"ViewportOnly")), 1u);  // the template keeps it
  // The device name is compared exactly, but the media name only case-insensitively through
  // iCompare.
  EXPECT_EQ(blank->getPlotCfgName(), OdString(L"none_device"));
  EXPECT_EQ(blank->getCanonicalMediaName().iCompare(L"none_user_media"), 0);
  EXPECT_EQ(blank->plotPaperUnits(), OdDbPlotSettings::kMillimeters);
  EXPECT_EQ(blank->plotType(), OdDbPlotSettings::kLayout);
  EXPECT_TRUE(blank->useStandardScale());
  EXPECT_EQ(blank->stdScaleType(), OdDbPlotSettings::kScaleToFit);
  EXPECT_EQ(blank->plotRotation(), OdDbPlotSettings::k0degrees);
  double x = -1.0;
  double y = -1.0;
  blank->getPlotOrigin(x, y);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, 0.0);
  double width = 0.0;
  double height = 0.0;
  blank->getPlotPaperSize(width, height);
  EXPECT_EQ(width, 297.0);
  EXPECT_EQ(height, 210.0);
  double left = -1.0, bottom = -1.0, right = -1.0, top = -1.0;
  blank->getPlotPaperMargins(left, bottom, right, top);
  EXPECT_EQ(left, 0.0);
  EXPECT_EQ(bottom, 0.0);
  EXPECT_EQ(right, 0.0);
  EXPECT_EQ(top, 0.0);
}

// The blank-layout counter outlives a drawing, so the second drawing continues at number + 1.
// Tests therefore read the current number from a first call and never assume a starting value.
TEST(CreateBlankTempLayout, NumbersContinueAcrossDrawings) {
  LayoutScopeDrawing first;
  const int number = blankLayoutNumber(
      LayoutUtils::CreateBlankTempLayout(first.db(), L"Empty", 210.0, 297.0));
  LayoutScopeDrawing second;
  EXPECT_EQ(LayoutUtils::CreateBlankTempLayout(second.db(), L"Empty", 210.0, 297.0),
            blankLayoutName(number + 1));
  EXPECT_EQ(LayoutUtils::CreateBlankTempLayout(second.db(), L"Empty", 210.0, 297.0),
            blankLayoutName(number + 2));
}

// Names already present are skipped: number + 1 and number + 2 exist, so the next blank is number
// + 3. The existing layout holding a line keeps its one entity instead of being replaced or
// emptied.
TEST(CreateBlankTempLayout, NeverTakesOverANameTheDrawingUses) {
  LayoutScopeDrawing drawing;
  const int number = blankLayoutNumber(
      LayoutUtils::CreateBlankTempLayout(drawing.db(), L"Empty", 210.0, 297.0));
  // The drawing already has the next two names, one of them with content.
  drawing.addPaperLayout(blankLayoutName(number + 1), 7);
  TestDrawing::addLine(drawing.blockRecordOf(blankLayoutName(number + 1)), OdGePoint3d(0, 0, 0),
                       OdGePoint3d(5, 5, 0));
  drawing.addPaperLayout(blankLayoutName(number + 2), 8);

  EXPECT_EQ(LayoutUtils::CreateBlankTempLayout(drawing.db(), L"Empty", 210.0, 297.0),
            blankLayoutName(number + 3));
  EXPECT_EQ(entityCount(drawing.blockRecordOf(blankLayoutName(number + 1))), 1u);
}

// An unknown template name falls back to cloning the current layout, set to Content2 just before,
// and the clone is still emptied.
TEST(CreateBlankTempLayout, AMissingTemplateClonesTheActiveLayout) {
  LayoutScopeDrawing drawing;
  ASSERT_EQ(drawing.layoutManager()->setCurrentLayout(drawing.db().get(), L"Content2"), eOk);
  const OdString name =
      LayoutUtils::CreateBlankTempLayout(drawing.db(), L"No such layout", 100.0, 100.0);
  ASSERT_FALSE(name.isEmpty());
  EXPECT_FALSE(drawing.layoutId(name).isNull());
  EXPECT_EQ(entityCount(drawing.blockRecordOf(name)), 0u);
}

TEST(CreateBlankTempLayout, NoDatabaseGivesNoName) {
  EXPECT_TRUE(LayoutUtils::CreateBlankTempLayout(OdDbDatabasePtr(), L"Layout1", 1, 1).isEmpty());
}

// --- HasPaperLayoutDrawableEntities ---------------------------------------------------------

TEST(HasPaperLayoutDrawableEntities, OnlyObjectsOtherThanViewportsCount) {
  LayoutScopeDrawing drawing;
  struct Case {
    const char* name;
    OdStringArray layouts;
    bool expected;
  };
  // Per these cases, unknown names and empty layouts are ignored rather than treated as errors. A
  // viewport alone does not count, and a single listed layout holding a line makes the whole list
  // true.
  const std::vector<Case> cases = {
      {"empty list", {}, false},
      {"unknown names", {OdString(L"Nope"), OdString(L"Neither")}, false},
      {"empty layout", {OdString(L"Empty")}, false},
      {"only a viewport", {OdString(L"ViewportOnly"), OdString(L"Empty")}, false},
      {"a line", {OdString(L"Empty"), OdString(L"Content2")}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LayoutUtils::HasPaperLayoutDrawableEntities(drawing.db(), c.layouts), c.expected);
  }
  EXPECT_FALSE(LayoutUtils::HasPaperLayoutDrawableEntities(OdDbDatabasePtr(),
                                                           OdStringArray{OdString(L"Content2")}));
}

// --- model and active layout names ----------------------------------------------------------

TEST(LayoutNames, ModelAndActiveLayout) {
  LayoutScopeDrawing drawing;
  // The model layout name stays "Model" whichever layout is current, while the active name follows
  // setCurrentLayout.
  EXPECT_EQ(LayoutUtils::GetModelLayoutName(drawing.db()), OdString(L"Model"));
  EXPECT_EQ(LayoutUtils::GetActiveLayoutName(drawing.db()), OdString(L"Model"));
  ASSERT_EQ(drawing.layoutManager()->setCurrentLayout(drawing.db().get(), L"Empty"), eOk);
  EXPECT_EQ(LayoutUtils::GetActiveLayoutName(drawing.db()), OdString(L"Empty"));
  EXPECT_EQ(LayoutUtils::GetModelLayoutName(drawing.db()), OdString(L"Model"));
  EXPECT_TRUE(LayoutUtils::GetModelLayoutName(OdDbDatabasePtr()).isEmpty());
  EXPECT_TRUE(LayoutUtils::GetActiveLayoutName(OdDbDatabasePtr()).isEmpty());
}

}  // namespace

// The export's work budget at its edges: visits and content bytes, hatch pattern lines of all
// families together, array cells, and huge or non-finite hatch geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "db_block_reference.h"
#include "db_block_table.h"
#include "db_hatch.h"
#include "drawing_builder.h"
#include "render/color_mapper.h"
#include "render/draw_style.h"
#include "render/entity_renderer.h"
#include "render/hatch_renderer.h"
#include "render/work_budget.h"
#include "writer/byte_sink.h"
#include "writer/content_stream.h"

namespace {

using namespace pdf_export;

// Taking exactly the limit of 10 visits leaves the budget unspent; one more visit spends it, and
// from then on every request fails, even one of zero.
TEST(WorkBudget, VisitsAndContentBytesRunOutExactlyAtTheirLimits) {
  WorkBudget visits(10, 1000);
  EXPECT_TRUE(visits.take(10));
  EXPECT_FALSE(visits.isSpent());
  EXPECT_FALSE(visits.take(1));
  EXPECT_TRUE(visits.isSpent());
  EXPECT_FALSE(visits.take(0)) << "a spent budget stays spent";

  // A request beyond the limit fails whole and still marks the budget spent.
  WorkBudget tooMany(10, 1000);
  EXPECT_FALSE(tooMany.take(11)) << "a request beyond the limit takes nothing";
  EXPECT_TRUE(tooMany.isSpent());

  WorkBudget bytes(10, 1000);
  // With 600 bytes already on a closed page, 399 more stay under the 1000-byte limit while 400
  // reach it; spent(0) is still true afterwards, so a tripped byte limit stays tripped.
  bytes.closePage(600);
  EXPECT_FALSE(bytes.spent(399));
  EXPECT_TRUE(bytes.spent(400));
  EXPECT_TRUE(bytes.spent(0));

  // The limits come from the largest 64-bit size, so taking max - 1 from the copy succeeds only if
  // the derived limit saturated rather than wrapping to a small number.
  const WorkBudget huge = WorkBudget::forDrawing(std::numeric_limits<std::uint64_t>::max(), 1);
  WorkBudget copy = huge;
  EXPECT_TRUE(copy.take(std::numeric_limits<std::uint64_t>::max() - 1)) << "sizes saturate instead of wrapping";
}

// A square hatch boundary of the given side with horizontal pattern families, spacing 1 (each
// crosses side + 1 lines).
OdDbHatchPtr gridHatch(double low, double side, int families) {
  // Builds a user-defined pattern with one external loop of four corners; the empty bulge array
  // gives it straight edges.
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  hatch->setPattern(OdDbHatch::kUserDefined, L"_USER");
  OdArray<OdGePoint2d> corners;
  corners.append(OdGePoint2d(low, low));
  corners.append(OdGePoint2d(low + side, low));
  corners.append(OdGePoint2d(low + side, low + side));
  corners.append(OdGePoint2d(low, low + side));
  hatch->appendLoop(OdDbHatchLoop::kExternal, corners, OdArray<double>());
  OdHatchPattern pattern;
  // The families are identical, horizontal and spaced 1, so the line total is families times (side
  // + 1): side 10 with 2000 families gives 22000.
  for (int f = 0; f < families; ++f) {
    OdHatchPatternLine line;
    line.patternOffset = OdGeVector2d(0.0, 1.0);
    pattern.append(line);
  }
  hatch->setPatternLines(pattern);
  return hatch;
}

// Each member is built from the one above it, so the declaration order is also the construction
// order these references need.
struct CanvasOnMemory {
  pdf_writer::RawSink sink;
  pdf_writer::ContentStream stream{sink};
  PageCanvas canvas{stream};
  ColorMapper colors{nullptr, 0xFFFFFFu, TD_PDF_2D_EXPORT::PDFExport2DParams::kNoPolicy};
};

// Draws with an identity transform and colour index 7, then flushes so buffered segments are
// counted.
std::size_t segmentsDrawn(const OdDbHatch& hatch, WorkBudget& budget) {
  CanvasOnMemory page;
  HatchRenderer(page.canvas, page.colors, budget)
      .draw(hatch, OdGeMatrix3d(), DrawColor::fromIndex(7), StrokeStyle(), 1.0);
  page.canvas.flush();
  return page.canvas.segmentsWritten();
}

TEST(WorkBudget, HatchLinesAreCountedOverAllFamiliesAndTakenFromTheBudget) {
  pdf_test::RunTime runTime;
  // Two families each crossing fullSide + 1 = kMaximumPatternLines / 2 lines together meet the cap
  // exactly.
  const double fullSide = kMaximumPatternLines / 2 - 1;
  const struct {
    const char* what;
    double low, side;
    int families;
    std::uint64_t visits;
    bool drawn;
  } cases[] = {
      {"every line the cap allows", 0, fullSide, 2, kMaximumPatternLines, true},
      {"one line past the cap", 0, fullSide + 1, 2, 1u << 30, false},
      {"the cap passed by many small families", 0, 10, 2000, 1u << 30, false},
      {"a budget one line short", 0, fullSide, 2, kMaximumPatternLines - 1, false},
      {"a boundary from -1e30", -1e30, 1e30, 1, 1u << 30, false},
      {"a boundary far beyond any integer", 1e300, 1.0, 2, 1u << 30, false},
  };
  // A hatch that is not drawn may still leave its four outline edges, hence at most 4 segments.
  for (const auto& c : cases) {
    WorkBudget budget(c.visits, 1u << 30);
    const std::size_t segments = segmentsDrawn(*gridHatch(c.low, c.side, c.families), budget);
    if (c.drawn) {
      EXPECT_GE(segments, static_cast<std::size_t>(kMaximumPatternLines)) << c.what;
    } else {
      EXPECT_LE(segments, 4u) << c.what << ": outlined";
    }
  }
}

// The block holds one unit line, so each cell written adds one segment.
TEST(WorkBudget, ArrayCellsAreVisitsAndTheArrayStopsWhenTheyRunOut) {
  pdf_test::RunTime runTime;
  pdf_test::Drawing drawing;
  OdDbBlockTablePtr blocks = drawing.database()->getBlockTableId().safeOpenObject();
  OdDbBlockTableRecordPtr cell = OdDbBlockTableRecord::createObject();
  cell->setName(L"CELL");
  const OdDbObjectId cellId = blocks->add(cell.get());
  drawing.addLine(cellId, OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), 7);
  OdDbMInsertBlockPtr array = OdDbMInsertBlock::createObject();
  array->setDatabaseDefaults(drawing.database());
  array->setBlockTableRecord(cellId);
  array->setRows(30);
  array->setColumns(40);
  array->setRowSpacing(2);
  array->setColumnSpacing(2);
  OdDbBlockTableRecordPtr model = drawing.modelSpace().safeOpenObject();
  model->appendOdDbEntity(array.get());

  // The array itself, then per cell the cell and its line.
  const std::uint64_t everything = 1 + 2 * 30 * 40;
  // Three budgets: exactly enough for everything, one visit short, and far too few.
  for (const std::uint64_t visits : {everything, everything - 1, std::uint64_t{100}}) {
    CanvasOnMemory page;
    DrawStyleResolver styles(drawing.database(), 25);
    WorkBudget budget(visits, 1u << 30);
    EntityRenderer renderer(page.canvas, page.colors, styles, nullptr, RenderOptions(), budget);
    renderer.drawBlock(drawing.modelSpace(), OdGeMatrix3d(), Inherited());
    page.canvas.flush();
    // A cell's line is drawn only when both the cell's and the line's visits are taken: with 100
    // visits, (100 - 1) / 2 = 49 lines; with everything, 2400 / 2 = 1200.
    EXPECT_EQ(page.canvas.segmentsWritten(), (std::min(visits, everything) - 1) / 2) << visits;
    EXPECT_EQ(budget.isSpent(), visits < everything) << visits;
  }
}

TEST(WorkBudget, ContentBytesStopThePageAtTheLimit) {
  pdf_test::RunTime runTime;
  pdf_test::Drawing drawing;
  for (int i = 0; i < 1000; ++i) drawing.addLine(drawing.modelSpace(), OdGePoint3d(i, 0, 0), OdGePoint3d(i, 1, 0), 7);
  CanvasOnMemory page;
  DrawStyleResolver styles(drawing.database(), 25);
  // The visit limit of 2^30 far exceeds the 1000 lines, so only the 2000-byte limit can spend this
  // budget.
  WorkBudget budget(1u << 30, 2000);
  EntityRenderer renderer(page.canvas, page.colors, styles, nullptr, RenderOptions(), budget);
  renderer.drawBlock(drawing.modelSpace(), OdGeMatrix3d(), Inherited());
  page.canvas.flush();
  EXPECT_TRUE(budget.isSpent());
  EXPECT_LT(page.canvas.segmentsWritten(), 1000u);
  EXPECT_LT(page.stream.bytesWritten(), 2000u + 4096u) << "at most a block of the stream past the limit";
}

}  // namespace

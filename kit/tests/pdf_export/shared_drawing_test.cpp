// Real drawings from ../shared/dxf/samples: the entity under test kept alone in model space with
// a probe frame around it, exported and probed on the page. Skipped when the samples are missing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "db_block_reference.h"
#include "db_block_table.h"
#include "db_database.h"
#include "db_dimension.h"
#include "db_hatch.h"
#include "db_polyline.h"
#include "drawing_builder.h"
#include "fixture_probe.h"

namespace {

const std::string kSamples = SHEETCAST_SHARED_SAMPLES;

#define REQUIRE_SAMPLE(name)                                                                    \
  if (!std::filesystem::exists(kSamples + "/" + (name)))                                        \
  GTEST_SKIP() << kSamples << "/" << (name) << " is missing (the shared samples are not here)"

// Erases the model-space entities `keep` refuses and adds a closed frame (0, 0)-(width, height).
pdf_test::DrawingEdit isolate(std::function<bool(const OdDbEntity&)> keep, double width, double height) {
  return [keep, width, height](OdDbDatabase& database) {
    OdDbBlockTableRecordPtr model = database.getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
      OdDbEntityPtr entity = it->entity();
      if (!keep(*entity)) entity->erase();
    }
    OdDbPolylinePtr frame = OdDbPolyline::createObject();
    const OdGePoint2d corners[4] = {{0, 0}, {width, 0}, {width, height}, {0, height}};
    for (unsigned i = 0; i < 4; ++i) frame->addVertexAt(i, corners[i]);
    frame->setClosed(true);
    model->appendOdDbEntity(frame.get());
  };
}

bool hasEllipticEdge(const OdDbEntity& entity) {
  if (!entity.isKindOf(OdDbHatch::desc())) return false;
  const auto& hatch = static_cast<const OdDbHatch&>(entity);
  for (int i = 0; i < hatch.numLoops(); ++i) {
    for (const OdDbHatchEdge& edge : hatch.loopAt(i).edges) {
      if (edge.type == OdDbHatchEdge::kEllArc) return true;
    }
  }
  return false;
}

TEST(SharedDrawings, HatchWithAnEllipticEdgeThroughZeroBulgesOutOfItsTopEdge) {
  REQUIRE_SAMPLE("bcad_hatches_2.dxf");
  pdf_test::RunTime runTime;
  // The boundary: a rectangle (15.9, 17.9)-(70.8, 38.8) whose top edge bulges up to y 44
  // between x 47.2 and 66.4 along an elliptic arc, whose bottom edge is a spline.
  const pdf_test::FixturePage page(kSamples + "/bcad_hatches_2.dxf", 80, 50, 100, isolate(hasEllipticEdge, 80, 50));
  ASSERT_TRUE(page.ok()) << page.error();
  EXPECT_GT(page.inkAround(40, 28), 0) << "the body";
  EXPECT_GT(page.inkAround(58, 41.5), 0) << "the elliptic bulge";
  EXPECT_GT(page.inkAround(45, 37.5), 0) << "the body under the bulge's left foot";
  EXPECT_EQ(page.inkAround(40, 42), 0) << "above the straight top edge";
  EXPECT_EQ(page.inkAround(68, 42), 0) << "right of the bulge";
}

TEST(SharedDrawings, DimensionTextTurnedInItsBlockRunsAlongTheDimensionLine) {
  REQUIRE_SAMPLE("librecad_dim_sample.dxf");
  pdf_test::RunTime runTime;
  // The vertical dimension whose block text "30,08" (2.5 high) is turned 90 degrees about
  // (74.3, 58.5), left of its dimension line at x 76.2.
  auto isVerticalDimension = [](const OdDbEntity& entity) {
    if (!entity.isKindOf(OdDbDimension::desc())) return false;
    const OdGePoint3d& point = static_cast<const OdDbDimension&>(entity).textPosition();
    return std::fabs(point.x - 74.3) < 0.5 && std::fabs(point.y - 58.5) < 0.5;
  };
  const pdf_test::FixturePage page(kSamples + "/librecad_dim_sample.dxf", 100, 100, 150,
                                   isolate(isVerticalDimension, 100, 100));
  ASSERT_TRUE(page.ok()) << page.error();
  pdf_test::DrawingBox text;
  ASSERT_TRUE(page.inkExtent({70, 50, 75.6, 67}, text));
  EXPECT_LT(text.width(), 3.5);
  EXPECT_GT(text.height(), 5.0);
  EXPECT_NEAR((text.minY + text.maxY) / 2.0, 58.5, 1.0);
}

TEST(SharedDrawings, ConcaveClipShowsOnlyWhatLiesInsideItsBoundary) {
  REQUIRE_SAMPLE("bcad_xclip.dxf");
  pdf_test::RunTime runTime;
  // The reference at (35.5, 6.56) of a 7 x 7 square with a circle and a centred cross, clipped
  // by a "C" open to the left: bands along the top, bottom and right, the notch 2.15 < y < 5.31
  // (block coordinates) left of x 5.42 taken away.
  auto isConcaveClipped = [](const OdDbEntity& entity) {
    if (!entity.isKindOf(OdDbBlockReference::desc())) return false;
    const OdGePoint3d& point = static_cast<const OdDbBlockReference&>(entity).position();
    return std::fabs(point.x - 35.503) < 0.01 && std::fabs(point.y - 6.562) < 0.01;
  };
  const pdf_test::FixturePage page(kSamples + "/bcad_xclip.dxf", 50, 20, 150, isolate(isConcaveClipped, 50, 20));
  ASSERT_TRUE(page.ok()) << page.error();
  EXPECT_GT(page.inkAround(39.0, 12.56), 0) << "the cross's upright in the top band";
  EXPECT_GT(page.inkAround(39.0, 7.56), 0) << "the cross's upright in the bottom band";
  EXPECT_GT(page.inkAround(41.5, 10.06), 0) << "the cross's bar in the right band";
  EXPECT_EQ(page.inkAround(39.0, 10.06), 0) << "the cross's centre in the notch";
  EXPECT_EQ(page.inkAround(36.5, 10.06), 0) << "the cross's bar in the notch";
}

}  // namespace

// Entity types drawn through simpler parts (leaders, multileaders, tables, construction lines,
// multilines, meshes, proxy graphics): each fixture shows ink where the entity is and none where it
// is not; the shared drawings that hold them draw them.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>

#include "db_construction_lines.h"
#include "db_dimension.h"
#include "db_leader.h"
#include "db_meshes.h"
#include "db_mline.h"
#include "db_mleader.h"
#include "db_table.h"
#include "drawing_builder.h"
#include "entity_type_ink.h"
#include "fixture_probe.h"

namespace {

// The fixture's first page, probed through its red frame (0,0)-(100,50).
pdf_test::FixturePage framedFixture(const std::string& name) {
  return pdf_test::FixturePage(std::string(SHEETCAST_READER_FIXTURES) + "/" + name + ".dxf", 100, 50, 100,
                               pdf_test::DrawingEdit(), pdf_test::ProbeFrame::kRedOutline);
}

// A point at distance along from `from` towards `to`, moved across the way by side.
struct Probe {
  double x, y;
};
Probe along(double fromX, double fromY, double toX, double toY, double distance, double side) {
  const double length = std::hypot(toX - fromX, toY - fromY);
  const double ux = (toX - fromX) / length, uy = (toY - fromY) / length;
  return {fromX + ux * distance - uy * side, fromY + uy * distance + ux * side};
}

TEST(EntityTypes, LeadersDrawTheirLinesAndStyleArrowheads) {
  pdf_test::RunTime runTime;
  const pdf_test::FixturePage page = framedFixture("leaders");
  ASSERT_TRUE(page.ok()) << page.error();
  // Lines of all three leaders.
  EXPECT_TRUE(page.inkedNear(17.5, 20.0));
  EXPECT_TRUE(page.inkedNear(32.5, 30.0));
  EXPECT_TRUE(page.inkedNear(77.5, 30.0));
  EXPECT_TRUE(page.inkedNear(25.0, 45.0));
  // Closed filled arrow (size 2.5 from the style): filled beside the line near the tip, narrower
  // than the dot arrow of size 4 of the second leader.
  const Probe filled = along(10, 10, 25, 30, 2.0, 0.2);
  EXPECT_TRUE(page.inkedNear(filled.x, filled.y, 0));
  const Probe outsideFilled = along(10, 10, 25, 30, 0.3, 1.2);
  EXPECT_TRUE(page.whiteAround(outsideFilled.x, outsideFilled.y, 1));
  const Probe dot = along(55, 10, 70, 30, 0.3, 1.2);
  EXPECT_TRUE(page.inkedNear(dot.x, dot.y, 1));
  // No arrowhead on the third leader; nothing far from the lines.
  const Probe bare = along(10, 45, 40, 45, 1.0, 0.3);
  EXPECT_TRUE(page.whiteAround(bare.x, bare.y, 1));
  EXPECT_TRUE(page.whiteAround(50.0, 20.0, 4));
}

TEST(EntityTypes, MultileadersDrawLinesArrowheadsLandingsAndContent) {
  pdf_test::RunTime runTime;
  const pdf_test::FixturePage page = framedFixture("multileaders");
  ASSERT_TRUE(page.ok()) << page.error();
  // Text content: leader line from (10, 10) to the connection point (20, 28.5), closed filled
  // arrowhead of size 4, landing to (28, 28.5), "NOTE" right of it.
  EXPECT_TRUE(page.inkedNear(15.0, 19.25));
  const Probe arrow = along(10, 10, 20, 28.5, 3.0, 0.3);
  EXPECT_TRUE(page.inkedNear(arrow.x, arrow.y, 0));
  EXPECT_TRUE(page.inkedNear(24.0, 28.5));
  EXPECT_TRUE(page.inkedNear(33.0, 28.5, static_cast<int>(page.scale() * 1.5)));
  // Block content: the circle of radius 3 about (80, 30) and its leader from (60, 10).
  EXPECT_TRUE(page.inkedNear(80.0, 33.0));
  EXPECT_TRUE(page.inkedNear(80.0, 27.0));
  EXPECT_TRUE(page.whiteAround(80.0, 30.0, 4));
  EXPECT_TRUE(page.whiteAround(45.0, 10.0, 4));
}

TEST(EntityTypes, RaysAndXlinesRunAcrossThePage) {
  pdf_test::RunTime runTime;
  const pdf_test::FixturePage page = framedFixture("construction_lines");
  ASSERT_TRUE(page.ok()) << page.error();
  // The ray from (70, 25) upwards, beyond the frame too, and nothing behind its base.
  EXPECT_TRUE(page.inkedNear(70.0, 40.0));
  EXPECT_TRUE(page.inkedNear(70.0, 55.0));
  EXPECT_TRUE(page.whiteAround(70.0, 20.0, 2));
  // The xline through (30, 25), both ways beyond the frame.
  EXPECT_TRUE(page.inkedNear(30.0, 55.0));
  EXPECT_TRUE(page.inkedNear(30.0, 10.0));
  EXPECT_TRUE(page.inkedNear(30.0, -5.0));
  EXPECT_TRUE(page.whiteAround(50.0, 25.0, 4));
}

TEST(EntityTypes, MeshesDrawTheirEdges) {
  pdf_test::RunTime runTime;
  const pdf_test::FixturePage page = framedFixture("meshes");
  ASSERT_TRUE(page.ok()) << page.error();
  // Polyface: edges of the square and of the triangle, nothing inside them.
  EXPECT_TRUE(page.inkedNear(17.5, 10.0));
  EXPECT_TRUE(page.inkedNear(25.0, 17.5));
  EXPECT_TRUE(page.inkedNear(37.5, 17.5));
  EXPECT_TRUE(page.whiteAround(17.5, 17.5, 4));
  // Polygon mesh: its inner grid lines and its outer ones.
  EXPECT_TRUE(page.inkedNear(70.0, 17.5));
  EXPECT_TRUE(page.inkedNear(77.5, 25.0));
  EXPECT_TRUE(page.inkedNear(85.0, 32.5));
  EXPECT_TRUE(page.whiteAround(62.5, 17.5, 4));
  // MESH: the square's top edge and the triangle's slanted edge.
  EXPECT_TRUE(page.inkedNear(17.5, 45.0));
  EXPECT_TRUE(page.inkedNear(32.5, 37.5));
  EXPECT_TRUE(page.whiteAround(17.5, 37.5, 4));
}

TEST(EntityTypes, TablesDrawTheirAnonymousBlock) {
  pdf_test::RunTime runTime;
  const pdf_test::FixturePage page = framedFixture("table");
  ASSERT_TRUE(page.ok()) << page.error();
  // Grid lines of the block at the table's position (30, 40).
  EXPECT_TRUE(page.inkedNear(40.0, 40.0));
  EXPECT_TRUE(page.inkedNear(60.0, 20.0));
  EXPECT_TRUE(page.inkedNear(50.0, 25.0));
  EXPECT_TRUE(page.whiteAround(15.0, 15.0, 4));
  EXPECT_TRUE(page.whiteAround(80.0, 10.0, 4));
}

TEST(EntityTypes, ArcDimensionsDrawTheirBlock) {
  pdf_test::RunTime runTime;
  const pdf_test::FixturePage page = framedFixture("arc_dimension");
  ASSERT_TRUE(page.ok()) << page.error();
  // The dimension arc (radius 20 about (50, 10)) at its top and at 45 degrees.
  EXPECT_TRUE(page.inkedNear(50.0, 30.0));
  EXPECT_TRUE(page.inkedNear(50.0 + 20.0 * std::sqrt(0.5), 10.0 + 20.0 * std::sqrt(0.5)));
  EXPECT_TRUE(page.whiteAround(50.0, 20.0 - 4.0, 2));
}

TEST(EntityTypes, MultilinesDrawTheirStyleElementsCapsJointsAndFill) {
  pdf_test::RunTime runTime;
  const pdf_test::FixturePage page = framedFixture("mlines");
  ASSERT_TRUE(page.ok()) << page.error();
  // THREE: its three elements along the first segment, nothing between them.
  EXPECT_TRUE(page.inkedNear(25.0, 13.0));
  EXPECT_TRUE(page.inkedNear(25.0, 10.0));
  EXPECT_TRUE(page.inkedNear(25.0, 7.0));
  EXPECT_TRUE(page.whiteAround(25.0, 11.5, 1));
  // Start cap line across (10, 7)-(10, 13); the joint at (40, 10) from (37, 13) to (43, 7).
  EXPECT_TRUE(page.inkedNear(10.0, 11.5, 0));
  EXPECT_TRUE(page.inkedNear(41.5, 8.5, 0));
  // End cap: a half circle over (37, 35)-(43, 35) reaching (40, 38); no line across the end.
  EXPECT_TRUE(page.inkedNear(40.0, 38.0));
  EXPECT_TRUE(page.whiteAround(38.5, 35.0, 0));
  // FILLED, top-justified at scale 2: filled between y 12 and 20, nothing below.
  EXPECT_TRUE(page.inkedNear(75.0, 16.0, 0));
  EXPECT_TRUE(page.inkedNear(65.0, 13.0, 0));
  EXPECT_TRUE(page.whiteAround(75.0, 9.0, 2));
}

TEST(EntityTypes, ProxyEntitiesDrawTheirGraphics) {
  pdf_test::RunTime runTime;
  const pdf_test::FixturePage page = framedFixture("proxy_graphics");
  ASSERT_TRUE(page.ok()) << page.error();
  // The polyline, the circle about (70, 25) and its empty inside, the arc moved by the model
  // transform to (60, 40)-(70, 45)-(80, 40), the text "PX" and the filled triangle.
  EXPECT_TRUE(page.inkedNear(25.0, 10.0));
  EXPECT_TRUE(page.inkedNear(40.0, 25.0));
  EXPECT_TRUE(page.inkedNear(80.0, 25.0));
  EXPECT_TRUE(page.whiteAround(70.0, 25.0, 4));
  EXPECT_TRUE(page.inkedNear(70.0, 45.0));
  EXPECT_TRUE(page.whiteAround(20.0, 45.0, 3));
  EXPECT_TRUE(page.inkedNear(17.0, 32.0, static_cast<int>(page.scale() * 1.5)));
  EXPECT_TRUE(page.inkedNear(90.0, 7.0, 0));
  EXPECT_TRUE(page.whiteAround(25.0, 22.0, 4));
}

struct SharedCase {
  const char* file;
  OdRxClass* (*type)();
  const char* typeName;
};

class SharedDrawingTypes : public ::testing::TestWithParam<SharedCase> {};

// Leaders and the other composite types change the page of the shared drawings that hold them.
TEST_P(SharedDrawingTypes, EntitiesOfTheTypeInkThePage) {
  const SharedCase& example = GetParam();
  const std::string path = pdf_test::sharedDrawing(example.file);
  if (path.empty()) GTEST_SKIP() << "shared drawing " << example.file << " missing (../shared/dxf/samples)";
  pdf_test::RunTime runTime;
  const OdRxClass* type = example.type();
  const long long changed = pdf_test::inkOf(path, 1, [&](const OdDbEntity& entity) { return entity.isKindOf(type); });
  EXPECT_GT(changed, 10) << example.typeName;
}

INSTANTIATE_TEST_SUITE_P(Samples, SharedDrawingTypes,
                         ::testing::Values(SharedCase{"acad2000_TS1.dxf", &OdDbLeader::desc, "LEADER"},
                                           SharedCase{"acad2000_TS1.dxf", &OdDbTable::desc, "ACAD_TABLE"},
                                           SharedCase{"bcad_uncommon.dxf", &OdDbMLeader::desc, "MULTILEADER"},
                                           SharedCase{"acad2000_TS1.dxf", &OdDbRay::desc, "RAY"},
                                           SharedCase{"bcad_uncommon.dxf", &OdDbPolyFaceMesh::desc, "POLYFACE"},
                                           SharedCase{"bcad_uncommon.dxf", &OdDbSubDMesh::desc, "MESH"},
                                           SharedCase{"bcad_uncommon.dxf", &OdDbXline::desc, "XLINE"},
                                           SharedCase{"acad_table_blkref.dxf", &OdDbTable::desc, "ACAD_TABLE"},
                                           SharedCase{"bcad_uncommon.dxf", &OdDbArcDimension::desc, "ARC_DIMENSION"},
                                           SharedCase{"floorplan_2004.dxf", &OdDbLeader::desc, "LEADER"},
                                           SharedCase{"acad2000_TS1.dxf", &OdDbMline::desc, "MLINE"}),
                         [](const ::testing::TestParamInfo<SharedCase>& info) {
                           std::string name = std::string(info.param.file) + "_" + info.param.typeName;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace

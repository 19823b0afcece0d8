// Extents: references under rotation, mirroring, base points and nesting; curves by their true
// extremes; empty records; paper records with viewports; block cycles.
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "database_fixture.h"

namespace {
// Pi to double precision, used to turn degrees into radians.
constexpr double kPi = 3.14159265358979323846;

// Only x and y are compared; expectBox never checks z.
struct Box {
  double xmin, ymin, xmax, ymax;
};

void expectBox(const OdGeExtents3d& extents, const Box& box, double tolerance = 1e-9) {
  EXPECT_NEAR(extents.minPoint().x, box.xmin, tolerance);
  EXPECT_NEAR(extents.minPoint().y, box.ymin, tolerance);
  EXPECT_NEAR(extents.maxPoint().x, box.xmax, tolerance);
  EXPECT_NEAR(extents.maxPoint().y, box.ymax, tolerance);
}

OdDbPolylinePtr rectangle(double width, double height) {
  OdDbPolylinePtr outline = OdDbPolyline::createObject();
  outline->addVertexAt(0, OdGePoint2d(0, 0));
  outline->addVertexAt(1, OdGePoint2d(width, 0));
  outline->addVertexAt(2, OdGePoint2d(width, height));
  outline->addVertexAt(3, OdGePoint2d(0, height));
  outline->setClosed(true);
  return outline;
}
}  // namespace

class ExtentsTest : public DatabaseTest {
 protected:
  // Each test starts with block "Rect" holding a closed 10 by 4 rectangle with corners (0,0) and
  // (10,4).
  void SetUp() override {
    DatabaseTest::SetUp();
    block = addBlock(L"Rect");
    block->appendOdDbEntity(rectangle(10, 4).get());
  }

  OdGeExtents3d extentsOf(const OdDbEntityPtr& entity) {
    // The entity is appended to model space before it is measured, so its block record can be
    // found through the database.
    modelSpace()->appendOdDbEntity(entity.get());
    OdGeExtents3d extents;
    EXPECT_EQ(entity->getGeomExtents(extents), eOk);
    return extents;
  }

  OdDbBlockTableRecordPtr block;
};

struct ReferenceCase {
  const char* name;
  OdGePoint3d position;
  double rotationDegrees;
  OdGeScale3d scale;
  OdGePoint3d blockOrigin;
  Box expected;
};

TEST_F(ExtentsTest, ReferencesAreTightUnderEveryPlacement) {
  const double c30 = std::cos(kPi / 6);
  // Worked case "30 degrees": corner (10,0) goes to (10c, 5), (10,4) to (10c-2, 5+4c) and (0,4) to
  // (-2, 4c), with c = cos 30, so x runs from -2 to 10c and y from 0 to 5+4c. In "scaled and
  // turned" the rectangle is scaled to 20 by 8, turned to x -8..0 and y 0..20, then moved by
  // (1,1).
  const ReferenceCase cases[] = {
      {"plain", {100, 50, 0}, 0, OdGeScale3d(), {0, 0, 0}, {100, 50, 110, 54}},
      {"quarter turn", {0, 0, 0}, 90, OdGeScale3d(), {0, 0, 0}, {-4, 0, 0, 10}},
      {"30 degrees", {0, 0, 0}, 30, OdGeScale3d(), {0, 0, 0}, {-2, 0, 10 * c30, 5 + 4 * c30}},
      {"mirrored in x", {0, 0, 0}, 0, OdGeScale3d(-1, 1, 1), {0, 0, 0}, {-10, 0, 0, 4}},
      {"mirrored and turned", {0, 0, 0}, 90, OdGeScale3d(1, -1, 1), {0, 0, 0}, {0, 0, 4, 10}},
      {"base point", {0, 0, 0}, 0, OdGeScale3d(), {5, 2, 0}, {-5, -2, 5, 2}},
      {"scaled and turned", {1, 1, 0}, 90, OdGeScale3d(2, 2, 1), {0, 0, 0}, {-7, 1, 1, 21}},
  };
  for (const ReferenceCase& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    // The same block is reused, so its origin is set in each case before the reference is built.
    block->setOrigin(testCase.blockOrigin);
    OdGeExtents3d extents =
        extentsOf(reference(block, testCase.position, testCase.rotationDegrees * kPi / 180, testCase.scale));
    expectBox(extents, testCase.expected);
  }
}

TEST_F(ExtentsTest, NestedReferencesCompose) {
  OdDbBlockTableRecordPtr outer = addBlock(L"Outer");
  outer->appendOdDbEntity(reference(block, {0, 0, 0}, kPi / 2).get());
  // The inner reference turns the rectangle to x -4..0, y 0..10. The outer turn gives x -10..0, y
  // -4..0, and moving by (100,0) gives 90..100.
  expectBox(extentsOf(reference(outer, {100, 0, 0}, kPi / 2)), {90, -4, 100, 0});
}

TEST_F(ExtentsTest, SelfReferencingBlockStops) {
  OdDbBlockTableRecordPtr loop = addBlock(L"Loop");
  loop->appendOdDbEntity(line({0, 0, 0}, {3, 1, 0}).get());
  // The reference inside Loop points back at Loop. Measuring must stop that recursion and still
  // count the line, giving (10,10) to (13,11).
  loop->appendOdDbEntity(reference(loop, {0, 0, 0}).get());  // contains itself
  expectBox(extentsOf(reference(loop, {10, 10, 0})), {10, 10, 13, 11});
}

TEST_F(ExtentsTest, ArrayInsertCoversEveryCopy) {
  OdDbMInsertBlockPtr array = OdDbMInsertBlock::createObject();
  array->setBlockTableRecord(block->objectId());
  array->setRows(2);
  array->setColumns(3);
  array->setRowSpacing(10);
  array->setColumnSpacing(20);
  // Two rows 10 apart and three columns 20 apart: the last copy starts at (40,10) and ends at
  // (50,14).
  expectBox(extentsOf(array), {0, 0, 50, 14});
}

TEST_F(ExtentsTest, CurvesUseTheirTrueExtremes) {
  OdDbArcPtr quarter = OdDbArc::createObject();
  quarter->setRadius(1);
  quarter->setStartAngle(0);
  quarter->setEndAngle(kPi / 2);
  expectBox(extentsOf(quarter), {0, 0, 1, 1});

  OdDbArcPtr top = OdDbArc::createObject();
  top->setRadius(1);
  top->setStartAngle(kPi / 4);
  top->setEndAngle(3 * kPi / 4);
  expectBox(extentsOf(top), {-std::sqrt(0.5), std::sqrt(0.5), std::sqrt(0.5), 1});

  OdDbArcPtr wrapping = OdDbArc::createObject();  // from 270 to 90 degrees through 0
  wrapping->setRadius(2);
  wrapping->setStartAngle(3 * kPi / 2);
  wrapping->setEndAngle(kPi / 2);
  // Going counterclockwise from 270 through 0 to 90 degrees passes the rightmost point (2,0) but
  // not the leftmost one, so x runs from 0 to 2.
  expectBox(extentsOf(wrapping), {0, -2, 2, 2});

  OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
  // A major axis of 2 along x with ratio 0.5 gives a minor radius of 1.
  ellipse->set({0, 0, 0}, OdGeVector3d::kZAxis, {2, 0, 0}, 0.5);
  expectBox(extentsOf(ellipse), {-2, -1, 2, 1});

  OdDbPolylinePtr bulged = OdDbPolyline::createObject();  // half circle below the chord
  // Bulge 1 makes a half circle. Going counterclockwise from (0,0) to (2,0), it dips below the
  // chord to y = -1.
  bulged->addVertexAt(0, OdGePoint2d(0, 0), 1.0);
  bulged->addVertexAt(1, OdGePoint2d(2, 0));
  expectBox(extentsOf(bulged), {0, -1, 2, 0});
}

TEST_F(ExtentsTest, ArcsWithHugeAnglesMeasureTheWholeCircle) {
  // Each pair holds an angle far beyond one turn, and the expected box is the full unit circle.
  for (const auto& angles : {std::make_pair(1e20, kPi / 2), std::make_pair(-1e20, 0.0), std::make_pair(0.0, 1e18)}) {
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setRadius(1);
    arc->setStartAngle(angles.first);
    arc->setEndAngle(angles.second);
    expectBox(extentsOf(arc), {-1, -1, 1, 1});
  }
}

TEST_F(ExtentsTest, WidePolylinesMeasureTheirOutline) {
  OdDbPolylinePtr straight = OdDbPolyline::createObject();  // 2 wide at the start, 4 at the end
  straight->addVertexAt(0, OdGePoint2d(0, 0), 0.0, 2.0, 4.0);
  straight->addVertexAt(1, OdGePoint2d(10, 0));
  // Half of the larger end width, 2, sets the y range to -2..2, although the start is only 1 to
  // each side.
  expectBox(extentsOf(straight), {0, -2, 10, 2});

  OdDbPolylinePtr arc = OdDbPolyline::createObject();  // half circle of radius 1 below, 1 wide
  arc->addVertexAt(0, OdGePoint2d(0, 0), 1.0);
  arc->addVertexAt(1, OdGePoint2d(2, 0));
  arc->setConstantWidth(1.0);
  // The radius-1 half circle grows by half of the width, 0.5. x runs from -0.5 to 2.5 and y down
  // to -1.5, while the top stays at 0 because the ends are widened sideways.
  expectBox(extentsOf(arc), {-0.5, -1.5, 2.5, 0});
}

TEST_F(ExtentsTest, WideOldStylePolylinesMeasureTheirOutline) {
  // A vertex's own widths, or the polyline's defaults where it states none (as it is drawn).
  auto tapered = [] {  // 2 wide at the start, 4 at the end
    OdDb2dPolylinePtr polyline = OdDb2dPolyline::createObject();
    polyline->appendVertex({OdGePoint3d(0, 0, 0), 0.0, 2.0, 4.0});
    polyline->appendVertex({OdGePoint3d(10, 0, 0), 0.0, 0.0, 0.0});
    return polyline;
  };
  expectBox(extentsOf(tapered()), {0, -2, 10, 2});

  OdDb2dPolylinePtr arc = OdDb2dPolyline::createObject();  // half circle of radius 1 below, 1 wide
  arc->appendVertex({OdGePoint3d(0, 0, 0), 1.0, 0.0, 0.0});
  arc->appendVertex({OdGePoint3d(2, 0, 0), 0.0, 0.0, 0.0});
  arc->setDefaultStartWidth(1.0);
  arc->setDefaultEndWidth(1.0);
  expectBox(extentsOf(arc), {-0.5, -1.5, 2.5, 0});

  // Turned and moved with a reference: the widths are in the polyline's plane.
  OdDbBlockTableRecordPtr wide = addBlock(L"Wide");
  wide->appendOdDbEntity(tapered().get());
  // A quarter turn maps x 0..10, y -2..2 to x -2..2, y 0..10.
  expectBox(extentsOf(reference(wide, {0, 0, 0}, kPi / 2)), {-2, 0, 2, 10});
}

TEST_F(ExtentsTest, ArcInsideATurnedReference) {
  OdDbBlockTableRecordPtr arcs = addBlock(L"Arcs");
  OdDbArcPtr quarter = OdDbArc::createObject();
  quarter->setRadius(1);
  quarter->setEndAngle(kPi / 2);
  arcs->appendOdDbEntity(quarter.get());
  // A quarter turn maps the arc's ends (1,0) and (0,1) to (0,1) and (-1,0), giving x -1..0 and y
  // 0..1.
  expectBox(extentsOf(reference(arcs, {0, 0, 0}, kPi / 2)), {-1, 0, 0, 1});
}

TEST_F(ExtentsTest, TextApproximateBox) {
  OdDbTextPtr text = OdDbText::createObject();
  text->setTextString(L"ABC");
  text->setHeight(2);
  // The expected box is three characters of height 2, giving 6 by 2.
  expectBox(extentsOf(text), {0, 0, 6, 2});
  text->setRotation(kPi / 2);
  OdGeExtents3d turned;
  ASSERT_EQ(text->getGeomExtents(turned), eOk);
  // A quarter turn about the insertion point moves the 6 by 2 box to x -2..0 and y 0..6.
  expectBox(turned, {-2, 0, 0, 6});
}

TEST_F(ExtentsTest, EmptyRecordGivesNonZeroResultAndLeavesTheBox) {
  OdDbBlockTableRecordPtr empty = addBlock(L"Empty");
  OdGeExtents3d extents;
  // A failed measurement leaves the box in its initial inverted state: min at 1e20 and max at
  // -1e20.
  EXPECT_NE(empty->getGeomExtents(extents), eOk);
  EXPECT_FALSE(extents.isValidExtents());
  expectPoint(extents.minPoint(), 1e20, 1e20, 1e20);
  expectPoint(extents.maxPoint(), -1e20, -1e20, -1e20);
  // A record whose only entity is erased is empty too.
  const OdDbObjectId id = empty->appendOdDbEntity(line({0, 0, 0}, {1, 1, 0}).get());
  id.safeOpenObject(OdDb::kForWrite)->erase(true);
  EXPECT_EQ(empty->getGeomExtents(extents), eInvalidExtents);
  // So is a reference to it.
  OdDbBlockReferencePtr toEmpty = reference(empty, {0, 0, 0});
  modelSpace()->appendOdDbEntity(toEmpty.get());
  EXPECT_EQ(toEmpty->getGeomExtents(extents), eInvalidExtents);
}

TEST_F(ExtentsTest, PaperRecordMeasuresItsViewportFramesButNotTheOverallOne) {
  OdDbObjectId recordId;
  layoutManager()->createLayout(db.get(), L"Sheet", &recordId);
  OdDbBlockTableRecordPtr paper = OdDbBlockTableRecordPtr(recordId.safeOpenObject(OdDb::kForWrite));
  OdDbViewportPtr overall = OdDbViewport::createObject();  // the paper itself
  paper->appendOdDbEntity(overall.get());
  overall->setNumber(1);
  overall->setWidth(400);
  overall->setHeight(400);
  OdGeExtents3d extents;
  // The viewport numbered 1 stands for the paper itself and is skipped, so a record holding only
  // it has no extents.
  EXPECT_EQ(paper->getGeomExtents(extents), eInvalidExtents);

  for (int number : {0, 2}) {
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    paper->appendOdDbEntity(viewport.get());
    viewport->setNumber(number);
    viewport->setWidth(20);
    viewport->setHeight(30);
    // Centres at x 10 and 210 with width 20 give frames 0..20 and 200..220, both spanning y 0..30.
    // Number 0 is measured like 2.
    viewport->setCenterPoint(OdGePoint3d(10 + 100 * number, 15, 0));
  }
  ASSERT_EQ(paper->getGeomExtents(extents), eOk);
  expectBox(extents, {0, 0, 220, 30});
}

TEST_F(ExtentsTest, FanOutOfNestedReferencesStaysBounded) {
  // Twelve levels of ten references each would be 10^12 entity visits if walked naively.
  OdDbBlockTableRecordPtr level = addBlock(L"L0");
  level->appendOdDbEntity(line({0, 0, 0}, {1, 1, 0}).get());
  for (int depth = 1; depth <= 12; ++depth) {
    OdString name;
    name.format(L"L%d", depth);
    OdDbBlockTableRecordPtr next = addBlock(name);
    // Every copy sits at the origin of the unit line, so the box stays (5,5) to (6,6) however many
    // copies there are.
    for (int copy = 0; copy < 10; ++copy) next->appendOdDbEntity(reference(level, {0, 0, 0}).get());
    level = next;
  }
  expectBox(extentsOf(reference(level, {5, 5, 0})), {5, 5, 6, 6});
}

TEST_F(ExtentsTest, SixteenNestedReferencesAreMeasuredAndDeeperOnesCut) {
  // Chain: model -> C1 -> C2 -> ... -> Cn, where only Cn holds a line at x = n.
  for (int levels : {16, 17}) {
    SCOPED_TRACE(levels);
    OdString prefix;
    // A per-run prefix keeps block names distinct between the 16 and 17 runs.
    prefix.format(L"C%d_", levels);
    OdDbBlockTableRecordPtr inner = addBlock(prefix + L"last");
    inner->appendOdDbEntity(line({0, 0, 0}, {1, 0, 0}).get());
    for (int level = levels - 1; level >= 1; --level) {
      OdString name;
      name.format(L"%ls%d", prefix.c_str(), level);
      OdDbBlockTableRecordPtr outer = addBlock(name);
      outer->appendOdDbEntity(reference(inner, {0, 0, 0}).get());
      inner = outer;
    }
    OdDbBlockReferencePtr top = reference(inner, {0, 0, 0});
    modelSpace()->appendOdDbEntity(top.get());
    OdGeExtents3d extents;
    // The expectation is tied to OdDbExtentsContext::kMaxBlockNesting: chains within it must
    // measure and longer ones must fail.
    EXPECT_EQ(top->getGeomExtents(extents), levels <= OdDbExtentsContext::kMaxBlockNesting ? eOk : eInvalidExtents);
  }
}

struct LineSetCase {
  const char* name;
  std::vector<std::pair<OdGePoint3d, OdGePoint3d>> lines;
  OdGePoint3d expectedMin, expectedMax;
};

TEST_F(ExtentsTest, LinesMeasureAsTheirPointsThroughTheIdentity) {
  // The product with the identity turns -0 into +0; an infinite coordinate stays infinite while
  // the others become NaN (infinity times zero), and a NaN coordinate makes the point NaN
  // everywhere; NaN adds nothing to a box. Records of lines keep exactly that box.
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // In the infinity case, (inf,0,0) becomes (inf, NaN, NaN) and adds only x = inf to the max. The
  // three finite points give 1..7, 2..8 and 3..9.
  const LineSetCase cases[] = {
      {"negative zeros become positive", {{{-0.0, 2, -0.0}, {3, -0.0, 5}}}, {0, 0, 0}, {3, 2, 5}},
      {"an infinite coordinate stays, the point's others are dropped",
       {{{inf, 0, 0}, {1, 2, 3}}, {{4, 5, 6}, {7, 8, 9}}},
       {1, 2, 3},
       {inf, 8, 9}},
      {"a NaN point is left out", {{{-5, nan, -5}, {1, 2, 3}}, {{4, 5, 6}, {7, 8, 9}}}, {1, 2, 3}, {7, 8, 9}},
      {"huge finite coordinates stay", {{{-1e308, 0, 0}, {1e308, 1, 0}}}, {-1e308, 0, 0}, {1e308, 1, 0}},
  };
  int index = 0;
  for (const LineSetCase& test : cases) {
    SCOPED_TRACE(test.name);
    OdString name;
    name.format(L"Lines%d", index++);
    OdDbBlockTableRecordPtr record = addBlock(name);
    for (const auto& points : test.lines) record->appendOdDbEntity(line(points.first, points.second).get());
    OdGeExtents3d extents;
    ASSERT_EQ(record->getGeomExtents(extents), eOk);
    // Bit for bit, so that the sign of a zero counts.
    const double actual[] = {extents.minPoint().x, extents.minPoint().y, extents.minPoint().z,
                             extents.maxPoint().x, extents.maxPoint().y, extents.maxPoint().z};
    const double expected[] = {test.expectedMin.x, test.expectedMin.y, test.expectedMin.z,
                               test.expectedMax.x, test.expectedMax.y, test.expectedMax.z};
    for (int coordinate = 0; coordinate < 6; ++coordinate) {
      // memcmp compares raw bits, so -0 and +0 count as different.
      EXPECT_EQ(std::memcmp(&actual[coordinate], &expected[coordinate], sizeof(double)), 0)
          << "coordinate " << coordinate << ": " << actual[coordinate] << " instead of " << expected[coordinate];
    }
  }
}

TEST_F(ExtentsTest, RecordOfNonFiniteLinesHasNoExtents) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  OdDbBlockTableRecordPtr record = addBlock(L"NonFinite");
  record->appendOdDbEntity(line({inf, 0, 0}, {0, nan, 0}).get());
  record->appendOdDbEntity(line({-inf, -inf, 0}, {nan, nan, nan}).get());
  OdGeExtents3d extents;
  // Both ends of each line carry a non-finite coordinate, and the record is expected to report
  // eInvalidExtents.
  EXPECT_EQ(record->getGeomExtents(extents), eInvalidExtents);
}

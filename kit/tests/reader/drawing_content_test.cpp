// What the reader puts in the database for the fixtures: layouts and their records, viewports,
// the active view, text decoding, entity geometry in world coordinates, colours and layers,
// block references with attributes, and the progress meter.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <cmath>
#include <string>
#include <vector>

#include "db_block_reference.h"
#include "db_block_table.h"
#include "db_curves.h"
#include "db_dictionary.h"
#include "db_dimension.h"
#include "db_hatch.h"
#include "db_heavy_polylines.h"
#include "db_layer_table.h"
#include "db_layout.h"
#include "db_mtext.h"
#include "db_point_entities.h"
#include "db_polyline.h"
#include "db_text.h"
#include "db_text_style_table.h"
#include "db_viewport.h"
#include "db_viewport_table.h"
#include "drawing_summary.h"
#include "dxf_reader.h"
#include "ge_extents3d.h"
#include "reader_test_support.h"

namespace {

using reader_test::readFixture;

// Collects every entity of the block table record in iterator order. The tests index the result by
// position, so they depend on entities staying in the order the reader appended them.
std::vector<OdDbEntityPtr> entitiesOf(OdDbObjectId recordId) {
  std::vector<OdDbEntityPtr> out;
  OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(recordId.object());
  for (OdDbObjectIteratorPtr it = record->newIterator(true, true, false); !it->done(); it->step()) {
    out.push_back(OdDbEntity::cast(it->objectId().object()));
  }
  return out;
}

// Filters with isA() == T::desc(), an exact class match, so subclasses are left out. That is why
// the block reference test uses isKindOf instead, to also catch the OdDbMInsertBlock.
template <class T>
std::vector<OdSmartPtr<T>> entitiesOfKind(OdDbObjectId recordId) {
  std::vector<OdSmartPtr<T>> out;
  for (const OdDbEntityPtr& entity : entitiesOf(recordId)) {
    if (entity->isA() == T::desc()) out.push_back(OdSmartPtr<T>(entity.get()));
  }
  return out;
}

// Looks the layout up by its dictionary key and casts the object found there. Callers that may
// face a missing layout check the result with isNull, as the R12 test does.
OdDbLayoutPtr layoutNamed(OdDbDatabase& db, const OdString& name) {
  OdDbDictionaryPtr dictionary = db.getLayoutDictionaryId().safeOpenObject();
  return OdDbLayout::cast(dictionary->getAt(name).object());
}

// Casts without checking, so recordId must refer to a block table record.
OdString recordName(OdDbObjectId recordId) {
  return OdDbBlockTableRecord::cast(recordId.object())->getName();
}

TEST(DxfReaderContent, ViewportOnOffFollowsItsOwnFlagNotItsStatus) {
  OdDbDatabasePtr db = readFixture("viewport_layers.dxf");
  ASSERT_FALSE(db.isNull());
  // Status 0 is written for the last one, without the "off" flag: CAD programs show it.
  std::vector<OdDbViewportPtr> viewports = entitiesOfKind<OdDbViewport>(layoutNamed(*db, L"Sheet")->getBlockTableRecordId());
  ASSERT_EQ(viewports.size(), 5u);
  for (const OdDbViewportPtr& viewport : viewports) EXPECT_TRUE(viewport->isOn());
}

TEST(DxfReaderContent, LayoutsEnterTheDictionaryInTabOrderWithTheirOwnRecords) {
  OdDbDatabasePtr db = readFixture("layouts_r2010.dxf");
  ASSERT_FALSE(db.isNull());
  // Dictionary iteration order is compared with the expected tab order. So the reader must insert
  // layouts sorted by tab order, not in file order.
  OdDbDictionaryPtr dictionary = db->getLayoutDictionaryId().safeOpenObject();
  std::vector<std::wstring> names;
  for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next()) names.push_back(it->name().str());
  const std::vector<std::wstring> expected = {L"Model", L"A4 Portrait", L"Empty Sheet", L"A3 Landscape",
                                              L"Viewport Only", L"A1 Sheet"};
  EXPECT_EQ(names, expected);
  // The layout created first owns "*Paper_Space" (its entities are in the ENTITIES section).
  EXPECT_EQ(recordName(layoutNamed(*db, L"A1 Sheet")->getBlockTableRecordId()), OdString(L"*Paper_Space"));
  EXPECT_EQ(layoutNamed(*db, L"Model")->getBlockTableRecordId(), db->getModelSpaceId());
  // The back link from record to layout must agree with the layout's own id in both directions.
  OdDbBlockTableRecordPtr a4 = OdDbBlockTableRecord::cast(layoutNamed(*db, L"A4 Portrait")->getBlockTableRecordId().object());
  EXPECT_EQ(a4->getLayoutId(), layoutNamed(*db, L"A4 Portrait")->objectId());
  EXPECT_TRUE(entitiesOf(layoutNamed(*db, L"Empty Sheet")->getBlockTableRecordId()).empty());

  // The A3 sheet's drawn viewport: paper frame and model view as written.
  std::vector<OdDbViewportPtr> viewports = entitiesOfKind<OdDbViewport>(layoutNamed(*db, L"A3 Landscape")->getBlockTableRecordId());
  ASSERT_EQ(viewports.size(), 2u);
  const OdDbViewport& drawn = *viewports[1];
  EXPECT_DOUBLE_EQ(drawn.centerPoint().x, 210.0);
  EXPECT_DOUBLE_EQ(drawn.centerPoint().y, 148.5);
  EXPECT_DOUBLE_EQ(drawn.width(), 252.0);
  // Height is compared within 1e-9 rather than exactly, unlike the other values here.
  EXPECT_NEAR(drawn.height(), 178.2, 1e-9);
  EXPECT_DOUBLE_EQ(drawn.viewCenter().x, 50.0);
  EXPECT_DOUBLE_EQ(drawn.viewCenter().y, 30.0);
  EXPECT_DOUBLE_EQ(drawn.viewHeight(), 120.0);
  EXPECT_TRUE(drawn.isOn());
  // A view direction with z equal to 1 is the plan view looking straight down.
  EXPECT_EQ(drawn.viewDirection().z, 1.0);
  // The first is the overall one, the paper itself.
  EXPECT_EQ(layoutNamed(*db, L"A3 Landscape")->overallVportId(), viewports[0]->objectId());
  EXPECT_EQ(viewports[0]->number(), 1);

  // The active viewport table record must exist even though only paper viewports are drawn. Its
  // direction is checked the same way as the drawn viewport's.
  OdDbViewportTablePtr views = db->getViewportTableId().safeOpenObject();
  OdDbViewportTableRecordPtr active = OdDbViewportTableRecord::cast(views->getActiveViewportId().object());
  ASSERT_FALSE(active.isNull());
  EXPECT_EQ(active->viewDirection().z, 1.0);
}

TEST(DxfReaderContent, R12DrawingsGetTheLayoutsACadProgramWouldMake) {
  // The same expectations run on both fixtures. SCOPED_TRACE adds the fixture name to any failure
  // inside the loop.
  for (const char* name : {"layouts_r12.dxf", "layouts_r12_binary.dxf"}) {
    SCOPED_TRACE(name);
    OdDbDatabasePtr db = readFixture(name);
    ASSERT_FALSE(db.isNull());
    OdDbLayoutPtr model = layoutNamed(*db, L"Model");
    OdDbLayoutPtr paper = layoutNamed(*db, L"Layout1");
    ASSERT_FALSE(model.isNull());
    ASSERT_FALSE(paper.isNull());
    // Model gets tab 0 and Layout1 tab 1, the pair built for an R12 drawing that stores no layouts
    // of its own.
    EXPECT_EQ(model->getTabOrder(), 0);
    EXPECT_EQ(paper->getTabOrder(), 1);
    EXPECT_EQ(recordName(paper->getBlockTableRecordId()), OdString(L"*Paper_Space"));
    // Three entities are in paper space, one of them the single viewport checked below.
    EXPECT_EQ(entitiesOf(paper->getBlockTableRecordId()).size(), 3u);
    // R12 keeps a viewport's model view in its extended data.
    std::vector<OdDbViewportPtr> viewports = entitiesOfKind<OdDbViewport>(paper->getBlockTableRecordId());
    ASSERT_EQ(viewports.size(), 1u);
    // The view height and centre come from the viewport's extended data, since R12 has no
    // dedicated fields for them.
    EXPECT_NEAR(viewports[0]->viewHeight(), 231.0, 1e-9);
    EXPECT_DOUBLE_EQ(viewports[0]->viewCenter().x, 148.5);
    EXPECT_DOUBLE_EQ(viewports[0]->viewCenter().y, 105.0);
    EXPECT_DOUBLE_EQ(viewports[0]->viewDirection().z, 1.0);
    // R12 keeps the outline as a heavy 2D polyline; it is opened as a lightweight one.
    EXPECT_TRUE(entitiesOfKind<OdDb2dPolyline>(db->getModelSpaceId()).empty());
    std::vector<OdDbPolylinePtr> polylines = entitiesOfKind<OdDbPolyline>(db->getModelSpaceId());
    ASSERT_EQ(polylines.size(), 1u);
    EXPECT_EQ(polylines[0]->numVerts(), 4u);
    EXPECT_TRUE(polylines[0]->isClosed());
  }
}

TEST(DxfReaderContent, R12SimplePolylinesOpenAsLightweightWithWidthsAndBulges) {
  OdDbDatabasePtr db = readFixture("frames_r12.dxf");
  ASSERT_FALSE(db.isNull());
  std::vector<OdDbPolylinePtr> lightweight = entitiesOfKind<OdDbPolyline>(db->getModelSpaceId());
  ASSERT_EQ(lightweight.size(), 3u);
  OdGePoint3d corner;
  // Vertex index 2 is the third corner of the first converted polyline.
  lightweight[0]->getPointAt(2, corner);
  EXPECT_EQ(corner, OdGePoint3d(920, 297, 0));
  EXPECT_TRUE(lightweight[0]->isClosed());
  double startWidth = 0.0;
  double endWidth = 0.0;
  // Constant widths of 1.5 at vertex 3 show per-vertex widths are carried over during the
  // conversion.
  lightweight[1]->getWidthsAt(3, startWidth, endWidth);
  EXPECT_DOUBLE_EQ(startWidth, 1.5);
  EXPECT_DOUBLE_EQ(endWidth, 1.5);
  // A bulge of 1.0 is a half circle, because bulge is the tangent of a quarter of the arc angle.
  // segType therefore reports kArc for that segment.
  EXPECT_DOUBLE_EQ(lightweight[2]->getBulgeAt(1), 1.0);
  EXPECT_DOUBLE_EQ(lightweight[2]->getBulgeAt(3), 1.0);
  EXPECT_EQ(lightweight[2]->segType(1), OdDbPolyline::kArc);
  // Fitted and 3D polylines stay as they are.
  std::vector<OdDb2dPolylinePtr> fitted = entitiesOfKind<OdDb2dPolyline>(db->getModelSpaceId());
  ASSERT_EQ(fitted.size(), 1u);
  EXPECT_EQ(fitted[0]->polyType(), OdDb::k2dFitCurvePoly);
  EXPECT_EQ(entitiesOfKind<OdDb3dPolyline>(db->getModelSpaceId()).size(), 1u);
}

TEST(DxfReaderContent, TextIsDecodedFromTheCodePageAndEscapes) {
  OdDbDatabasePtr db = readFixture("text_styles.dxf");
  ASSERT_FALSE(db.isNull());
  bool foundText = false;
  // Only foundText is required. The rotation, style and alignment checks run only if their texts
  // are present, so a missing text there would not fail the test.
  for (const OdDbTextPtr& text : entitiesOfKind<OdDbText>(db->getModelSpaceId())) {
    if (text->textString() == OdString(L"Gr\u00F6\u00DFe \u00B15 \u00B0C \u4E2D")) foundText = true;
    if (text->textString() == OdString(L"shx rotated")) {
      // 30 degrees converted to radians is about 0.5236. The tight 1e-12 tolerance allows only
      // rounding.
      EXPECT_NEAR(text->rotation(), 30.0 * 3.14159265358979323846 / 180.0, 1e-12);
      OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::cast(text->textStyle().object());
      // The text style record's font file name must be carried over.
      EXPECT_EQ(style->fileName(), OdString(L"txt.shx"));
    }
    if (text->textString() == OdString(L"align 1/2")) {
      EXPECT_EQ(text->horizontalMode(), OdDb::kTextCenter);
      EXPECT_EQ(text->verticalMode(), OdDb::kTextVertMid);
      EXPECT_DOUBLE_EQ(text->alignmentPoint().x, 40.0);
    }
  }
  EXPECT_TRUE(foundText);
  std::vector<OdDbMTextPtr> mtexts = entitiesOfKind<OdDbMText>(db->getModelSpaceId());
  ASSERT_EQ(mtexts.size(), 1u);
  // OdString::find returns -1 when the text is absent. MText keeps its inline formatting codes,
  // such as the font switch, as raw text while escapes are decoded.
  EXPECT_NE(mtexts[0]->contents().find(L"\u00E9 three"), -1);
  EXPECT_NE(mtexts[0]->contents().find(L"{\\fArial|b1;Bold}"), -1);
  EXPECT_EQ(mtexts[0]->attachment(), OdDbMText::kMiddleCenter);

  // A second fixture in code page 936 must decode both entity text and layer names to the same
  // wide characters.
  OdDbDatabasePtr chinese = readFixture("codepage_936.dxf");
  ASSERT_FALSE(chinese.isNull());
  std::vector<OdDbTextPtr> texts = entitiesOfKind<OdDbText>(chinese->getModelSpaceId());
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->textString(), OdString(L"\u56FE\u7EB8 \u6807\u9898"));
  OdDbLayerTablePtr layers = chinese->getLayerTableId().safeOpenObject();
  EXPECT_TRUE(layers->has(OdString(L"\u56FE\u5C42\u4E00")));
}

TEST(DxfReaderContent, HeaderVariablesOfUnitsAndLimits) {
  OdDbDatabasePtr inch = readFixture("inch_units.dxf");
  ASSERT_FALSE(inch.isNull());
  // INSUNITS must map to the inches enum.
  EXPECT_EQ(inch->getINSUNITS(), OdDb::kUnitsInches);
  OdDbDatabasePtr limits = readFixture("limits_check.dxf");
  ASSERT_FALSE(limits.isNull());
  // LIMCHECK, LIMMIN and LIMMAX must be read as written, including negative minimum coordinates.
  EXPECT_TRUE(limits->getLIMCHECK());
  EXPECT_DOUBLE_EQ(limits->getLIMMIN().x, -10.0);
  EXPECT_DOUBLE_EQ(limits->getLIMMIN().y, -20.0);
  EXPECT_DOUBLE_EQ(limits->getLIMMAX().x, 410.0);
  EXPECT_DOUBLE_EQ(limits->getLIMMAX().y, 277.0);
}

TEST(DxfReaderContent, ColoursLineweightsAndLayerStates) {
  OdDbDatabasePtr db = readFixture("colors_lineweights.dxf");
  ASSERT_FALSE(db.isNull());
  // Lines are addressed by position, so the fixture's entity order fixes which line carries which
  // colour or lineweight.
  std::vector<OdDbLinePtr> lines = entitiesOfKind<OdDbLine>(db->getModelSpaceId());
  ASSERT_GE(lines.size(), 11u);
  EXPECT_EQ(lines[0]->colorIndex(), 1);
  // A true colour reports isByColor, with its components split into red 10, green 200 and blue 30.
  const OdCmEntityColor& trueColor = lines[8]->entityColor();
  EXPECT_TRUE(trueColor.isByColor());
  EXPECT_EQ(trueColor.red(), 10);
  EXPECT_EQ(trueColor.green(), 200);
  EXPECT_EQ(trueColor.blue(), 30);
  EXPECT_TRUE(lines[9]->entityColor().isByLayer());
  EXPECT_TRUE(lines[10]->entityColor().isByBlock());
  EXPECT_EQ(lines[14]->lineWeight(), OdDb::kLnWt050);
  EXPECT_EQ(lines[17]->lineWeight(), OdDb::kLnWtByLayer);
  EXPECT_EQ(lines[19]->lineWeight(), OdDb::kLnWtByLwDefault);

  OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject();
  // Fetches a layer record by name for the state checks; the name must exist.
  auto layer = [&](const wchar_t* name) { return OdDbLayerTableRecord::cast(layers->getAt(OdString(name)).object()); };
  EXPECT_TRUE(layer(L"OFF_LAYER")->isOff());
  EXPECT_EQ(layer(L"OFF_LAYER")->colorIndex(), 5);
  EXPECT_TRUE(layer(L"FROZEN_LAYER")->isFrozen());
  EXPECT_FALSE(layer(L"NO_PLOT")->isPlottable());
  EXPECT_EQ(layer(L"RED_THICK")->lineWeight(), OdDb::kLnWt050);
  std::vector<OdDbCirclePtr> circles = entitiesOfKind<OdDbCircle>(db->getModelSpaceId());
  ASSERT_EQ(circles.size(), 3u);
  // Circles with no visibility group default to visible.
  EXPECT_EQ(circles[0]->visibility(), OdDb::kVisible);
  // Group 60 (ezdxf does not write it).
  OdDbDatabasePtr hidden = odDxfReadBytes(reader_test::minimalDxf("0\nCIRCLE\n8\n0\n60\n1\n10\n0\n20\n0\n40\n1\n"),
                                          &reader_test::services());
  ASSERT_FALSE(hidden.isNull());
  std::vector<OdDbCirclePtr> hiddenCircles = entitiesOfKind<OdDbCircle>(hidden->getModelSpaceId());
  ASSERT_EQ(hiddenCircles.size(), 1u);
  EXPECT_EQ(hiddenCircles[0]->visibility(), OdDb::kInvisible);
}

// Corners of the INNER block (base point 5,5) seen through a reference.
OdGeExtents3d expectedInnerBox(double x, double angleDegrees, double sx, double sy) {
  // Angles are given in degrees and turned into radians for cos and sin.
  const double angle = angleDegrees * 3.14159265358979323846 / 180.0;
  OdGeExtents3d box;
  // Each block point is moved so the base point (5,5) is the origin, then scaled, rotated, and
  // shifted by x along the X axis only. For x 50 and 30 degrees, the point (10,0) gives local
  // (5,-5) and lands at about (56.83, -1.83).
  auto add = [&](double px, double py) {
    double lx = (px - 5.0) * sx, ly = (py - 5.0) * sy;
    box.addPoint(OdGePoint3d(x + lx * std::cos(angle) - ly * std::sin(angle), lx * std::sin(angle) + ly * std::cos(angle), 0));
  };
  // Three corners of the 10 by 10 square are added directly.
  add(0, 0);
  add(10, 0);
  add(10, 10);
  // The circle (5,5) r2 is inside the lines' box for these transforms except its own extremes.
  for (int step = 0; step < 360; ++step) {
    double t = step * 3.14159265358979323846 / 180.0;
    add(5 + 2 * std::cos(t), 5 + 2 * std::sin(t));
  }
  return box;
}

TEST(DxfReaderContent, BlockReferencesRotatedMirroredAndWithAttributes) {
  OdDbDatabasePtr db = readFixture("blocks_nested.dxf");
  ASSERT_FALSE(db.isNull());
  std::vector<OdDbEntityPtr> model = entitiesOf(db->getModelSpaceId());
  std::vector<OdDbBlockReferencePtr> references;
  // isKindOf keeps plain and multiple inserts together, giving five references where an
  // exact-class filter would drop the MInsert.
  for (const OdDbEntityPtr& entity : model) {
    if (entity->isKindOf(OdDbBlockReference::desc())) references.push_back(OdDbBlockReference::cast(entity.get()));
  }
  ASSERT_EQ(references.size(), 5u);
  EXPECT_EQ(recordName(references[0]->blockTableRecord()), OdString(L"INNER"));
  OdDbBlockTableRecordPtr inner = OdDbBlockTableRecord::cast(references[0]->blockTableRecord().object());
  // The INNER block's base point x is 5, the offset expectedInnerBox assumes.
  EXPECT_DOUBLE_EQ(inner->origin().x, 5.0);

  const struct {
    std::size_t index;
    double x, angle, sx, sy;
  } cases[] = {{0, 0, 0, 1, 1}, {1, 50, 30, 1, 1}, {2, 100, 0, -1, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    OdGeExtents3d actual;
    // Extents are computed through the reference's transform, so a wrong insertion point, rotation
    // or scale shows up in the box.
    ASSERT_EQ(references[c.index]->getGeomExtents(actual), eOk);
    OdGeExtents3d expected = expectedInnerBox(c.x, c.angle, c.sx, c.sy);
    EXPECT_NEAR(actual.minPoint().x, expected.minPoint().x, 1e-3);
    EXPECT_NEAR(actual.minPoint().y, expected.minPoint().y, 1e-3);
    EXPECT_NEAR(actual.maxPoint().x, expected.maxPoint().x, 1e-3);
    EXPECT_NEAR(actual.maxPoint().y, expected.maxPoint().y, 1e-3);
  }
  // The negative X scale must stay stored as -1 rather than being folded into a rotation.
  EXPECT_DOUBLE_EQ(references[2]->scaleFactors().sx, -1.0);
  EXPECT_DOUBLE_EQ(references[2]->scaleFactors().sy, 2.0);

  const OdDbBlockReference& outer = *references[3];
  // The fourth reference is the outer insert, with exactly one attribute: tag PART, value P-100.
  ASSERT_EQ(outer.attributeIds().size(), 1u);
  OdDbAttributePtr attribute = OdDbAttribute::cast(outer.attributeIds()[0].object());
  EXPECT_EQ(attribute->tag(), OdString(L"PART"));
  EXPECT_EQ(attribute->textString(), OdString(L"P-100"));
  EXPECT_TRUE(references[4]->isA() == OdDbMInsertBlock::desc());
  // The MInsert's column count must be read as 3.
  EXPECT_EQ(OdDbMInsertBlock::cast(references[4].get())->columns(), 3);
}

TEST(DxfReaderContent, FrameEntitiesKeepTheirKindsAndWorldPoints) {
  OdDbDatabasePtr db = readFixture("frames_model.dxf");
  ASSERT_FALSE(db.isNull());
  std::vector<OdDbPolylinePtr> polylines = entitiesOfKind<OdDbPolyline>(db->getModelSpaceId());
  ASSERT_EQ(polylines.size(), 3u);
  for (const OdDbPolylinePtr& polyline : polylines) {
    EXPECT_TRUE(polyline->isClosed());
    EXPECT_EQ(polyline->numVerts(), 4u);
  }
  OdGePoint3d corner;
  // Vertex 2 of the second polyline must sit at (920,297), in world coordinates.
  polylines[1]->getPointAt(2, corner);
  EXPECT_DOUBLE_EQ(corner.x, 920.0);
  EXPECT_DOUBLE_EQ(corner.y, 297.0);
  EXPECT_EQ(entitiesOfKind<OdDbLine>(db->getModelSpaceId()).size(), 6u);
  // The exact-class filter counts only plain block references here.
  std::vector<OdDbBlockReferencePtr> frames = entitiesOfKind<OdDbBlockReference>(db->getModelSpaceId());
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(recordName(frames[1]->blockTableRecord()), OdString(L"FRAME_A3"));
  OdGeExtents3d box;
  // The FRAME_A3 reference's extents must span x 500 to 920, a width of 420, with the top at y
  // 697.
  ASSERT_EQ(frames[1]->getGeomExtents(box), eOk);
  EXPECT_NEAR(box.minPoint().x, 500.0, 1e-9);
  EXPECT_NEAR(box.maxPoint().x, 920.0, 1e-9);
  EXPECT_NEAR(box.maxPoint().y, 697.0, 1e-9);
}

TEST(DxfReaderContent, ComplexEntitiesAreModelled) {
  OdDbDatabasePtr db = readFixture("complex_entities.dxf");
  ASSERT_FALSE(db.isNull());
  std::vector<OdDbHatchPtr> hatches = entitiesOfKind<OdDbHatch>(db->getModelSpaceId());
  ASSERT_EQ(hatches.size(), 2u);
  // The solid hatch has one polyline-style loop of four vertices. The pattern hatch has one loop
  // of four edges and keeps its pattern name.
  EXPECT_TRUE(hatches[0]->isSolidFill());
  ASSERT_EQ(hatches[0]->numLoops(), 1);
  EXPECT_EQ(hatches[0]->loopAt(0).vertices.size(), 4u);
  EXPECT_FALSE(hatches[1]->isSolidFill());
  EXPECT_EQ(hatches[1]->patternName(), OdString(L"ANSI31"));
  ASSERT_EQ(hatches[1]->numLoops(), 1);
  EXPECT_EQ(hatches[1]->loopAt(0).edges.size(), 4u);
  EXPECT_GE(hatches[1]->numPatternDefinitions(), 1);
  OdGeExtents3d box;
  ASSERT_EQ(hatches[1]->getGeomExtents(box), eOk);
  EXPECT_NEAR(box.maxPoint().x, 60.0, 1e-9);  // the arc edge bulges to x = 60

  std::vector<OdDbDimensionPtr> dimensions = entitiesOfKind<OdDbDimension>(db->getModelSpaceId());
  ASSERT_EQ(dimensions.size(), 1u);
  // A dimension must point to its block, and that block must give it extents.
  EXPECT_FALSE(dimensions[0]->dimBlockId().isNull());
  EXPECT_EQ(dimensions[0]->getGeomExtents(box), eOk);
  EXPECT_EQ(entitiesOfKind<OdDbSpline>(db->getModelSpaceId()).size(), 1u);
  EXPECT_EQ(entitiesOfKind<OdDbEllipse>(db->getModelSpaceId()).size(), 2u);
  std::vector<OdDb2dPolylinePtr> flat = entitiesOfKind<OdDb2dPolyline>(db->getModelSpaceId());
  ASSERT_EQ(flat.size(), 1u);
  // The heavy 2D polyline keeps bulge 0.5 on its second vertex.
  EXPECT_DOUBLE_EQ(flat[0]->vertexAt(1).bulge, 0.5);
  std::vector<OdDb3dPolylinePtr> spatial = entitiesOfKind<OdDb3dPolyline>(db->getModelSpaceId());
  ASSERT_EQ(spatial.size(), 1u);
  OdGePoint3d last;
  // The third point of the 3D polyline keeps its z of 10.
  spatial[0]->getPointAt(2, last);
  EXPECT_DOUBLE_EQ(last.z, 10.0);
}

TEST(DxfReaderContent, ReadingDrivesTheProgressMeter) {
  // The recording services are shared with other reads in this file, so their logs are cleared
  // first. That way only this read is seen.
  reader_test::RecordingServices& services = reader_test::services();
  services.calls.clear();
  services.steps = 0;
  ASSERT_FALSE(readFixture("model_basic.dxf").isNull());
  // The list holds a single "step" entry while steps must count 100.
  const std::vector<std::string> expected = {"start", "limit 100", "step", "stop"};
  EXPECT_EQ(services.calls, expected);
  EXPECT_EQ(services.steps, 100);
}

}  // namespace

namespace {

// Standard output of a read, captured at the descriptor (the console writes there).
std::string consoleOutputOfRead(ExHostAppServices& services, const std::string& fixture) {
  // Anything already buffered is flushed first so it is not written into the capture file.
  std::fflush(stdout);
  char path[] = "/tmp/kit_reader_console_XXXXXX";
  // mkstemp replaces the X characters with a unique name and opens the file. Descriptor 1 is
  // saved, then pointed at it.
  const int capture = mkstemp(path);
  const int saved = dup(1);
  dup2(capture, 1);
  services.readFile(OdString(reader_test::fixturePath(fixture).c_str()));
  // Flushing again before restoring descriptor 1 makes the read's buffered output land in the
  // file, not on the console.
  std::fflush(stdout);
  dup2(saved, 1);
  close(saved);
  // The file size is found by seeking to the end, then the whole file is read back from offset 0
  // with pread. On a failed read the result is empty.
  std::string text(static_cast<std::size_t>(lseek(capture, 0, SEEK_END)), '\0');
  if (pread(capture, text.data(), text.size(), 0) < 0) text.clear();
  close(capture);
  // Unlinking the file leaves no temporary file behind.
  unlink(path);
  return text;
}

TEST(DxfReaderContent, ConsoleProgressLinesFollowDisableOutput) {
  OdStaticRxObject<ExHostAppServices> services;
  // With output enabled, a read prints a "Loading " line and a 100% line for the file.
  const std::string shown = consoleOutputOfRead(services, "model_basic.dxf");
  EXPECT_NE(shown.find("Loading "), std::string::npos) << shown;
  EXPECT_NE(shown.find("model_basic.dxf: 100%"), std::string::npos) << shown;
  // The same services object is reused, so the only difference in the second read is
  // disableOutput.
  services.disableOutput(true);
  EXPECT_EQ(consoleOutputOfRead(services, "model_basic.dxf"), "");
}

}  // namespace

namespace {

// The URL and the texts inside the braces of an entity's hyperlink data, in order.
std::vector<std::wstring> hyperlinkTexts(const OdDbEntity& entity) {
  // Walks the PE_URL extended data chain and keeps only ASCII string records. This skips the
  // application name record and control strings.
  std::vector<std::wstring> texts;
  OdResBufPtr data = entity.xData(L"PE_URL");
  for (const OdResBuf* link = data.get(); link; link = link->next().get()) {
    if (link->restype() == OdResBuf::kDxfXdAsciiString) texts.push_back(link->getString().c_str());
  }
  return texts;
}

TEST(DxfReaderContent, HyperlinkDataIsKeptOnTheEntities) {
  OdDbDatabasePtr db = readFixture("hyperlinks.dxf");
  ASSERT_FALSE(db.isNull());
  const OdDbObjectId model = db->getModelSpaceId();
  const auto solids = entitiesOfKind<OdDbSolid>(model);
  ASSERT_EQ(solids.size(), 1u);
  EXPECT_EQ(hyperlinkTexts(*solids[0]),
            (std::vector<std::wstring>{L"https://example.com/walls plan", L"Walls", L"view1"}));
  // The chain must start with the application name, and its third record must be a control string.
  // So the URL string comes second, before the brace.
  OdResBufPtr data = solids[0]->xData(L"PE_URL");
  ASSERT_FALSE(data.isNull());
  EXPECT_EQ(data->restype(), OdResBuf::kDxfRegAppName);
  EXPECT_EQ(data->next()->next()->restype(), OdResBuf::kDxfXdControlString);

  const auto circles = entitiesOfKind<OdDbCircle>(model);
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(hyperlinkTexts(*circles[0]), (std::vector<std::wstring>{L"mailto:site@example.com"}));
  const auto references = entitiesOfKind<OdDbBlockReference>(model);
  ASSERT_EQ(references.size(), 1u);
  EXPECT_EQ(hyperlinkTexts(*references[0]), (std::vector<std::wstring>{L"http://example.com/block"}));
  std::size_t withoutLink = 0;
  // Exactly one line has no PE_URL data. On every line, any application name in the full extended
  // data must be PE_URL.
  for (const auto& line : entitiesOfKind<OdDbLine>(model)) {
    if (line->xData(L"PE_URL").isNull()) ++withoutLink;
    // Only the hyperlink application's data is kept.
    OdResBufPtr all = line->xData();
    for (const OdResBuf* link = all.get(); link; link = link->next().get()) {
      if (link->restype() == OdResBuf::kDxfRegAppName) {
        EXPECT_EQ(link->getString(), OdString(L"PE_URL"));
      }
    }
  }
  EXPECT_EQ(withoutLink, 1u);
}

}  // namespace

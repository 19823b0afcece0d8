// Layouts: defaults, creation, look-up, switching, cloning, renaming and deleting.
#include <set>

#include "database_fixture.h"

// Helpers that look up layouts and their block records, both opened for write.
class LayoutsTest : public DatabaseTest {
 protected:
  // A missing name gives a null id, which opens to null, so the result is a null pointer rather
  // than an exception.
  OdDbLayoutPtr layout(const OdString& name) {
    return OdDbLayoutPtr(layoutManager()->findLayoutNamed(db.get(), name).safeOpenObject(OdDb::kForWrite));
  }
  OdDbBlockTableRecordPtr recordOf(const OdDbLayoutPtr& owner) {
    return OdDbBlockTableRecordPtr(owner->getBlockTableRecordId().safeOpenObject(OdDb::kForWrite));
  }
  // Uses the default iterator, so erased entities are not counted.
  int entityCount(const OdDbBlockTableRecordPtr& record) {
    int count = 0;
    for (OdDbObjectIteratorPtr it = record->newIterator(); !it->done(); it->step()) ++count;
    return count;
  }
};

// Model takes tab 0 on model space and Layout1 takes tab 1 on paper space; the two flags of
// findActiveLayout name Model and Layout1 respectively.
TEST_F(LayoutsTest, DefaultDrawingHasModelAndLayout1) {
  OdDbLayoutPtr model = layout(L"Model");
  OdDbLayoutPtr paper = layout(L"Layout1");
  ASSERT_FALSE(model.isNull());
  ASSERT_FALSE(paper.isNull());
  EXPECT_EQ(model->getTabOrder(), 0);
  EXPECT_EQ(paper->getTabOrder(), 1);
  EXPECT_EQ(model->getBlockTableRecordId(), db->getModelSpaceId());
  EXPECT_EQ(paper->getBlockTableRecordId(), db->getPaperSpaceId());
  EXPECT_EQ(recordOf(paper)->getLayoutId(), paper->objectId());
  EXPECT_EQ(layoutManager()->findActiveLayout(db.get(), true), OdString(L"Model"));
  EXPECT_EQ(layoutManager()->findActiveLayout(db.get(), false), OdString(L"Layout1"));
}

// The squatter holds a record name a new layout might want; each of the 200 layouts must still get
// a record distinct from it and from all earlier ones. Tabs run 2 to 201 because Layout1 holds tab
// 1.
TEST_F(LayoutsTest, LayoutsCreatedInARowEachGoAfterTheLastTabOnARecordOfTheirOwn) {
  OdDbBlockTablePtr table = OdDbBlockTablePtr(db->getBlockTableId().safeOpenObject(OdDb::kForWrite));
  OdDbBlockTableRecordPtr squatter = OdDbBlockTableRecord::createObject();
  squatter->setName(L"*Paper_Space1");  // a name the next new record would have taken
  table->add(squatter.get());
  std::set<OdDbObjectId> records{squatter->objectId()};
  for (int i = 0; i < 200; ++i) {
    OdDbObjectId recordId;
    const OdDbObjectId id = layoutManager()->createLayout(db.get(), OdString().format(L"Sheet%d", i), &recordId);
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(OdDbLayoutPtr(id.safeOpenObject())->getTabOrder(), 2 + i);
    EXPECT_TRUE(records.insert(recordId).second) << i;
  }
  // A tab moved directly, between two creations, is seen by the next one.
  layout(L"Layout1")->setTabOrder(500);
  // The new tab is one past the highest tab then present: 500 + 1 = 501, not 202 from a count of
  // creations.
  EXPECT_EQ(OdDbLayoutPtr(layoutManager()->createLayout(db.get(), L"Last").safeOpenObject())->getTabOrder(), 501);
}

// Look-ups ignore case, and a missing name or a null database both give a null id rather than an
// error.
TEST_F(LayoutsTest, FindByNameIgnoresCaseAndGivesNullWhenAbsent) {
  EXPECT_FALSE(layoutManager()->findLayoutNamed(db.get(), L"layout1").isNull());
  EXPECT_TRUE(layoutManager()->findLayoutNamed(db.get(), L"Nope").isNull());
  EXPECT_TRUE(layoutManager()->findLayoutNamed(nullptr, L"Model").isNull());
  OdDbDictionaryPtr dictionary = OdDbDictionaryPtr(db->getLayoutDictionaryId(true).safeOpenObject());
  EXPECT_TRUE(dictionary->getAt(L"Nope").isNull());
  EXPECT_TRUE(dictionary->has(L"MODEL"));
}

// Created without a tab, the layout lands after Layout1 at tab 2, and its record comes back
// through the out parameter.
TEST_F(LayoutsTest, CreateMakesAnEmptyPaperLayoutAfterTheLastTab) {
  OdDbObjectId recordId;
  const OdDbObjectId id = layoutManager()->createLayout(db.get(), L"Sheet", &recordId);
  ASSERT_FALSE(id.isNull());
  OdDbLayoutPtr sheet = OdDbLayoutPtr(id.safeOpenObject());
  EXPECT_EQ(sheet->getTabOrder(), 2);
  EXPECT_EQ(sheet->getBlockTableRecordId(), recordId);
  EXPECT_EQ(entityCount(recordOf(sheet)), 0);  // no viewport made
  // The duplicate check folds case, and an empty name is refused; both give a null id, so the
  // count stays at 3: Model, Layout1 and Sheet.
  EXPECT_TRUE(layoutManager()->createLayout(db.get(), L"SHEET").isNull());  // name taken
  EXPECT_TRUE(layoutManager()->createLayout(db.get(), L"").isNull());
  EXPECT_EQ(layoutManager()->countLayouts(db.get()), 3);
}

// Making a paper layout current clears TILEMODE and makes its record the paper space, so it takes
// the name *Paper_Space and Layout1's record gives it up.
TEST_F(LayoutsTest, MakingALayoutCurrentMovesTheActiveRecord) {
  const OdDbObjectId sheetId = layoutManager()->createLayout(db.get(), L"Sheet");
  OdDbLayoutPtr sheet = OdDbLayoutPtr(sheetId.safeOpenObject());
  const OdDbObjectId layout1Record = layout(L"Layout1")->getBlockTableRecordId();

  EXPECT_EQ(layoutManager()->setCurrentLayout(db.get(), sheetId), eOk);
  EXPECT_FALSE(db->getTILEMODE());
  EXPECT_EQ(db->getActiveLayoutBTRId(), sheet->getBlockTableRecordId());
  EXPECT_EQ(db->getPaperSpaceId(), sheet->getBlockTableRecordId());
  EXPECT_EQ(db->currentLayoutId(), sheetId);
  EXPECT_EQ(layoutManager()->findActiveLayout(db.get(), true), OdString(L"Sheet"));
  EXPECT_EQ(recordOf(sheet)->getName(), OdString(L"*Paper_Space"));
  EXPECT_NE(OdDbBlockTableRecordPtr(layout1Record.safeOpenObject())->getName(), OdString(L"*Paper_Space"));
  EXPECT_EQ(entityCount(recordOf(sheet)), 0);  // no graphics, no entities added

  // Switching back to Model sets TILEMODE again and makes model space the active record; an
  // unknown name gives eLayoutNotFound.
  EXPECT_EQ(layoutManager()->setCurrentLayout(db.get(), L"Model"), eOk);
  EXPECT_TRUE(db->getTILEMODE());
  EXPECT_EQ(db->getActiveLayoutBTRId(), db->getModelSpaceId());
  EXPECT_EQ(layoutManager()->setCurrentLayout(db.get(), L"Nope"), eLayoutNotFound);
}

// The clone gets its own layout object, block record and entities; edits and erasures on the copy
// must leave the source untouched.
TEST_F(LayoutsTest, CloneIsADeepIndependentCopy) {
  OdDbLayoutPtr source = layout(L"Layout1");
  source->setPlotCfgName(L"DWG To PDF.pc3");
  OdDbBlockTableRecordPtr sourceRecord = recordOf(source);
  OdDbLinePtr original = line({0, 0, 0}, {5, 0, 0});
  sourceRecord->appendOdDbEntity(original.get());

  ASSERT_EQ(layoutManager()->cloneLayout(db.get(), source.get(), L"Copy", 0), eOk);
  OdDbLayoutPtr copy = layout(L"Copy");
  ASSERT_FALSE(copy.isNull());
  EXPECT_EQ(copy->getPlotCfgName(), OdString(L"DWG To PDF.pc3"));
  // The tab argument 0 places the copy after Layout1 (tab 1), so it gets tab 2.
  EXPECT_EQ(copy->getTabOrder(), 2);  // tab order 0: after the last tab
  OdDbBlockTableRecordPtr copyRecord = recordOf(copy);
  EXPECT_NE(copyRecord->objectId(), sourceRecord->objectId());
  ASSERT_EQ(entityCount(copyRecord), 1);

  OdDbLinePtr copiedLine = OdDbLinePtr(copyRecord->newIterator()->entity(OdDb::kForWrite));
  EXPECT_NE(copiedLine->objectId(), original->objectId());
  copiedLine->setEndPoint(OdGePoint3d(9, 0, 0));
  copy->setPlotCfgName(L"none_device");
  expectPoint(original->endPoint(), 5, 0, 0);
  EXPECT_EQ(source->getPlotCfgName(), OdString(L"DWG To PDF.pc3"));
  copiedLine->erase(true);
  EXPECT_EQ(entityCount(sourceRecord), 1);

  // The tab order lists Model first and the copy, at tab 2, last of the three.
  const OdDbObjectIdArray order = layoutManager()->layoutsInTabOrder(db.get());
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], layout(L"Model")->objectId());
  EXPECT_EQ(order[2], copy->objectId());

  // The duplicate check folds case, so "copy" clashes with "Copy"; a null source gives
  // eInvalidInput.
  EXPECT_EQ(layoutManager()->cloneLayout(db.get(), source.get(), L"copy", 0), eDuplicateKey);
  EXPECT_EQ(layoutManager()->cloneLayout(db.get(), nullptr, L"Other", 0), eInvalidInput);
}

// A tab of 1 inserts the copy in front of Layout1, which moves to 2. The block reference's
// attribute is copied as a new object, so erasing the copied reference leaves the source attribute
// in place.
TEST_F(LayoutsTest, CloneCopiesAttributesAndCanInsertAtATab) {
  OdDbBlockTableRecordPtr block = addBlock(L"Tag");
  block->appendOdDbEntity(line({0, 0, 0}, {1, 0, 0}).get());
  OdDbLayoutPtr source = layout(L"Layout1");
  OdDbBlockReferencePtr insert = reference(block, {0, 0, 0});
  recordOf(source)->appendOdDbEntity(insert.get());
  OdDbAttributePtr attribute = OdDbAttribute::createObject();
  attribute->setTag(L"NO");
  insert->appendAttribute(attribute.get());

  ASSERT_EQ(layoutManager()->cloneLayout(db.get(), source.get(), L"First", 1), eOk);
  EXPECT_EQ(layout(L"First")->getTabOrder(), 1);
  EXPECT_EQ(layout(L"Layout1")->getTabOrder(), 2);
  OdDbBlockReferencePtr copied = OdDbBlockReferencePtr(recordOf(layout(L"First"))->newIterator()->entity());
  ASSERT_EQ(copied->attributeIds().size(), 1u);
  EXPECT_NE(copied->attributeIds()[0], attribute->objectId());
  copied->erase(true);
  EXPECT_FALSE(attribute->isErased());
}

// Cloning the model layout gives a paper layout on a new record, which still receives a copy of
// the model-space line.
TEST_F(LayoutsTest, CloningTheModelLayoutMakesAPaperLayout) {
  modelSpace()->appendOdDbEntity(line({0, 0, 0}, {1, 1, 0}).get());
  ASSERT_EQ(layoutManager()->cloneLayout(db.get(), layout(L"Model").get(), L"FromModel", 0), eOk);
  OdDbLayoutPtr copy = layout(L"FromModel");
  EXPECT_FALSE(copy->modelType());
  EXPECT_NE(copy->getBlockTableRecordId(), db->getModelSpaceId());
  EXPECT_EQ(entityCount(recordOf(copy)), 1);
}

// After renaming, the old name is gone, and a case-folded look-up returns the name in the case it
// was given.
TEST_F(LayoutsTest, RenameAndDelete) {
  EXPECT_EQ(layoutManager()->renameLayout(db.get(), L"Layout1", L"Front"), eOk);
  EXPECT_TRUE(layoutManager()->findLayoutNamed(db.get(), L"Layout1").isNull());
  EXPECT_EQ(layout(L"front")->getLayoutName(), OdString(L"Front"));
  EXPECT_EQ(layoutManager()->renameLayout(db.get(), L"Model", L"Other"), eInvalidInput);
  // Model can be neither renamed nor deleted, and the one remaining paper layout cannot be deleted
  // either.
  EXPECT_EQ(layoutManager()->deleteLayout(db.get(), L"Front"), eInvalidInput);  // the last paper layout
  EXPECT_EQ(layoutManager()->deleteLayout(db.get(), L"Model"), eInvalidInput);

  // Back is made current before deletion, so deleting it must erase its layout and record and move
  // the active paper layout to Front.
  const OdDbObjectId backId = layoutManager()->createLayout(db.get(), L"Back");
  layoutManager()->setCurrentLayout(db.get(), backId);
  const OdDbObjectId backRecord = OdDbLayoutPtr(backId.safeOpenObject())->getBlockTableRecordId();
  EXPECT_EQ(layoutManager()->deleteLayout(db.get(), L"Back"), eOk);
  EXPECT_TRUE(backId.isErased());
  EXPECT_TRUE(backRecord.isErased());
  EXPECT_EQ(layoutManager()->findActiveLayout(db.get(), true), OdString(L"Front"));
  EXPECT_EQ(layoutManager()->deleteLayout(db.get(), L"Back"), eLayoutNotFound);
}

TEST_F(LayoutsTest, TemporaryLayoutWithOneViewport) {
  // A new layout showing a model region through one viewport, then the old layout restored.
  const OdDbObjectId newId = layoutManager()->createLayout(db.get(), L"Temp");
  // The active name is read before the switch, so the layout to restore is the one current on
  // entry, here Model.
  const OdString oldName = layoutManager()->findActiveLayout(db.get(), true);
  const OdDbObjectId oldId = layoutManager()->findLayoutNamed(db.get(), oldName);
  layoutManager()->setCurrentLayout(db.get(), newId);
  OdDbLayoutPtr temp = OdDbLayoutPtr(newId.safeOpenObject(OdDb::kForWrite));
  OdDbBlockTableRecordPtr record = recordOf(temp);
  OdDbViewportPtr viewport = OdDbViewport::desc()->create();
  // Defaults are applied and layer 0 is set before the viewport joins the record.
  viewport->setDatabaseDefaults(db.get(), false);
  viewport->setLayer(db->getLayerZeroId(), true, false);
  record->appendOdDbEntity(viewport.get());
  // A 297 by 210 sheet centred on (148.5, 105) spans (0, 0) to (297, 210), which the extents check
  // below expects.
  viewport->setWidth(297);
  viewport->setHeight(210);
  viewport->setCenterPoint(OdGePoint3d(148.5, 105, 0));
  viewport->setViewDirection(OdGeVector3d::kZAxis);
  viewport->setViewTarget(OdGePoint3d::kOrigin);
  // The view is centred on model point (1000, 500) and is 100 model units tall.
  viewport->setViewCenter(OdGePoint2d(1000, 500));
  viewport->setViewHeight(100);
  viewport->setOn();
  layoutManager()->setCurrentLayout(db.get(), oldId);

  // Restoring the layout saved on entry makes model space the active record again.
  EXPECT_EQ(db->getActiveLayoutBTRId(), db->getModelSpaceId());
  OdGeExtents3d extents;
  ASSERT_EQ(record->getGeomExtents(extents), eOk);
  expectPoint(extents.maxPoint(), 297, 210, 0);
  // The model point at the view centre lands on the viewport centre; 100 model units span 210 mm.
  const OdGeMatrix3d toPaper = viewport->modelToPaper();
  // The view looks down the Z axis, so the z of 7 drops out and the view centre lands on the
  // viewport centre.
  expectPoint(toPaper * OdGePoint3d(1000, 500, 7), 148.5, 105, 0);
  // The scale is 210 / 100 = 2.1: a point 50 units above the view centre lands 105 above the paper
  // centre, at 105 + 105 = 210.
  expectPoint(toPaper * OdGePoint3d(1000, 550, 0), 148.5, 210, 0);
}

// Height and view height are both 10, so the scale is 1 and only the quarter-turn twist acts,
// taking the x axis onto the y axis.
TEST(ViewportTest, TwistTurnsThePictureCounterClockwise) {
  OdDbViewportPtr viewport = OdDbViewport::createObject();
  viewport->setHeight(10);
  viewport->setViewHeight(10);
  viewport->setTwistAngle(3.14159265358979323846 / 2);
  expectPoint(viewport->modelToPaper() * OdGePoint3d(1, 0, 0), 0, 1, 0);
}

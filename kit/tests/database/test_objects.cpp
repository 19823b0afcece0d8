// Ids, opening, erasing, classes and handles.
#include <vector>

#include "database_fixture.h"

using ObjectsTest = DatabaseTest;

// A default id is null, it opens to null even when erased objects are allowed, and it belongs to
// no database.
TEST_F(ObjectsTest, NullIdOpensToNull) {
  const OdDbObjectId id;
  EXPECT_TRUE(id.isNull());
  EXPECT_TRUE(id.safeOpenObject().isNull());
  EXPECT_TRUE(id.safeOpenObject(OdDb::kForWrite, true).isNull());
  EXPECT_EQ(id.database(), nullptr);
}

// erase(true) marks the object erased, so a plain open gives null and only an open with the erased
// flag succeeds; erase(false) reverses it.
TEST_F(ObjectsTest, ErasedObjectOpensOnlyWhenAskedFor) {
  const OdDbObjectId id = modelSpace()->appendOdDbEntity(line({0, 0, 0}, {1, 0, 0}).get());
  OdDbObjectPtr object = id.safeOpenObject(OdDb::kForWrite);
  ASSERT_FALSE(object.isNull());
  EXPECT_EQ(object->erase(true), eOk);
  EXPECT_TRUE(id.isErased());
  EXPECT_TRUE(id.safeOpenObject().isNull());
  EXPECT_FALSE(id.safeOpenObject(OdDb::kForRead, true).isNull());
  EXPECT_EQ(object->erase(false), eOk);
  EXPECT_FALSE(id.safeOpenObject().isNull());
}

// Smart-pointer conversion checks the class at run time: a layer cannot become a block record, and
// the throw carries eNotThatKindOfClass.
TEST_F(ObjectsTest, WrongClassConversionRaisesNotThatKindOfClass) {
  OdDbObjectPtr layer = db->getLayerZeroId().safeOpenObject();
  ASSERT_FALSE(layer.isNull());
  try {
    OdDbBlockTableRecordPtr record = layer;
    (void)record;
    FAIL() << "conversion of a layer to a block record succeeded";
  } catch (const OdError_NotThatKindOfClass& error) {
    EXPECT_EQ(error.code(), eNotThatKindOfClass);
  }
  OdDbObjectPtr nothing;
  OdDbLayoutPtr stillNull = nothing;  // null stays null
  EXPECT_TRUE(stillNull.isNull());
}

// isKindOf also accepts base classes: an MInsert block counts as a block reference and an entity,
// but a 2D polyline is not a lightweight polyline.
TEST_F(ObjectsTest, KindTestsAcceptDerivedClasses) {
  OdDbMInsertBlockPtr array = OdDbMInsertBlock::createObject();
  EXPECT_TRUE(array->isKindOf(OdDbBlockReference::desc()));
  EXPECT_TRUE(array->isKindOf(OdDbEntity::desc()));
  OdDb2dPolylinePtr heavy = OdDb2dPolyline::createObject();
  EXPECT_FALSE(heavy->isKindOf(OdDbPolyline::desc()));
  EXPECT_TRUE(OdDbViewport::createObject()->isKindOf(OdDbViewport::desc()));
}

// The class descriptor creates the object as a generic pointer, which converts to a viewport
// pointer.
TEST_F(ObjectsTest, ViewportIsMadeThroughItsClass) {
  OdRxObjectPtr object = OdDbViewport::desc()->create();
  OdDbViewportPtr viewport = object;
  EXPECT_FALSE(viewport.isNull());
}

// A requested handle is used when free; the second request for 0x5000 gets another handle, and
// both resolve back to their ids.
TEST_F(ObjectsTest, HandlesAreUniqueAndFoundAgain) {
  OdDbLinePtr first = line({0, 0, 0}, {1, 0, 0});
  OdDbLinePtr second = line({0, 0, 0}, {2, 0, 0});
  const OdDbObjectId firstId = modelSpace()->appendOdDbEntity(first.get(), OdDbHandle(0x5000));
  const OdDbObjectId secondId = modelSpace()->appendOdDbEntity(second.get(), OdDbHandle(0x5000));  // taken
  EXPECT_EQ(firstId.getHandle(), OdDbHandle(0x5000));
  EXPECT_NE(secondId.getHandle(), OdDbHandle(0x5000));
  EXPECT_EQ(db->getOdDbObjectId(OdDbHandle(0x5000)), firstId);
  EXPECT_EQ(db->getOdDbObjectId(secondId.getHandle()), secondId);
  // A handle never given out resolves to a null id.
  EXPECT_TRUE(db->getOdDbObjectId(OdDbHandle(0x7FFFFFFF)).isNull());
  // Parsing reads hex in either case, and ascii() writes it back in uppercase: 0x1F gives "1F".
  EXPECT_EQ(OdDbHandle(OdString(L"1f")).value(), 0x1Fu);
  EXPECT_EQ(OdDbHandle(0x1F).ascii(), OdString(L"1F"));
}

// An entity that already has an owner, a null entity, and a record not yet in the database are all
// refused with OdError.
TEST_F(ObjectsTest, AppendingRefusesEntitiesOfAnotherOwner) {
  OdDbLinePtr entity = line({0, 0, 0}, {1, 0, 0});
  modelSpace()->appendOdDbEntity(entity.get());
  OdDbBlockTableRecordPtr block = addBlock(L"B");
  EXPECT_THROW(block->appendOdDbEntity(entity.get()), OdError);
  EXPECT_THROW(block->appendOdDbEntity(nullptr), OdError);
  OdDbBlockTableRecordPtr loose = OdDbBlockTableRecord::createObject();
  EXPECT_THROW(loose->appendOdDbEntity(line({0, 0, 0}, {1, 1, 0}).get()), OdError);
}

// Releasing the database detaches objects still held by smart pointers: they lose database and id
// but keep their own data.
TEST_F(ObjectsTest, ObjectHeldAfterTheDatabaseBelongsToNone) {
  OdDbLinePtr entity = line({0, 0, 0}, {1, 0, 0});
  modelSpace()->appendOdDbEntity(entity.get());
  EXPECT_EQ(entity->database(), db.get());
  db.release();
  EXPECT_EQ(entity->database(), nullptr);
  EXPECT_TRUE(entity->objectId().isNull());
  expectPoint(entity->endPoint(), 1, 0, 0);
}

// Names fold case: "walls" clashes with "Walls" on add, and renaming onto the existing layer "0"
// gives eDuplicateKey.
TEST_F(ObjectsTest, SymbolTableNamesIgnoreCaseAndStayUnique) {
  OdDbLayerTablePtr layers = OdDbLayerTablePtr(db->getLayerTableId().safeOpenObject(OdDb::kForWrite));
  OdDbLayerTableRecordPtr walls = OdDbLayerTableRecord::createObject();
  walls->setName(L"Walls");
  const OdDbObjectId id = layers->add(walls.get());
  EXPECT_EQ(layers->getAt(L"WALLS"), id);
  OdDbLayerTableRecordPtr again = OdDbLayerTableRecord::createObject();
  again->setName(L"walls");
  EXPECT_THROW(layers->add(again.get()), OdError);
  EXPECT_EQ(walls->setName(L"0"), eDuplicateKey);
  // The rename frees "Walls", so looking up "walls" later finds nothing while "doors" finds the
  // renamed layer.
  EXPECT_EQ(walls->setName(L"Doors"), eOk);
  // Folding does not depend on the process locale (the tests run in the "C" locale).
  OdDbLayerTableRecordPtr umlaut = OdDbLayerTableRecord::createObject();
  // U+00C4 and its lowercase form U+00E4 must fold together for the look-up below to find this
  // layer.
  umlaut->setName(L"\u00C4nderung");
  const OdDbObjectId umlautId = layers->add(umlaut.get());
  EXPECT_EQ(layers->getAt(L"\u00E4NDERUNG"), umlautId);
  EXPECT_TRUE(layers->getAt(L"walls").isNull());
  EXPECT_EQ(layers->getAt(L"doors"), id);
}

TEST_F(ObjectsTest, DefaultDrawingHasItsStandardObjects) {
  EXPECT_FALSE(db->getLayerZeroId().isNull());
  EXPECT_FALSE(db->getLinetypeByLayerId().isNull());
  EXPECT_FALSE(db->getLinetypeByBlockId().isNull());
  EXPECT_FALSE(db->getLinetypeContinuousId().isNull());
  EXPECT_FALSE(db->getTextStyleStandardId().isNull());
  OdDbViewportTablePtr viewports = OdDbViewportTablePtr(db->getViewportTableId().safeOpenObject());
  OdDbViewportTableRecordPtr active = OdDbViewportTableRecordPtr(viewports->getActiveViewportId().safeOpenObject());
  ASSERT_FALSE(active.isNull());
  EXPECT_TRUE(active->viewDirection().isEqualTo(OdGeVector3d::kZAxis));
  EXPECT_EQ(db->getActiveLayoutBTRId(), db->getModelSpaceId());
}

// setDatabaseDefaults overwrites the colour index 3 set earlier with ByLayer, and puts the entity
// on layer 0 with ByLayer lineweight.
TEST_F(ObjectsTest, EntityDefaultsComeFromTheDatabase) {
  OdDbLinePtr entity = line({0, 0, 0}, {1, 0, 0});
  entity->setColorIndex(3);
  entity->setDatabaseDefaults(db.get());
  EXPECT_EQ(entity->layerId(), db->getLayerZeroId());
  EXPECT_EQ(entity->layer(), OdString(L"0"));
  EXPECT_TRUE(entity->entityColor().isByLayer());
  EXPECT_EQ(entity->lineWeight(), OdDb::kLnWtByLayer);
  EXPECT_EQ(entity->visibility(), OdDb::kVisible);
}

// System variable names fold case; an unknown name reads as null and fails to write with
// eKeyNotFound.
TEST_F(ObjectsTest, SystemVariablesByName) {
  OdResBufPtr lineweight = db->getSysVar(L"LWDEFAULT");
  ASSERT_FALSE(lineweight.isNull());
  EXPECT_EQ(lineweight->getInt16(), OdDb::kLnWt025);
  OdResBufPtr value = OdResBuf::newRb(OdResBuf::kRtInt16);
  value->setInt16(50);
  // Writing 50 sets LWDEFAULT to kLnWt050; getNearestLineWeight then rounds 24 up to the 25
  // weight.
  EXPECT_EQ(db->setSysVar(L"lwdefault", value.get()), eOk);
  EXPECT_EQ(db->getLWDEFAULT(), OdDb::kLnWt050);
  EXPECT_TRUE(db->getSysVar(L"NOSUCHVAR").isNull());
  EXPECT_EQ(db->setSysVar(L"NOSUCHVAR", value.get()), eKeyNotFound);
  EXPECT_EQ(OdDbDatabase::getNearestLineWeight(24), OdDb::kLnWt025);
}

TEST_F(ObjectsTest, HandlesChosenToCollideStillResolve) {
  // Handles that are multiples of a large power of two all want the same slot.
  OdDbBlockTableRecordPtr model = modelSpace();
  std::vector<OdDbObjectId> ids;
  // The handles 1 << 24 to 2000 << 24 all share their low 24 bits of zero; every one must resolve
  // to its own id.
  for (OdUInt64 i = 1; i <= 2000; ++i) {
    ids.push_back(model->appendOdDbEntity(line({0, 0, 0}, {1, 0, 0}).get(), OdDbHandle(i << 24)));
  }
  for (OdUInt64 i = 1; i <= 2000; ++i) {
    EXPECT_EQ(db->getOdDbObjectId(OdDbHandle(i << 24)), ids[i - 1]);
  }
  // 2001 << 24 was never given out, so it resolves to a null id.
  EXPECT_TRUE(db->getOdDbObjectId(OdDbHandle(OdUInt64(2001) << 24)).isNull());
}

TEST_F(ObjectsTest, ManyObjectsKeepTheirIdsAndAreAllLetGoWithTheDatabase) {
  // Enough objects to fill the growing stub blocks and several blocks of the largest size.
  OdDbBlockTableRecordPtr model = modelSpace();
  std::vector<OdDbLinePtr> entities;
  std::vector<OdDbObjectId> ids;
  // 10000 lines are kept alive in the vector so their database links can be checked after release.
  for (int i = 0; i < 10000; ++i) {
    entities.push_back(line({double(i), 0, 0}, {double(i), 1, 0}));
    ids.push_back(model->appendOdDbEntity(entities.back().get()));
  }
  for (std::size_t i = 0; i < ids.size(); ++i) {
    ASSERT_EQ(db->getOdDbObjectId(ids[i].getHandle()), ids[i]);
    ASSERT_EQ(entities[i]->objectId(), ids[i]);
  }
  // Once the database is released, every held line must report no database.
  db.release();
  for (const OdDbLinePtr& entity : entities) ASSERT_EQ(entity->database(), nullptr);
}

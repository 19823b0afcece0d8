// Walking block records and dictionaries.
#include <vector>

#include "database_fixture.h"

using IterationTest = DatabaseTest;

namespace {
// Collects the end-point x of every entry the iterator reaches; each entry is converted to a line,
// so the record must hold only lines or the conversion throws. The second argument true makes the
// walk skip erased entries.
std::vector<double> walkEndX(const OdDbBlockTableRecordPtr& record) {
  std::vector<double> ends;
  for (OdDbObjectIteratorPtr it = record->newIterator(true, true, false); !it->done(); it->step()) {
    OdDbLinePtr entity = OdDbLinePtr(it->objectId().safeOpenObject());
    ends.push_back(entity->endPoint().x);
  }
  return ends;
}
}  // namespace

// Five lines end at x = 1 to 5; erasing ids[0] (x = 1) and ids[3] (x = 4) leaves 2, 3 and 5, still
// in append order.
TEST_F(IterationTest, WalksInOrderSkippingErased) {
  OdDbBlockTableRecordPtr model = modelSpace();
  std::vector<OdDbObjectId> ids;
  for (int i = 1; i <= 5; ++i) ids.push_back(model->appendOdDbEntity(line({0, 0, 0}, {double(i), 0, 0}).get()));
  ids[0].safeOpenObject(OdDb::kForWrite)->erase(true);
  ids[3].safeOpenObject(OdDb::kForWrite)->erase(true);
  EXPECT_EQ(walkEndX(model), (std::vector<double>{2, 3, 5}));
  // Without skipping, erased entries are visited too, and entity() opens them only on request.
  int visited = 0;
  // With skipping off in both newIterator and step, all five entries are reached, erased ones
  // included, so visited must end at 5.
  for (OdDbObjectIteratorPtr it = model->newIterator(true, false); !it->done(); it->step(true, false)) {
    ++visited;
    if (it->objectId() == ids[0]) {
      // The default entity() call gives null for an erased entry; passing true as the second
      // argument opens it anyway.
      EXPECT_TRUE(it->entity().isNull());
      EXPECT_FALSE(it->entity(OdDb::kForRead, true).isNull());
    }
  }
  EXPECT_EQ(visited, 5);
}

// Erasing the entry under the iterator must not end or derail the walk: all four lines are seen
// once each, in order.
TEST_F(IterationTest, ErasingTheCurrentEntityDuringTheWalk) {
  OdDbBlockTableRecordPtr model = modelSpace();
  for (int i = 1; i <= 4; ++i) model->appendOdDbEntity(line({0, 0, 0}, {double(i), 0, 0}).get());
  std::vector<double> seen;
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity(OdDb::kForWrite);
    seen.push_back(OdDbLinePtr(entity)->endPoint().x);
    EXPECT_EQ(entity->erase(true), eOk);
  }
  EXPECT_EQ(seen, (std::vector<double>{1, 2, 3, 4}));
  // The default iterator skips erased entries, so with all four erased a fresh iterator starts out
  // done.
  EXPECT_TRUE(model->newIterator()->done());
}

// The iterator is not a snapshot: the 100 lines appended while the first entry is current are
// reached too, giving 1 + 100 = 101 visits.
TEST_F(IterationTest, EntitiesAppendedDuringTheWalkAreReached) {
  OdDbBlockTableRecordPtr model = modelSpace();
  model->appendOdDbEntity(line({0, 0, 0}, {1, 0, 0}).get());
  int visited = 0;
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
    if (++visited == 1) {
      // The ++visited == 1 guard appends only once; appending on every visit would keep the walk
      // from ending.
      for (int i = 0; i < 100; ++i) model->appendOdDbEntity(line({0, 0, 0}, {2, 0, 0}).get());
    }
  }
  EXPECT_EQ(visited, 101);
}

// newIterator(false) starts at the last entry and step(false) moves backwards, so x comes out 3,
// 2, 1.
TEST_F(IterationTest, BackwardWalk) {
  OdDbBlockTableRecordPtr model = modelSpace();
  for (int i = 1; i <= 3; ++i) model->appendOdDbEntity(line({0, 0, 0}, {double(i), 0, 0}).get());
  std::vector<double> ends;
  for (OdDbObjectIteratorPtr it = model->newIterator(false); !it->done(); it->step(false)) {
    ends.push_back(OdDbLinePtr(it->entity())->endPoint().x);
  }
  EXPECT_EQ(ends, (std::vector<double>{3, 2, 1}));
}

// Key lookup folds case, while collated iteration gives the names back as stored, in insertion
// order.
TEST_F(IterationTest, DictionaryKeysIgnoreCaseAndKeepInsertionOrder) {
  OdDbDictionaryPtr named = OdDbDictionaryPtr(db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite));
  OdDbDictionaryPtr dictionary = OdDbDictionary::createObject();
  named->setAt(L"TEST", dictionary.get());
  const OdDbObjectId zebra = dictionary->setAt(L"Zebra", OdDbDictionary::createObject().get());
  const OdDbObjectId apple = dictionary->setAt(L"apple", OdDbDictionary::createObject().get());
  EXPECT_EQ(dictionary->getAt(L"ZEBRA"), zebra);
  EXPECT_TRUE(dictionary->has(L"Apple"));
  EXPECT_TRUE(dictionary->getAt(L"pear").isNull());
  // The overload that opens the object also gives null, not a throw, for a missing key.
  EXPECT_TRUE(dictionary->getAt(L"pear", OdDb::kForRead).isNull());

  std::vector<OdString> collated;
  for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(OdRx::kDictCollated); !it->done(); it->next()) {
    collated.push_back(it->name());
  }
  EXPECT_EQ(collated, (std::vector<OdString>{OdString(L"Zebra"), OdString(L"apple")}));
  // Only the first entry is checked. The sort does not fold case: folded, "apple" would precede
  // "zebra", so finding Zebra first shows uppercase codes rank below lowercase ones.
  OdDbDictionaryIteratorPtr sorted = dictionary->newIterator(OdRx::kDictSorted);
  EXPECT_EQ(sorted->objectId(), zebra);  // "Z" sorts before "a"

  // Removal matches case-insensitively; the second call finds nothing left and reports
  // eKeyNotFound, while apple stays and the count drops to 1.
  EXPECT_EQ(dictionary->remove(L"ZEBRA"), eOk);
  EXPECT_EQ(dictionary->remove(L"zebra"), eKeyNotFound);
  EXPECT_EQ(dictionary->getAt(L"apple"), apple);
  EXPECT_EQ(dictionary->numEntries(), 1u);
}

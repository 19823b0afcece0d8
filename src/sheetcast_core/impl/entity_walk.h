#pragma once
// Walks over the entities of a block record that open nothing per entity: the ids are read
// straight from the record and each entity is reached without taking a reference, so a record of
// millions of entities costs little more than touching each once.

#include "db_block_table.h"
#include "db_entity.h"
#include "impl/entity_visibility.h"

namespace sheetcast {
namespace impl {

// Whether objects are of a class or of one derived from it (as isKindOf), remembering the answer
// for the last class asked about: a record's entities come in long runs of a few classes, so most
// answers cost a comparison instead of a walk up the class tree.
class ClassTest {
 public:
  explicit ClassTest(const OdRxClass* wanted) : m_wanted(wanted) {}

  // objectClass is the object's isA().
  bool operator()(const OdRxClass* objectClass) {
    if (objectClass != m_lastClass) {
      m_lastClass = objectClass;
      m_lastAnswer = m_wanted != nullptr && objectClass->isDerivedFrom(m_wanted);
    }
    return m_lastAnswer;
  }

 private:
  const OdRxClass* const m_wanted;
  const OdRxClass* m_lastClass = nullptr;
  bool m_lastAnswer = false;
};

// Calls visit(const OdDbEntity&) for every entity of record that is not erased, in the record's
// order. An object that is not an entity goes through the kit's class-testing cast, which raises
// the kit's class error (as opening it as an entity would). The entities stay alive with the
// drawing; visit must not change the record.
template <typename Visit>
void ForEachEntity(const OdDbBlockTableRecord& record, Visit&& visit) {
  ClassTest isEntity(OdDbEntity::desc());
  for (const OdDbObjectId& id : record.entityIds()) {
    const OdDbObject* object = id.object(false);
    if (object == nullptr) {
      continue;
    }
    if (isEntity(object->isA())) {
      visit(static_cast<const OdDbEntity&>(*object));
      continue;
    }
    const OdDbEntityPtr converted(object);  // raises unless the class gives an entity
    visit(*converted);
  }
}

// ForEachEntity over the entities that are visible (see EntityVisibility).
template <typename Visit>
void ForEachVisibleEntity(const OdDbBlockTableRecord& record, EntityVisibility& visibility, Visit&& visit) {
  ForEachEntity(record, [&](const OdDbEntity& entity) {
    if (visibility.IsVisible(entity)) {
      visit(entity);
    }
  });
}

}  // namespace impl
}  // namespace sheetcast

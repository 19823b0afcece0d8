#pragma once
// A walk over the visible entities of a block record that opens nothing per entity: the ids are
// read straight from the record and each entity is reached without taking a reference, so a
// record of millions of entities costs little more than touching each once.

#include "db_block_table.h"
#include "db_entity.h"
#include "impl/entity_visibility.h"

namespace sheetcast {
namespace impl {

// Calls visit(const OdDbEntity&) for every entity of record that is not erased and is visible
// (see EntityVisibility), in the record's order. An object that is not an entity goes through
// the kit's class-testing cast, which raises the kit's class error (as opening it as an entity
// would). The entities stay alive with the drawing; visit must not change the record.
template <typename Visit>
void ForEachVisibleEntity(const OdDbBlockTableRecord& record, EntityVisibility& visibility, Visit&& visit) {
  const OdRxClass* const entityClass = OdDbEntity::desc();
  for (const OdDbObjectId& id : record.entityIds()) {
    const OdDbObject* object = id.object(false);
    if (object == nullptr) {
      continue;
    }
    if (object->isKindOf(entityClass)) {
      const auto& entity = static_cast<const OdDbEntity&>(*object);
      if (visibility.IsVisible(entity)) {
        visit(entity);
      }
      continue;
    }
    const OdDbEntityPtr converted(object);  // raises unless the class gives an entity
    if (visibility.IsVisible(*converted)) {
      visit(*converted);
    }
  }
}

}  // namespace impl
}  // namespace sheetcast

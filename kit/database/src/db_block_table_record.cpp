#include <algorithm>
#include <cmath>
#include <cstring>

#include "db_block_table.h"
#include "db_curves.h"
#include "db_database.h"
#include "db_sortents_table.h"
#include "db_text.h"
#include "od_error.h"

ODDB_DEFINE_MEMBERS(OdDbBlockTableRecord, OdDbSymbolTableRecord)

const OdChar* const OdDbBlockTableRecord::kModelSpaceName = L"*Model_Space";
const OdChar* const OdDbBlockTableRecord::kPaperSpaceName = L"*Paper_Space";

OdDbObjectId OdDbBlockTableRecord::appendOdDbEntity(OdDbEntity* entity, OdDbHandle handle) {
  if (!entity) throw OdError(eInvalidInput, L"a null entity cannot be appended");
  OdDbDatabase* db = database();
  if (!db) throw OdError(eNotInDatabase, L"the block record is in no database");
  const OdDbObjectId owner = entity->ownerId();
  if (!owner.isNull() && owner != objectId()) {
    throw OdError(eInvalidInput, L"the entity belongs to another owner");
  }
  const OdDbObjectId id = db->addOdDbObject(entity, objectId(), handle);
  entity->setOwnerId(objectId());
  m_entities.ids.append(id);
  return id;
}

void OdDbBlockTableRecord::reserveEntities(unsigned count) { m_entities.ids.reserve(m_entities.ids.size() + count); }

OdDbObjectIteratorPtr OdDbBlockTableRecord::newIterator(bool atBeginning, bool skipErased, bool) const {
  OdDbObjectIteratorPtr iterator = OdRxObjectImpl<OdDbObjectIterator>::createObject(this, &m_entities.ids);
  iterator->start(atBeginning, skipErased);
  return iterator;
}

void OdDbBlockTableRecord::drawOrder(OdDbObjectIdArray& ids) const {
  const OdDbObject* object = m_sortentsTableId.object();
  if (!object || !object->isKindOf(OdDbSortentsTable::desc())) {
    ids = m_entities.ids;
    return;
  }
  static_cast<const OdDbSortentsTable*>(object)->getFullDrawOrder(m_entities.ids, ids);
}

bool OdDbBlockTableRecord::isAnonymous() const {
  const OdString& name = getName();
  return !name.isEmpty() && name.c_str()[0] == L'*';
}

bool OdDbBlockTableRecord::hasAttributeDefinitions() const {
  return std::any_of(m_entities.ids.begin(), m_entities.ids.end(), [](const OdDbObjectId& id) {
    return dynamic_cast<const OdDbAttributeDefinition*>(id.object()) != nullptr;
  });
}

OdResult OdDbBlockTableRecord::subErase(bool eraseIt) {
  if (!eraseIt) return eOk;
  for (const OdDbObjectId& id : m_entities.ids) {
    OdDbObject* object = id.object();
    if (object) object->erase(true);
  }
  return eOk;
}

namespace {
// A point through the identity transform, exactly as the full product gives it: a finite
// coordinate plus the zero terms (so -0 becomes +0). A non-finite coordinate meets the zero
// terms (infinity times zero is NaN), so such a point takes the full product.
void addUntransformedPoint(const OdGePoint3d& point, OdGeExtents3d& box) {
  if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) {
    box.addPoint(OdGeMatrix3d::kIdentity * point);
    return;
  }
  box.addPoint(OdGePoint3d(point.x + 0.0, point.y + 0.0, point.z + 0.0));
}
}  // namespace

bool OdDbBlockTableRecord::addEntityExtents(const OdGeMatrix3d& transform, OdGeExtents3d& box,
                                            OdDbExtentsContext& context, bool skipAttributeDefinitions) const {
  bool added = false;
  // The kit's class tests rather than dynamic_cast: over millions of entities the language's
  // casts (which compare type names) cost as much as the extents themselves.
  const OdRxClass* const entityClass = OdDbEntity::desc();
  const OdRxClass* const attributeDefinitionClass = OdDbAttributeDefinition::desc();
  // Lines are most of a large drawing: untransformed, their box is their two points, taken here
  // without the general entity call and matrix product (bit for bit the same box).
  const OdRxClass* const lineClass = OdDbLine::desc();
  const bool identity = std::memcmp(&transform, &OdGeMatrix3d::kIdentity, sizeof(OdGeMatrix3d)) == 0;
  for (const OdDbObjectId& id : m_entities.ids) {
    const OdDbObject* object = id.object();
    if (!object) continue;
    if (identity && object->isA() == lineClass) {
      const auto* line = static_cast<const OdDbLine*>(object);
      ++context.visits;
      addUntransformedPoint(line->startPoint(), box);
      addUntransformedPoint(line->endPoint(), box);
      added = true;
      continue;
    }
    if (!object->isKindOf(entityClass)) continue;
    const auto* entity = static_cast<const OdDbEntity*>(object);
    if (skipAttributeDefinitions && entity->isKindOf(attributeDefinitionClass)) continue;
    ++context.visits;
    if (entity->addExtentsTo(transform, box, context)) added = true;
  }
  return added;
}

const OdGeExtents3d& OdDbBlockTableRecord::looseBox(OdDbExtentsContext& context) const {
  const OdDbStub* self = objectId().stub();
  auto found = context.blockBoxes.find(self);
  if (found != context.blockBoxes.end()) return found->second;
  OdGeExtents3d box;
  context.openBlocks.push_back(self);
  ++context.depth;
  addEntityExtents(OdGeMatrix3d::kIdentity, box, context, true);
  --context.depth;
  context.openBlocks.pop_back();
  return context.blockBoxes[self] = box;
}

bool OdDbBlockTableRecord::addContentExtents(const OdGeMatrix3d& transform, OdGeExtents3d& box,
                                             OdDbExtentsContext& context, bool skipAttributeDefinitions) const {
  const OdDbStub* self = objectId().stub();
  if (context.depth >= OdDbExtentsContext::kMaxBlockNesting) return false;
  if (self && std::find(context.openBlocks.begin(), context.openBlocks.end(), self) != context.openBlocks.end()) {
    return false;  // a block inside itself: its second visit adds nothing
  }
  if (context.depth > 0 && context.visits > OdDbExtentsContext::kVisitBudget) context.loose = true;
  if (context.loose && context.depth > 0) {
    OdGeExtents3d corners = looseBox(context);
    if (!corners.isValidExtents()) return false;
    box.addExt(corners.transformBy(transform));
    return true;
  }
  context.openBlocks.push_back(self);
  ++context.depth;
  const bool added = addEntityExtents(transform, box, context, skipAttributeDefinitions);
  --context.depth;
  context.openBlocks.pop_back();
  return added;
}

OdResult OdDbBlockTableRecord::getGeomExtents(OdGeExtents3d& extents) const {
  return getGeomExtents(extents, nullptr);
}

OdResult OdDbBlockTableRecord::getGeomExtents(OdGeExtents3d& extents, OdDbTextMeasurer* textMeasurer) const {
  // The record itself is not a nesting level: depth counts the references being expanded.
  OdDbExtentsContext context;
  context.textMeasurer = textMeasurer;
  context.openBlocks.push_back(objectId().stub());
  OdGeExtents3d box;
  if (!addEntityExtents(OdGeMatrix3d::kIdentity, box, context, false) || !box.isValidExtents()) {
    return eInvalidExtents;
  }
  extents = box;
  return eOk;
}

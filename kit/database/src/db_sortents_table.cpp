/*
 * Orders a given set of entities by the table's stored draw order. Entities listed in m_order come
 * first, in that order and each only once. The remaining entities follow in the order the caller
 * gave them.
 */
#include "db_sortents_table.h"

#include <unordered_set>

ODDB_DEFINE_MEMBERS(OdDbSortentsTable, OdDbObject)

void OdDbSortentsTable::getFullDrawOrder(const OdDbObjectIdArray& entities, OdDbObjectIdArray& result) const {
  result.clear();
  result.reserve(entities.size());
  std::unordered_set<OdDbStub*> members;
  members.reserve(entities.size());
  for (const OdDbObjectId& id : entities) members.insert(id.stub());
  std::unordered_set<OdDbStub*> placed;
  placed.reserve(m_order.size());
  for (const OdDbObjectId& id : m_order) {
    if (members.count(id.stub()) != 0 && placed.insert(id.stub()).second) result.append(id);
  }
  for (const OdDbObjectId& id : entities) {
    if (placed.count(id.stub()) == 0) result.append(id);
  }
}

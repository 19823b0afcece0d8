#pragma once
// The draw order of one block record's entities. CAD programs keep it as sort handles beside the
// entities' own handles; readers resolve those into the order kept here. Entities of the record
// that the order does not list are drawn after the listed ones, in the record's order.
#include "db_object.h"

class OdDbSortentsTable : public OdDbObject {
  ODDB_DECLARE_MEMBERS(OdDbSortentsTable);

 public:
  OdDbSortentsTable() = default;

  // The block record whose entities are ordered.
  OdDbObjectId blockId() const { return m_blockId; }
  void setBlockId(OdDbObjectId blockId) { m_blockId = blockId; }

  // Replaces the order: entities of the record, first drawn first.
  void setDrawOrder(const OdDbObjectIdArray& entities) { m_order = entities; }
  const OdDbObjectIdArray& drawOrder() const { return m_order; }

  // Every entity of `entities` (the record's list) exactly once: the listed order first, then
  // the rest in their own order. Ids of the order missing from `entities` are left out.
  void getFullDrawOrder(const OdDbObjectIdArray& entities, OdDbObjectIdArray& result) const;

 private:
  OdDbObjectId m_blockId;
  OdDbObjectIdArray m_order;
};
using OdDbSortentsTablePtr = OdSmartPtr<OdDbSortentsTable>;

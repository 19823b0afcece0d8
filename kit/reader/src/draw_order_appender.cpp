/*
 * Builds one OdDbSortentsTable for a block record from the sort-handle pairs a reader collected.
 * Each entity appended to the record gets a key (the sort handle mapped to its file handle, or
 * else that handle itself), the entities are stable-sorted by key, and the resulting id order goes
 * into a new table owned by the record.
 */
#include "draw_order_appender.h"

#include <algorithm>
#include <unordered_map>

#include "db_block_table.h"
#include "db_sortents_table.h"

namespace dxf {

void appendDrawOrder(ReadContext& context, std::uint64_t blockRecordHandle,
                     const std::vector<SortHandleEntry>& entries) {
  const OdDbObjectId recordId = context.idOfHandle(blockRecordHandle);
  OdDbObject* object = recordId.object();
  if (entries.empty() || !object || !object->isKindOf(OdDbBlockTableRecord::desc())) return;
  auto* record = static_cast<OdDbBlockTableRecord*>(object);
  // One table per record: further ones (a damaged or hostile file) would only redo the work.
  if (!record->sortentsTableId().isNull()) return;
  std::unordered_map<std::uint64_t, std::uint64_t> sortHandles;
  // For a repeated entity handle, the last entry's sort handle wins.
  for (const SortHandleEntry& entry : entries) sortHandles[entry.entityHandle] = entry.sortHandle;

  struct Keyed {
    std::uint64_t key;
    OdDbObjectId entity;
  };
  std::vector<Keyed> keyed;
  const auto& appended = context.fileHandles().entitiesOf(recordId);
  keyed.reserve(appended.size());
  // An entity without a file handle sorts as the one before it, so it stays behind it.
  std::uint64_t previousHandle = 0;
  for (const EntityFileHandles::Entry& entry : appended) {
    // Example: file handles 0x20, none, 0x21 with no table entries give keys 0x20, 0x20, 0x21.
    const std::uint64_t handle = entry.handle != 0 ? entry.handle : previousHandle;
    auto found = entry.handle != 0 ? sortHandles.find(entry.handle) : sortHandles.end();
    keyed.push_back(Keyed{found != sortHandles.end() ? found->second : handle, entry.entity});
    previousHandle = handle;
  }
  // A stable sort keeps equal keys in append order, which keeps a handle-less entity behind the
  // one before it.
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
  OdDbObjectIdArray order;
  order.reserve(static_cast<unsigned>(keyed.size()));
  for (const Keyed& item : keyed) order.append(item.entity);

  auto table = OdDbSortentsTable::createObject();
  table->setBlockId(recordId);
  table->setDrawOrder(order);
  // The table is added with the record as owner, and its id is set on the record.
  record->setSortentsTableId(context.database()->addOdDbObject(table.get(), recordId));
}

}  // namespace dxf

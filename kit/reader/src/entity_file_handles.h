#pragma once
// The file handles of the entities appended while reading, per block record in appending order:
// objects read later (draw-order tables, spatial filters) name entities by these handles, and
// the database gives its own.
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "db_object_id.h"

namespace dxf {

class EntityFileHandles {
 public:
  struct Entry {
    OdDbObjectId entity;
    std::uint64_t handle;  // 0: the file gave none
  };

  void noteEntity(OdDbObjectId blockRecord, OdDbObjectId entity, std::uint64_t handle) {
    m_byBlock[blockRecord.stub()].push_back(Entry{entity, handle});
  }
  // The entities appended to the record, in order (empty for an unknown record).
  const std::vector<Entry>& entitiesOf(OdDbObjectId blockRecord) const;

 private:
  std::unordered_map<OdDbStub*, std::vector<Entry>> m_byBlock;
};

}  // namespace dxf

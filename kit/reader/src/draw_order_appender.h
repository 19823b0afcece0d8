#pragma once
// Draw order as drawing files keep it: a block record's entities sorted by sort handle, where a
// listed entity takes the sort handle the table gives it and every other its own handle. The DXF
// and DWG readers hand the table over here; the order lands in the database as the record's
// OdDbSortentsTable.
#include <cstdint>
#include <vector>

#include "dxf_read_context.h"

namespace dxf {

struct SortHandleEntry {
  std::uint64_t entityHandle = 0;
  std::uint64_t sortHandle = 0;
};

// Orders the entities of the block record with file handle `blockRecordHandle`. Entries naming
// no entity of the record are ignored; a record that is not a block record, or that has its
// order already, is left alone.
void appendDrawOrder(ReadContext& context, std::uint64_t blockRecordHandle,
                     const std::vector<SortHandleEntry>& entries);

}  // namespace dxf

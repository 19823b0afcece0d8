#pragma once
// Table records (layers, linetypes, text styles, viewports, dimension styles, block headers) and
// the control objects that list them, written as the records of a DXF TABLES section.
#include <cstdint>
#include <vector>

#include "dwg_object_context.h"

namespace dwg {

// The entries of a control object (block control: the listed blocks, then model and paper
// space). False when the object is damaged.
bool readControlEntries(std::uint64_t controlHandle, const ObjectContext& context, std::vector<std::uint64_t>& entries);

// Reads a table record, notes its name in `context.names` and writes its record. False when the
// object is damaged or not a table record.
bool writeTableRecord(const ObjectFrame& frame, ObjectContext& context, RecordWriter& writer);

// Notes in `context.keptApplications` the application records of the control object whose
// extended data the appending layer keeps. Damaged records are passed over.
void readKeptApplications(std::uint64_t appIdControl, ObjectContext& context);

// What a block header says beyond its name.
struct BlockHeader {
  std::uint64_t handle = 0;
  std::string name;
  Point3 origin;
  std::string xrefPath, description;
  std::uint64_t blockEntity = 0, endBlockEntity = 0, layout = 0;
  std::uint64_t firstEntity = 0, lastEntity = 0;
  bool anonymous = false;
};
bool readBlockHeader(const ObjectFrame& frame, const ObjectContext& context, BlockHeader& header);

}  // namespace dwg

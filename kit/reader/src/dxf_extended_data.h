#pragma once
// The extended data of an entity that the kit keeps: the hyperlink application's ("PE_URL").
// Other applications' data is skipped: nothing reads it, and it would cost memory on every
// entity of a large drawing.
#include <string_view>

#include "db_object.h"
#include "dxf_read_context.h"
#include "dxf_record_reader.h"

namespace dxf {

// True for the name of an application whose extended data is kept (compared ignoring ASCII
// case): readers of other formats need not hand over any other.
bool keepsExtendedDataOf(std::string_view application);

// Stores the kept applications' parts of record's extended data on object (nothing when the
// record has none). Groups whose value did not parse are left out.
void readKeptExtendedData(const Record& record, ReadContext& context, OdDbObject& object);

}  // namespace dxf

#pragma once
// The extended data of an entity that the kit keeps: the hyperlink application's ("PE_URL").
// Other applications' data is skipped: nothing reads it, and it would cost memory on every
// entity of a large drawing.
#include "db_object.h"
#include "dxf_read_context.h"
#include "dxf_record_reader.h"

namespace dxf {

// Stores the kept applications' parts of record's extended data on object (nothing when the
// record has none). Groups whose value did not parse are left out.
void readKeptExtendedData(const Record& record, ReadContext& context, OdDbObject& object);

}  // namespace dxf

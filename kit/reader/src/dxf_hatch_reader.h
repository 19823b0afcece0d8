#pragma once
// HATCH records: boundary paths (polyline and edge loops), pattern and gradient data.
#include "db_entity.h"
#include "dxf_record_reader.h"

namespace dxf {

class ReadContext;

// The hatch of the record (layer and colour are set by the caller); null when refused. Counts in
// the record are only hints: loops, edges and vertices are read as far as their groups go.
OdDbEntityPtr readHatch(const Record& record, ReadContext& context);

}  // namespace dxf

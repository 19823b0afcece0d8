#pragma once
// Readers of annotation entities: leaders, multileaders and tables.
#include "db_entity.h"
#include "dxf_record_reader.h"

namespace dxf {

class ReadContext;

// A LEADER with its arrowhead resolved from its dimension style and the style overrides of its
// extended data.
OdDbEntityPtr readLeader(const Record& record, ReadContext& context);
// A MULTILEADER: its leaders, landings and content, its arrowhead by its own groups.
OdDbEntityPtr readMultiLeader(const Record& record, ReadContext& context);
// An ACAD_TABLE: a reference of its anonymous block.
OdDbEntityPtr readTable(const Record& record, ReadContext& context);

}  // namespace dxf

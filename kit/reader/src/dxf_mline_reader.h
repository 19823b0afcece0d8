#pragma once
// The reader of multilines (MLINE) and their styles (MLINESTYLE). Styles are objects, read after
// the entities: each multiline is linked to its style once the objects are read.
#include "db_entity.h"
#include "dxf_read_context.h"
#include "dxf_record_reader.h"

namespace dxf {

// The multiline of an MLINE record; its style is looked up by linkMlineStyles().
OdDbEntityPtr readMline(const Record& record, ReadContext& context);

// Adds the MLINESTYLE record's style to the database.
void readMlineStyle(const Record& record, ReadContext& context);

// Gives each multiline read its style: by the style's handle, else by its name; a multiline whose
// style the file lacks draws its elements without one.
void linkMlineStyles(ReadContext& context);

}  // namespace dxf

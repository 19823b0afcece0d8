#pragma once
// Non-graphical objects the database keeps: the root dictionary, the layouts with their plot
// settings and the draw-order tables, written as the records of a DXF OBJECTS section.
#include "dwg_object_context.h"

namespace dwg {

// A DICTIONARY record (handle, then name and handle of each entry). False when damaged.
bool writeDictionary(const ObjectFrame& frame, const ObjectContext& context, RecordWriter& writer);

// A LAYOUT record (plot settings, then layout data with its block record). False when damaged.
bool writeLayout(const ObjectFrame& frame, const ObjectContext& context, RecordWriter& writer);

// A SORTENTSTABLE record (the block record, then each entity with its sort handle). False when
// damaged.
bool writeSortentsTable(const ObjectFrame& frame, RecordWriter& out);

}  // namespace dwg

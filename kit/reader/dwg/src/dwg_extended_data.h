#pragma once
// An object's extended data (the groups applications attach to it) written as the DXF gives them:
// 1001 with the application's name, then its items as 1000-1071 groups. R13-R14 files keep a
// viewport's model view there, which the appending layer reads from those groups.
#include "dwg_object_context.h"

namespace dwg {

// Appends the extended data of `frame` to the record being written. Damaged data ends it: the
// groups written before stay.
void writeExtendedData(const ObjectFrame& frame, const ObjectContext& context, RecordWriter& out);

// The same for the applications the appending layer keeps (context.keptApplications) only; the
// data of any other application is passed over unread.
void writeKeptExtendedData(const ObjectFrame& frame, const ObjectContext& context, RecordWriter& out);

}  // namespace dwg

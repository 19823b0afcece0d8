#pragma once
// What the readers' fuzz targets share: the kit's services for the process and the walk over a
// database that came out of a read (block references measured, so cycles and deep nesting are
// exercised there as well).
#include "db_database.h"
#include "ex_host_app_services.h"

namespace fuzz_support {

// Starts the run time once (from LLVMFuzzerInitialize); console output off.
void initializeKit();
ExHostAppServices& hostServices();
// The extents of every layout's block record.
void measure(OdDbDatabase& database);

}  // namespace fuzz_support

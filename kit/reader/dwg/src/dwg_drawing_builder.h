#pragma once
// The section and object stages: from the named sections of a file to a database.
#include "db_database.h"
#include "db_host_app_services.h"
#include "dwg_file_sections.h"
#include "dwg_reader.h"

namespace dwg {

// Builds the database of `sections`; null when its structure (header variables, classes, object
// map, tables, block records) is damaged. Damaged objects are skipped and counted in
// `statistics`.
OdDbDatabasePtr buildDatabase(const FileSections& sections, OdDbHostAppServices* services,
                              OdDbHostAppProgressMeter* meter, OdDwgReadStatistics& statistics);

}  // namespace dwg

#pragma once
// Reads a drawing file of either format: the first six bytes decide ("AC10xx" and the like go to
// the DWG reader, everything else to the DXF reader).
#include "db_database.h"
#include "db_host_app_services.h"
#include "od_string.h"

// Raises OdError eFileNotFound (57) for a missing file, eCantOpenFile for one that cannot be
// read, and the errors of the reader chosen (dwg_reader.h, dxf_reader.h); null for a file that
// holds no drawing either reader understands. The meter is driven as both readers do.
OdDbDatabasePtr odReadDrawingFile(const OdString& path, OdDbHostAppServices* services,
                                  OdDbHostAppProgressMeter* meter = nullptr);

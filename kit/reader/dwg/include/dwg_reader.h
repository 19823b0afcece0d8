#pragma once
// The DWG reader of the kit: R13, R14 and R2000 files (AC1012, AC1014, AC1015) into a new drawing
// database, the same database the DXF reader builds from the same drawing (both go through one
// appending layer). ExHostAppServices::readFile is the usual way in (it dispatches on the first
// six bytes); these functions are for tools and tests.
//
// Stages (kit/reader/dwg/src): bit stream (bit codes, CRCs) -> container (the file's
// organisation into named sections) -> sections (header variables, classes, object map) ->
// objects (one function per object type) -> the appending layer shared with the DXF reader.
//
// Bad input: nothing crashes, hangs or allocates from a count or size before checking it against
// the bytes that remain.
//   case                                                 outcome
//   file missing / unreadable                            OdError eFileNotFound (57) / eCantOpenFile
//   DWG version this reader does not read (yet)          OdError eDwgNotSupported, the text names
//                                                          the version ("AC1018 (R2004)")
//   password-protected drawing                           OdError eEncryptedDrawing
//   damaged structure (file header, section locators,    null database
//     header variables, classes, object map, tables,
//     block records)
//   object whose data overruns its size or whose type    the object is skipped and counted
//     fields are impossible
#include <cstddef>
#include <string>
#include <string_view>

#include "db_database.h"
#include "db_host_app_services.h"
#include "od_string.h"

// Figures of one read.
struct OdDwgReadStatistics {
  std::size_t bytes = 0;
  std::string version;  // "AC1015"
  std::size_t objects = 0;         // entries of the object map
  std::size_t objectsSkipped = 0;  // damaged objects left out
  std::size_t entitiesRead = 0;
  std::size_t entitiesSkipped = 0;
};

// Reads the DWG bytes. Raises OdError as the table above says; null for a damaged drawing. The
// meter (may be null) is stepped by position through the objects; start and stop are the
// caller's.
OdDbDatabasePtr odDwgReadBytes(std::string_view bytes, OdDbHostAppServices* services,
                               OdDbHostAppProgressMeter* meter = nullptr,
                               OdDwgReadStatistics* statistics = nullptr);

// Reads the DWG file at path (UTF-8 narrow conversion of the kit string); the meter is started
// ("Loading <path>"), given a limit of 100, stepped, and stopped.
OdDbDatabasePtr odDwgReadFile(const OdString& path, OdDbHostAppServices* services,
                              OdDbHostAppProgressMeter* meter = nullptr,
                              OdDwgReadStatistics* statistics = nullptr);

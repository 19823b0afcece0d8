/*
 * Entry points for reading DWG data. odDwgReadBytes checks the signature, picks the container
 * reader for the version, splits the bytes into sections and builds the database; `statistics` is
 * written only after the build returns. odDwgReadFile loads the file, reports progress and names
 * the database after its path.
 */
#include "dwg_reader.h"

#include "dwg_containers.h"
#include "dwg_drawing_builder.h"
#include "dxf_file_bytes.h"
#include "od_error.h"
#include "read_progress.h"

OdDbDatabasePtr odDwgReadBytes(std::string_view bytes, OdDbHostAppServices* services,
                               OdDbHostAppProgressMeter* meter, OdDwgReadStatistics* statistics) {
  if (!services) throw OdError(eInvalidInput);
  // Bytes without a DWG signature give a null database, not an error.
  if (!dwg::looksLikeDwg(bytes)) return OdDbDatabasePtr();
  const dwg::Version version = dwg::versionOf(bytes);
  const dwg::ContainerReader container = dwg::containerReaderFor(version);
  // A version with no container reader goes to raiseVersionNotRead with its six-byte version
  // string.
  if (!container) dwg::raiseVersionNotRead(bytes.substr(0, 6), version);
  OdDwgReadStatistics figures;
  figures.bytes = bytes.size();
  figures.version = std::string(bytes.substr(0, 6));
  dwg::FileSections sections;
  // When the container cannot split the file, the result is null and `statistics` is left
  // untouched.
  if (!container(bytes, sections)) return OdDbDatabasePtr();
  OdDbDatabasePtr database = dwg::buildDatabase(sections, services, meter, figures);
  if (statistics) *statistics = figures;
  return database;
}

OdDbDatabasePtr odDwgReadFile(const OdString& path, OdDbHostAppServices* services,
                              OdDbHostAppProgressMeter* meter, OdDwgReadStatistics* statistics) {
  dxf::FileBytes file;
  file.openOrRaise(path);
  drawing_read::MeterRun run(meter, OdString(L"Loading ") + path);
  OdDbDatabasePtr database = odDwgReadBytes(file.bytes(), services, meter, statistics);
  if (!database.isNull()) database->setFilename(path);
  return database;
}

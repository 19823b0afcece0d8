#include "drawing_file_reader.h"

#include "dwg_reader.h"
#include "dwg_version.h"
#include "dxf_file_bytes.h"
#include "dxf_reader.h"
#include "od_error.h"

namespace {

// True when the file starts like a DWG file; raises the open errors.
bool isDwgFile(const OdString& path) {
  dxf::FileBytes file;
  file.openOrRaise(path);
  return dwg::looksLikeDwg(file.bytes());
}

}  // namespace

OdDbDatabasePtr odReadDrawingFile(const OdString& path, OdDbHostAppServices* services,
                                  OdDbHostAppProgressMeter* meter) {
  if (isDwgFile(path)) return odDwgReadFile(path, services, meter);
  return odDxfReadFile(path, services, meter);
}

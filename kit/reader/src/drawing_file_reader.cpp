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
  switch (file.open(OdAnsiString(path).str())) {
    case dxf::FileBytes::OpenResult::kNotFound:
      throw OdError_FileNotFound(path);
    case dxf::FileBytes::OpenResult::kCannotOpen:
      throw OdError_CantOpenFile(path);
    case dxf::FileBytes::OpenResult::kOk:
      break;
  }
  return dwg::looksLikeDwg(file.bytes());
}

}  // namespace

OdDbDatabasePtr odReadDrawingFile(const OdString& path, OdDbHostAppServices* services,
                                  OdDbHostAppProgressMeter* meter) {
  if (isDwgFile(path)) return odDwgReadFile(path, services, meter);
  return odDxfReadFile(path, services, meter);
}

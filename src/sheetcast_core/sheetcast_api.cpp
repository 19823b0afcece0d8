/*
 * Holds the version string and the C-linkage wrappers, which forward to the namespaced functions
 * unchanged.
 */
#include "sheetcast_api.h"

namespace sheetcast {

const char* GetSheetcastCoreVersion() {
  // Static storage keeps the pointer valid for the library's lifetime and the same on every call.
  static const char kVersion[] = "1.0.11";
  return kVersion;
}

}  // namespace sheetcast

extern "C" {

sheetcast::ExportResult Sheetcast_ExportPdfWithParams(const sheetcast::ExportChar* inputDwgPath,
                                                      const sheetcast::ExportChar* outputPdfPath,
                                                      const sheetcast::ExportParams& exportParams) {
  return sheetcast::ExportPdfWithParams(inputDwgPath, outputPdfPath, exportParams);
}

const char* Sheetcast_GetVersion() { return sheetcast::GetSheetcastCoreVersion(); }
}

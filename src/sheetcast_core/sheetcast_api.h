#pragma once
// The library's exported conversion call. A host passes two paths and a request record and gets
// back a result code; a conversion changes process-wide state (locale, two environment
// variables, the trace switch, the kit's run time), so a host runs conversions one at a time.
#include <cstdint>

#include "export_params.h"

#define SHEETCAST_EXPORT __attribute__((visibility("default")))

namespace sheetcast {

// A value of the kit's result codes: 0 success; 5 a null path, input and output naming the same
// file, or a request that could not be applied; 57 the drawing was not read; 314 the PDF export
// failed or an unexpected exception; any other value the code of the kit error that ended the
// conversion.
using ExportResult = std::int32_t;

constexpr ExportResult kExportOk = 0;

// Converts the drawing at inputDwgPath into the PDF at outputPdfPath (created or overwritten).
// The record is copied and normalised; the caller's record is never changed. Never throws.
SHEETCAST_EXPORT ExportResult ExportPdfWithParams(const ExportChar* inputDwgPath,
                                                  const ExportChar* outputPdfPath,
                                                  const ExportParams& exportParams);

// "1.0.11", static storage, the same pointer on every call.
SHEETCAST_EXPORT const char* GetSheetcastCoreVersion();

}  // namespace sheetcast

extern "C" {

// Unmangled forms of the two functions above, with the same behaviour.
SHEETCAST_EXPORT sheetcast::ExportResult Sheetcast_ExportPdfWithParams(
    const sheetcast::ExportChar* inputDwgPath, const sheetcast::ExportChar* outputPdfPath,
    const sheetcast::ExportParams& exportParams);

SHEETCAST_EXPORT const char* Sheetcast_GetVersion();
}

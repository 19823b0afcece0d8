#pragma once
// Exports a DXF drawing the way the reference pictures were made: every layout in tab order,
// one page each on its own paper (A4 landscape when it has none), zoomed to its extents, through
// the "TD_PdfExport" module. The run time must be up.
#include <functional>
#include <string>

#include "od_types.h"
#include "pdf_export_params.h"

class OdDbDatabase;

namespace pdf_test {

// Changes a drawing after reading and before exporting (tests isolate entities this way).
using DrawingEdit = std::function<void(OdDbDatabase&)>;

// Changes the export record before exporting (flags, searchable text).
using ParamsEdit = std::function<void(TD_PDF_2D_EXPORT::PDFExportParams&)>;

// 0 on success, else the exporter's code (or the kit error's code when the drawing cannot be read).
OdUInt32 exportFixture(const std::string& dxfPath, const std::string& pdfPath, std::string* message = nullptr,
                       const DrawingEdit& edit = DrawingEdit(), const ParamsEdit& editParams = ParamsEdit());

}  // namespace pdf_test

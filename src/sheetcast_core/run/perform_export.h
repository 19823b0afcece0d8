#pragma once
#include "od_string.h"
#include "pdf_export_params.h"

// Runs the kit's PDF exporter on params into outPdf (created, or truncated when it exists).
// True when the PDF was written; false, with an Error trace line, when the export module or its
// exporter is missing or the export reports an error. bSplitLayouts only appears in the trace.
// Kit errors (an output that cannot be created, a module of the wrong class) are not caught.
bool performExport(TD_PDF_2D_EXPORT::PDFExportParams& params, bool bSplitLayouts, const OdString& outPdf);

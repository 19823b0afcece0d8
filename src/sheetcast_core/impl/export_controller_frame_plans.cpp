// Frame-driven and drawing-limits page plans. Frame detection and temporary layouts are not part
// of this build yet: every plan reports that it made no page, so layout selection takes its
// fallback (the model layout, or the paper layouts for the rectangles-and-paper scope).
#include "impl/export_controller.h"

bool ExportController::applyPlaceholderForA4(TD_PDF_2D_EXPORT::PDFExportParams& /*params*/,
                                             const sheetcast::ExportParams& /*exportParams*/) const {
  return false;
}

bool ExportController::applyPlaceholderForA7(TD_PDF_2D_EXPORT::PDFExportParams& /*params*/,
                                             const sheetcast::ExportParams& /*exportParams*/) const {
  return false;
}

bool ExportController::applyDrawingLimitsPlan(TD_PDF_2D_EXPORT::PDFExportParams& /*params*/,
                                              const OdGeExtents2d& /*limits*/,
                                              double /*paperWidth*/, double /*paperHeight*/) const {
  return false;
}

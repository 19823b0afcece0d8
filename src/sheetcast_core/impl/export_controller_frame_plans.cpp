// Page plans driven by frames in model space (configured frame blocks, detected rectangles) and
// by the drawing limits: each frame becomes a temporary layout with a page of its own.
#include <memory>
#include <string>

#include "impl/TempLayoutGenerator.h"
#include "impl/export_controller.h"

namespace {

const char* const kModelLayoutName = "Model";

FrameInfo frameInfoOf(const OdGeExtents2d& extents, const std::string& layoutName, double paperW,
                      double paperH) {
  FrameInfo info;
  info.extents = extents;
  info.layoutName = layoutName;
  info.width = paperW;
  info.height = paperH;
  return info;
}

}  // namespace

bool ExportController::applyPlaceholderForA4(TD_PDF_2D_EXPORT::PDFExportParams& /*params*/,
                                             const sheetcast::ExportParams& /*exportParams*/) const {
  return false;
}

bool ExportController::applyPlaceholderForA7(TD_PDF_2D_EXPORT::PDFExportParams& /*params*/,
                                             const sheetcast::ExportParams& /*exportParams*/) const {
  return false;
}

bool ExportController::applyDrawingLimitsPlan(TD_PDF_2D_EXPORT::PDFExportParams& params,
                                              const OdGeExtents2d& limits, double paperWidth,
                                              double paperHeight) const {
  const auto tempLayoutGen = std::make_shared<TempLayoutGenerator>(m_pDb);
  tempLayoutGen->AddFrame(frameInfoOf(limits, kModelLayoutName, paperWidth, paperHeight));
  tempLayoutGen->ApplyToParams(params);
  return !params.layouts().isEmpty();
}

// Page plans driven by frames in model space (configured frame blocks, detected rectangles) and
// by the drawing limits: each frame becomes a temporary layout with a page of its own.
#include <memory>
#include <string>
#include <vector>

#include "impl/FrameDetector_Tarvik.h"
#include "impl/RectDetector.h"
#include "impl/TempLayoutGenerator.h"
#include "impl/export_controller.h"
#include "impl/export_controller_units.h"
#include "impl/frame_block_config.h"
#include "impl/size_marker_references.h"

namespace {

// A request minimum at or below this value means detection uses kDefaultMinRectSize and no page is
// dropped for being small.
constexpr double kNoLimit = 1e-6;  // a size or scale at or below it sets no limit
constexpr double kDefaultMinRectSize = 0.1;
// Matches the exact name that TempLayoutGenerator treats as model space.
const char* const kModelLayoutName = "Model";

OdString toOdString(const std::wstring& value) { return OdString(value); }

// viewDirection keeps its default Z axis; only the rectangle plan overwrites it.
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

bool ExportController::applyPlaceholderForA4(TD_PDF_2D_EXPORT::PDFExportParams& params,
                                             const sheetcast::ExportParams& exportParams) const {
  const std::vector<std::wstring> blockNames =
      readCADBlockConfig(exportParams.m_frame_block_config_path);
  if (blockNames.empty()) return false;
  sheetcast::FrameDetector_Tarvik detector;
  const std::vector<sheetcast::DetectedFrame_Tarvik> frames =
      detector.DetectFrames(m_pDb, L"Model", blockNames);
  // From here on the result is true, even if no frame gets a layout; the selection then ends with
  // an empty list and fails.
  if (frames.empty()) return false;

  TempLayoutGenerator tempLayoutGen(m_pDb);
  for (const sheetcast::DetectedFrame_Tarvik& df : frames) {
    const OdGePoint2d& low = df.extents.minPoint();
    const OdGePoint2d& high = df.extents.maxPoint();
    // The frame's drawing size divided by its scale: 4200 x 2970 at scale 10 gives 420 x 297
    // before normalisation.
    double paperW = (high.x - low.x) / df.scale;
    double paperH = (high.y - low.y) / df.scale;
    normalizePaperSizeForExport(paperW, paperH, m_pDb, exportParams, L"layout-scope--4-frame");
    const std::string layoutName(OdAnsiString(toOdString(df.layoutName)).c_str());
    // The result is ignored: a refused frame simply adds no layout and no page.
    tempLayoutGen.AddFrame(frameInfoOf(df.extents, layoutName, paperW, paperH));
  }
  tempLayoutGen.ApplyToParams(params);
  return true;
}

bool ExportController::applyPlaceholderForA7(TD_PDF_2D_EXPORT::PDFExportParams& params,
                                             const sheetcast::ExportParams& exportParams) const {
  const double minExportRectSize = exportParams.m_min_export_rect_size;
  // Example: a request minimum of 0 detects rectangles from 0.1 upward; 5 detects from 5 upward.
  const double minRectSize = minExportRectSize > kNoLimit ? minExportRectSize : kDefaultMinRectSize;
  RectDetector detector;
  const std::vector<DetectedRect> frames = detector.DetectRects(m_pDb, kModelLayoutName, minRectSize);
  if (frames.empty()) return false;

  const OdString sizeBlockName = toOdString(exportParams.m_size_block_reference_name);
  // Collected once: every rectangle looks among the same references.
  const std::vector<SizeMarkerReference> sizeMarkers =
      CollectSizeMarkerReferences(m_pDb, kModelLayoutName, sizeBlockName);

  TempLayoutGenerator tempLayoutGen(m_pDb);
  for (const DetectedRect& df : frames) {
    const OdGePoint2d& low = df.extents.minPoint();
    const OdGePoint2d& high = df.extents.maxPoint();
    double paperW = high.x - low.x;
    double paperH = high.y - low.y;
    bool scaledByBlock = false;
    if (!sizeBlockName.isEmpty()) {
      // Example: an 8410 x 5940 rectangle holding a size marker of scale 10 becomes 841 x 594.
      const double blockScale = GetBlockScaleInRect(sizeMarkers, df);
      if (blockScale > kNoLimit) {
        paperW /= blockScale;
        paperH /= blockScale;
        scaledByBlock = true;
      }
    }
    normalizePaperSizeForExport(paperW, paperH, m_pDb, exportParams, L"layout-scope--7");
    // The minimum applies to the normalised size and only when the request set one; a rectangle
    // failing it in either direction gets no layout.
    if (minExportRectSize > kNoLimit && (minExportRectSize > paperW || minExportRectSize > paperH)) {
      continue;
    }
    if (!isUsablePaperSize(paperW, paperH)) continue;
    // A size taken from a marker block is kept as it is; only unscaled sizes are halved down to
    // the area limit.
    if (!scaledByBlock) halvePaperUntilWithinArea(paperW, paperH, exportParams.m_max_paper_area);

    FrameInfo info = frameInfoOf(df.extents, df.layoutName, paperW, paperH);
    info.viewDirection = df.viewDirection;
    tempLayoutGen.AddFrame(info);
  }
  tempLayoutGen.ApplyToParams(params);
  return true;
}

bool ExportController::applyDrawingLimitsPlan(TD_PDF_2D_EXPORT::PDFExportParams& params,
                                              const OdGeExtents2d& limits, double paperWidth,
                                              double paperHeight) const {
  const auto tempLayoutGen = std::make_shared<TempLayoutGenerator>(m_pDb);
  tempLayoutGen->AddFrame(frameInfoOf(limits, kModelLayoutName, paperWidth, paperHeight));
  tempLayoutGen->ApplyToParams(params);
  // The selection cleared the list beforehand, so a non-empty list means the limits layout was
  // made.
  return !params.layouts().isEmpty();
}

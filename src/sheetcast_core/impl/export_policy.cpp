/*
 * Turns request parameters into export decisions: scaling mode, PDF flags, background and colour
 * policy, the index-to-black palette, paper orientation, lineweight scaling and page margins. The
 * functions are free and keep no state. The scale policy and flags go together: a scale above 1
 * clears zoom-to-extents so a plot window does the enlargement, while a scale below 1 shrinks the
 * printable area through margins.
 */
#include "impl/export_policy.h"

#include <algorithm>

#include "ge_tol.h"
#include "od_cm_color.h"
#include "od_db_enums.h"

namespace {

using Pdf2DParams = TD_PDF_2D_EXPORT::PDFExport2DParams;

constexpr OdUInt32 kWhite = 0xFFFFFF;
constexpr OdUInt32 kBlack = 0x000000;
constexpr double kOneTolerance = 1e-10;

// The flag bits every export gets: optimised fonts, compression and hex encoding.
constexpr OdUInt32 kAlwaysOnFlags = Pdf2DParams::kEmbededOptimizedTTF |
                                    Pdf2DParams::kFlateCompression |
                                    Pdf2DParams::kASCIIHexEncoding;

// x equals 1 within 1e-10, bounds inclusive; NaN never does.
bool near1(double value) { return OdEqual(value, 1.0, kOneTolerance); }

// The largest standard lineweight, in hundredths of a millimetre.
constexpr double kLargestLineweight = 211.0;

// Keeps a scaled lineweight within the standard range so the conversion to int is defined.
double clampToLineweightRange(double scaledRaw) {
  if (!(scaledRaw >= 0.0)) return 0.0;  // NaN too
  return std::min(scaledRaw, kLargestLineweight);
}

}  // namespace

// Worked cases: 0.5 gives margin scaling, 2 gives plot-settings scaling, and 1, 0, negatives and
// NaN give neither. forceFullBleed depends only on a margin of exactly 0.
ExportScalePolicy buildExportScalePolicy(const sheetcast::ExportParams& exportParams) {
  const double scale = exportParams.m_scale;
  ExportScalePolicy policy;
  policy.scaleByMargin = scale > 0.0 && scale < 1.0 && !near1(scale);
  policy.scaleByPlotSettings = scale > 1.0 && !near1(scale);
  policy.hasCustomScale = policy.scaleByMargin || policy.scaleByPlotSettings;
  policy.forceFullBleed = exportParams.m_margin == 0;
  return policy;
}

// Indices outside 0 to 255 give white, negatives included through the unsigned cast. Every index
// also gives white when no palette is returned, 0 and 7 included. Otherwise 7 is white, 0 is
// black, and the rest come from the palette for a black background.
OdUInt32 backgroundColorFromTkIndex(int colorIndex) {
  if (static_cast<unsigned int>(colorIndex) > 255u) return kWhite;
  const OdUInt32* palette = odcmAcadPalette(kBlack);
  if (palette == nullptr) return kWhite;
  if (colorIndex == 7) return kWhite;
  if (colorIndex == 0) return kBlack;
  return odcmLookupRGB(colorIndex, palette);
}

ExportVisualPolicy buildExportVisualPolicy(const sheetcast::ExportParams& exportParams) {
  ExportVisualPolicy policy;
  // Mono and grayscale set only the colour policy and keep the default background. Index-to-black
  // takes the background and uses its palette unless the lineweight mode is 0. Unknown values
  // change nothing.
  switch (exportParams.m_color_policy) {
    case sheetcast::ExportParams::kNoPolicy:
      policy.background = backgroundColorFromTkIndex(exportParams.m_background);
      break;
    case sheetcast::ExportParams::kMono:
      policy.hasColorPolicy = true;
      policy.colorPolicy = Pdf2DParams::kMono;
      break;
    case sheetcast::ExportParams::kGrayscale:
      policy.hasColorPolicy = true;
      policy.colorPolicy = Pdf2DParams::kGrayscale;
      break;
    case sheetcast::ExportParams::kIndexToBlack:
      policy.background = backgroundColorFromTkIndex(exportParams.m_background);
      policy.useIndexToBlackPalette = exportParams.m_lineweight_style_mode != 0;
      break;
    default:
      break;
  }
  return policy;
}

// output must hold kExportPaletteSize entries. Entry 0 keeps the base palette's value (white
// without one). Every other entry becomes the foreground: white on a black background, black on
// any other.
void buildIndexToBlackPalette(OdUInt32 background, OdUInt32* output) {
  const OdUInt32* basePalette = odcmAcadPalette(background);
  if (basePalette != nullptr) {
    std::copy(basePalette, basePalette + kExportPaletteSize, output);
  } else {
    std::fill(output, output + kExportPaletteSize, kWhite);
  }
  const OdUInt32 foreground = (background == kBlack) ? kWhite : kBlack;
  std::fill(output + 1, output + kExportPaletteSize, foreground);
}

// A box wider than it is tall gets landscape paper; anything else gets portrait. A 200 x 100 box
// with paper 297 x 420 gives 420 x 297, and a square box gives 297 x 420.
void orientPaperByBoundingSize(double bboxWidth, double bboxHeight, double& ioPaperWidth,
                               double& ioPaperHeight) {
  const double longSide = std::max(ioPaperWidth, ioPaperHeight);
  const double shortSide = std::min(ioPaperWidth, ioPaperHeight);
  if (bboxWidth > bboxHeight) {
    ioPaperWidth = longSide;
    ioPaperHeight = shortSide;
  } else {
    ioPaperWidth = shortSide;
    ioPaperHeight = longSide;
  }
}

bool isLineweightScaleEnabled(const sheetcast::ExportParams& exportParams) {
  return exportParams.m_lineweight_style_mode == 1 && exportParams.m_lineweight_scale > 0.0 &&
         !near1(exportParams.m_lineweight_scale);
}

double getEffectiveLineweightScale(const sheetcast::ExportParams& exportParams) {
  return isLineweightScaleEnabled(exportParams) ? exportParams.m_lineweight_scale : 1.0;
}

OdDb::LineWeight scaledLineweightValue(OdDb::LineWeight lineweight, double lwscale,
                                       OdDb::LineWeight scaledDefaultLineweight) {
  // ByLwDefault becomes the given default, other negative special values pass through, and a scale
  // of 1 changes nothing. Example: 50 x 1.5 = 75 rounds to 75 before snapping to the nearest
  // standard weight, while 200 x 2 is clamped to 211.
  if (lineweight == OdDb::kLnWtByLwDefault) return scaledDefaultLineweight;
  if (static_cast<int>(lineweight) < 0) return lineweight;
  if (near1(lwscale)) return lineweight;
  const int raw = static_cast<int>(lineweight);
  const double scaledRaw = clampToLineweightRange(static_cast<double>(raw) * lwscale);
  const int scaled = static_cast<int>(scaledRaw + 0.5);
  return OdDb::getNearestLineWeight(scaled);
}

ExportPageSetupData buildExportPageSetupData(const sheetcast::ExportParams& exportParams,
                                             const ExportPageSetupData& baseSetup,
                                             bool scaleByMargin) {
  ExportPageSetupData setup = baseSetup;
  const double paperWidth = setup.paperWidth;
  const double paperHeight = setup.paperHeight;

  // The horizontal margin is the larger of left and right, and the vertical the larger of top and
  // bottom. Without a vertical margin, a horizontal one leaves it at 0. Otherwise a request margin
  // of 1 or more sets both.
  double marginX = std::max(std::max(baseSetup.marginLeft, baseSetup.marginRight), 0.0);
  double marginY = std::max(baseSetup.marginTop, baseSetup.marginBottom);
  if (!(marginY > 0.0)) {
    if (marginX > 0.0) {
      marginY = 0.0;
    } else if (exportParams.m_margin >= 1) {
      marginX = marginY = static_cast<double>(exportParams.m_margin);
    } else {
      marginX = marginY = 0.0;
    }
  }

  // At least 1 mm of the paper stays printable on each axis.
  const double maxMarginByWidth = std::max((paperWidth - 1.0) / 2.0, 0.0);
  const double maxMarginByHeight = std::max((paperHeight - 1.0) / 2.0, 0.0);
  setup.marginLeft = setup.marginRight = std::min(marginX, maxMarginByWidth);
  setup.marginTop = setup.marginBottom = std::min(marginY, maxMarginByHeight);

  // Example: paper 420 x 297, margins 10, scale 0.5. The printable area of 400 x 277 shrinks to
  // 200 x 138.5, so the margins become 110 and 79.25.
  if (scaleByMargin) {
    const double scale = exportParams.m_scale;
    const double basePrintableWidth = std::max(paperWidth - 2.0 * setup.marginLeft, 1.0);
    const double scaledMarginX = (paperWidth - scale * basePrintableWidth) / 2.0;
    setup.marginLeft = setup.marginRight = std::max(scaledMarginX, (1.0 - paperWidth) / 2.0);

    const double basePrintableHeight = std::max(paperHeight - 2.0 * setup.marginTop, 1.0);
    const double scaledMarginY = (paperHeight - scale * basePrintableHeight) / 2.0;
    setup.marginTop = setup.marginBottom = std::max(scaledMarginY, (1.0 - paperHeight) / 2.0);
  }
  return setup;
}

ExportPageSetupData buildExportPageSetupData(const sheetcast::ExportParams& exportParams,
                                             bool scaleByMargin) {
  // A paper size that is unset or not positive falls back to 420 x 297, and a margin that is not
  // positive falls back to 0.
  const double width = exportParams.m_paper_width > 0.0 ? exportParams.m_paper_width : 420.0;
  const double height = exportParams.m_paper_height > 0.0 ? exportParams.m_paper_height : 297.0;
  const double margin = exportParams.m_margin > 0 ? static_cast<double>(exportParams.m_margin) : 0.0;
  return buildExportPageSetupData(
      exportParams, ExportPageSetupData(width, height, margin, margin, margin, margin),
      scaleByMargin);
}

TD_PDF_2D_EXPORT::PDFExport2DParams::PDFExportFlags buildPdfExportFlags(
    const sheetcast::ExportParams& exportParams, const ExportScalePolicy& policy) {
  OdUInt32 flags = static_cast<OdUInt32>(exportParams.m_export_flags);
  // Scaling above 1 clears zoom-to-extents so the plot window decides the view; every other case
  // forces it on. The request's other bits are kept.
  if (policy.scaleByPlotSettings) {
    flags = (flags & ~static_cast<OdUInt32>(Pdf2DParams::kZoomToExtentsMode)) | kAlwaysOnFlags;
  } else {
    flags |= kAlwaysOnFlags | Pdf2DParams::kZoomToExtentsMode;
  }
  return static_cast<Pdf2DParams::PDFExportFlags>(flags);
}

bool isZoomToExtentsEnabled(TD_PDF_2D_EXPORT::PDFExport2DParams::PDFExportFlags flags) {
  return (static_cast<OdUInt32>(flags) & Pdf2DParams::kZoomToExtentsMode) != 0;
}

#pragma once
// Export policies: small, side-effect-free decisions that turn a normalised request into values
// for the PDF export record and for the page set-up of each layout. Every function is a pure
// function of its arguments, except buildIndexToBlackPalette, which writes the caller's buffer.

#include "export_params.h"
#include "od_types.h"
#include "od_db_enums.h"
#include "pdf_export_params.h"

// How a requested scale is carried out.
struct ExportScalePolicy {
  bool scaleByMargin = false;        // 0 < scale < 1: margins widen, the drawing shrinks
  bool scaleByPlotSettings = false;  // scale > 1: a plot window enlarges the drawing
  bool hasCustomScale = false;       // either of the two
  bool forceFullBleed = false;       // the requested margin is 0
};

// Colour policy, page background and palette of the PDF.
struct ExportVisualPolicy {
  bool hasColorPolicy = false;
  TD_PDF_2D_EXPORT::PDFExport2DParams::ColorPolicy colorPolicy =
      TD_PDF_2D_EXPORT::PDFExport2DParams::kNoPolicy;
  OdUInt32 background = 0xFFFFFF;  // kit colour reference: 0xFFFFFF white, 0 black
  bool useIndexToBlackPalette = false;
};

// Paper and margins of one page, all in millimetres.
struct ExportPageSetupData {
  double paperWidth = 0.0;
  double paperHeight = 0.0;
  double marginLeft = 0.0;
  double marginRight = 0.0;
  double marginTop = 0.0;
  double marginBottom = 0.0;

  ExportPageSetupData() = default;
  ExportPageSetupData(double width, double height, double left, double right, double top,
                      double bottom)
      : paperWidth(width),
        paperHeight(height),
        marginLeft(left),
        marginRight(right),
        marginTop(top),
        marginBottom(bottom) {}
};

// Number of entries of a drawing-colour-index palette.
constexpr int kExportPaletteSize = 256;

// scaleByMargin for 0 < scale < 1, scaleByPlotSettings for scale > 1 (a scale within 1e-10 of
// 1, zero, negative or NaN gives neither); forceFullBleed when the margin is 0.
ExportScalePolicy buildExportScalePolicy(const sheetcast::ExportParams& exportParams);

// Colour policy, background and palette switch for the request's colour policy. Mono and
// grayscale always get a white page; index-to-black gets its palette only when the lineweight
// mode is not 0; an unknown colour policy gets the defaults.
ExportVisualPolicy buildExportVisualPolicy(const sheetcast::ExportParams& exportParams);

// RGB of a drawing colour index as a page background: 7 (and any index outside 0..255, or a
// missing kit palette) is white, 0 is black, others come from the standard palette.
OdUInt32 backgroundColorFromTkIndex(int colorIndex);

// Writes 256 entries to output: entry 0 from the standard palette for the background, entries
// 1..255 black, or white when the background is pure black.
void buildIndexToBlackPalette(OdUInt32 background, OdUInt32* output);

// Turns the paper to the box's orientation: landscape when the box is wider than high, else
// portrait (ties included).
void orientPaperByBoundingSize(double bboxWidth, double bboxHeight, double& ioPaperWidth,
                               double& ioPaperHeight);

// True when lineweight mode 1 asks for a lineweight scale that is positive and not 1.
bool isLineweightScaleEnabled(const sheetcast::ExportParams& exportParams);

// The request's lineweight scale when enabled, else 1.0.
double getEffectiveLineweightScale(const sheetcast::ExportParams& exportParams);

// A lineweight scaled by lwscale and snapped to the nearest standard lineweight. ByLwDefault
// gives scaledDefaultLineweight; ByLayer and ByBlock stay; a scale within 1e-10 of 1 changes
// nothing. The scaled value is kept within the standard lineweights (0 to 2.11 mm) so any
// positive scale gives a defined result.
OdDb::LineWeight scaledLineweightValue(OdDb::LineWeight lineweight, double lwscale,
                                       OdDb::LineWeight scaledDefaultLineweight);

// Margins for a base page: the larger margin of each axis applies to both sides, a page
// without margins takes the requested margin, every margin is clamped so at least 1 mm of the
// paper stays printable on each axis, and scaleByMargin shrinks the printable area by the
// request's scale around the page centre. The paper is taken over unchanged.
ExportPageSetupData buildExportPageSetupData(const sheetcast::ExportParams& exportParams,
                                             const ExportPageSetupData& baseSetup,
                                             bool scaleByMargin);

// The same for the request's paper (420 x 297 when a side is not positive) and margin.
ExportPageSetupData buildExportPageSetupData(const sheetcast::ExportParams& exportParams,
                                             bool scaleByMargin);

// The request's flags with compression, hex encoding and optimised fonts set, and
// zoom-to-extents set unless the scale is carried out through a plot window (then cleared).
TD_PDF_2D_EXPORT::PDFExport2DParams::PDFExportFlags buildPdfExportFlags(
    const sheetcast::ExportParams& exportParams, const ExportScalePolicy& policy);

// True when the zoom-to-extents bit is set.
bool isZoomToExtentsEnabled(TD_PDF_2D_EXPORT::PDFExport2DParams::PDFExportFlags flags);

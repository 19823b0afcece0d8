// Fitting paper, margins, plot settings and plot window of every chosen layout.
#include <algorithm>

#include "db_block_table.h"
#include "db_dictionary.h"
#include "db_set_base_plot_settings_pe.h"
#include "ge_extents3d.h"
#include "ge_tol.h"
#include "gs_page_params.h"
#include "impl/export_controller.h"
#include "impl/export_controller_trace.h"
#include "impl/trace_logger.h"
#include "utils/layout_utils.h"

using export_controller_trace::logf;
using export_controller_trace::textf;
using TraceLogger::Level;

namespace {

// The m_layout_scope value that makes a layout plot its drawing limits. applyLayoutPlotSettings
// then skips the scaled window and sets the plot type to kLimits, and this value alone is enough
// to run the override pass.
constexpr int kScopeDrawingLimits = -5;
// Tolerance for treating a scale as 1 and a width, height or aspect as zero or equal. For example,
// a scale of 1.00000000001 counts as no scaling.
constexpr double kUnitTolerance = 1e-10;

bool near1(double value) { return OdEqual(value, 1.0, kUnitTolerance); }

// The unsigned cast turns negative modes into large values, so only 0, 1 and 2 pass. A mode of -1,
// for example, leaves plot styles and lineweight printing as the layout has them.
bool isKnownLineweightMode(int mode) { return static_cast<unsigned int>(mode) <= 2u; }

// Reads the paper size and four margins back from a kit page entry, so the fit starts from what
// the entry already holds. For a layout past the end of the page list, a default-constructed entry
// supplies the start.
ExportPageSetupData pageSetupFromEntry(const OdGsPageParams& page) {
  return ExportPageSetupData(page.getPaperWidth(), page.getPaperHeight(), page.getLeftMargin(),
                             page.getRightMargin(), page.getTopMargin(), page.getBottomMargin());
}

// The kit keeps the entry when it refuses the values (no room for the margins); say so.
void writePageEntry(TD_PDF_2D_EXPORT::PDFExportParams& params, unsigned int index,
                    const ExportPageSetupData& setup, const OdString& layoutName) {
  // The entry at index is overwritten in place. The result of set chooses between a quiet return
  // and the warning, and a refusal does not fail the export.
  OdGsPageParams& page = params.pageParams()[index];
  if (page.set(setup.paperWidth, setup.paperHeight, setup.marginLeft, setup.marginRight,
               setup.marginTop, setup.marginBottom)) {
    return;
  }
  logf(Level::Warn,
       L"applyLayoutOverrides: layout=%ls, page entry refused, paper=(%g,%g), "
       L"margin=(%g,%g,%g,%g)",
       layoutName.c_str(), setup.paperWidth, setup.paperHeight, setup.marginLeft,
       setup.marginRight, setup.marginTop, setup.marginBottom);
}

// Margins that fit the content's aspect into the page: twice the requested margin comes off the
// longer side only, and the content is centred.
void applyMaxMarginFit(ExportPageSetupData& setup, const OdString& layoutName, int requestMargin,
                       double bboxWidth, double bboxHeight) {
  // Worked case: paper 420 x 297, margin 10, content 200 x 100. Width is the long side, so
  // printable is 400 x 297. fitScale = min(297/100, 400/200) = 2, and the margins become
  // (420-400)/2 = 10 and (297-200)/2 = 48.5. The floor of 1 keeps a printable side positive when
  // twice the margin reaches the paper. The content sides must be positive, which the caller
  // checks.
  const double margin = static_cast<double>(requestMargin);
  const double paperW = setup.paperWidth;
  const double paperH = setup.paperHeight;
  const bool wIsLong = paperW >= paperH;
  const double printableW = wIsLong ? std::max(paperW - 2.0 * margin, 1.0) : paperW;
  const double printableH = wIsLong ? paperH : std::max(paperH - 2.0 * margin, 1.0);
  const double fitScale = std::min(printableH / bboxHeight, printableW / bboxWidth);
  const double actualMx = (paperW - bboxWidth * fitScale) / 2.0;
  const double actualMy = (paperH - bboxHeight * fitScale) / 2.0;
  logf(Level::Info,
       L"applyLayoutOverrides: max-margin layout=%ls, bbox=(%g,%g), printable=(%g,%g), "
       L"fitScale=%g, actual_m=(%g,%g)",
       layoutName.c_str(), bboxWidth, bboxHeight, printableW, printableH, fitScale, actualMx,
       actualMy);
  setup.marginLeft = setup.marginRight = actualMx;
  setup.marginTop = setup.marginBottom = actualMy;
}

// Margins and paper size through the layout's plot-settings extension.
bool applyPlotMarginsAndPaper(OdDbLayout* pLayout, const ExportPageSetupData& setup,
                              const OdString& layoutName) {
  // The extension is looked up on the layout. Without one nothing is changed, and the caller
  // aborts the whole override pass.
  OdDbSetBasePlotSettingsPEPtr pSetPlotSettings(pLayout);
  if (pSetPlotSettings.isNull()) {
    logf(Level::Error, L"[plotmargin] plot settings PE is null for layout=%ls", layoutName.c_str());
    return false;
  }
  // Margins go in left, bottom, right, top order and are set before the paper size. If either call
  // fails, false is returned, and whatever was set before it stays in the layout.
  const OdResult resMargins = pSetPlotSettings->setMargins(
      pLayout, setup.marginLeft, setup.marginBottom, setup.marginRight, setup.marginTop);
  if (resMargins != eOk) {
    logf(Level::Error, L"[plotmargin] setMargins failed: res=%d, l=%g,b=%g,r=%g,t=%g",
         static_cast<int>(resMargins), setup.marginLeft, setup.marginBottom, setup.marginRight,
         setup.marginTop);
    return false;
  }
  const OdResult resPaperSize =
      pSetPlotSettings->setPlotPaperSize(pLayout, setup.paperWidth, setup.paperHeight);
  if (resPaperSize != eOk) {
    logf(Level::Error, L"[plotmargin] setPlotPaperSize failed: res=%d, w=%g,h=%g",
         static_cast<int>(resPaperSize), setup.paperWidth, setup.paperHeight);
    return false;
  }
  logf(Level::Info, L"applyLayoutOverrides: setPlotPaperSize ok, layout=%ls, paper=(%g,%g)",
       layoutName.c_str(), setup.paperWidth, setup.paperHeight);
  // Rotation 0 keeps the paper as it was oriented from the content's bounding size; the result of
  // this call is not checked.
  pSetPlotSettings->setPlotRotation(pLayout, 0);
  return true;
}

}  // namespace

// Corners may come in any order and are sorted into min and max. A window with zero width or
// height (within 1e-10) is refused before the validator is touched. The area is set before the
// type becomes kWindow, so if the type change fails, the new area stays in the layout.
bool ExportController::setupPlotWindowAreaForLayout(OdDbLayoutPtr& pLayout,
                                                    OdDbPlotSettingsValidatorPtr& pValidator,
                                                    double x1, double y1, double x2, double y2,
                                                    bool center) {
  if (pLayout.isNull() || pValidator.isNull()) return false;
  const double xMin = std::min(x1, x2);
  const double yMin = std::min(y1, y2);
  const double xMax = std::max(x1, x2);
  const double yMax = std::max(y1, y2);
  if (OdZero(xMax - xMin, kUnitTolerance) || OdZero(yMax - yMin, kUnitTolerance)) return false;

  const OdResult resWindowArea = pValidator->setPlotWindowArea(pLayout.get(), xMin, yMin, xMax, yMax);
  if (resWindowArea != eOk) {
    logf(Level::Error, L"[plotwindow] setPlotWindowArea failed: res=%d, window=(%g,%g)-(%g,%g)",
         static_cast<int>(resWindowArea), xMin, yMin, xMax, yMax);
    return false;
  }
  const OdResult resPlotType = pValidator->setPlotType(pLayout.get(), OdDbPlotSettings::kWindow);
  if (resPlotType != eOk) {
    logf(Level::Error,
         L"[plotwindow] setPlotType(kWindow) failed: res=%d, window=(%g,%g)-(%g,%g)",
         static_cast<int>(resPlotType), xMin, yMin, xMax, yMax);
    return false;
  }
  // Centring is requested last and its result is not checked, so a refusal here still reports
  // success.
  pValidator->setPlotCentered(pLayout.get(), center);
  return true;
}

// Builds a window smaller than the layout's geometry by the scale factor, so that scaled to fit
// the page it enlarges the content by that factor. Only scales above 1 (and not within 1e-10 of
// it) and positive page sizes are accepted. Anything else returns false with no change.
bool ExportController::setupScaledWindowFromCurrentRange(OdDbLayoutPtr& pLayout,
                                                         OdDbPlotSettingsValidatorPtr& pValidator,
                                                         double pdfWidth, double pdfHeight,
                                                         double scale) {
  if (pLayout.isNull() || pValidator.isNull()) return false;
  if (!(scale > 1.0) || near1(scale) || !(pdfWidth > 0.0) || !(pdfHeight > 0.0)) return false;

  // The layout's own block record holds its geometry, and its extents are the range the window is
  // cut from. Failing to open the record or to get the extents returns false.
  OdDbObjectPtr pRecordObject = pLayout->getBlockTableRecordId().safeOpenObject(OdDb::kForRead);
  if (pRecordObject.isNull()) return false;
  OdDbBlockTableRecordPtr pBlockRecord = pRecordObject;
  OdGeExtents3d extents;
  if (pBlockRecord->getGeomExtents(extents) != eOk) return false;

  const OdGePoint3d minPoint = extents.minPoint();
  const OdGePoint3d maxPoint = extents.maxPoint();
  const double width = maxPoint.x - minPoint.x;
  const double height = maxPoint.y - minPoint.y;
  if (OdZero(width, kUnitTolerance) || OdZero(height, kUnitTolerance)) return false;

  // The extents are widened on one axis to the page's aspect, never narrowed, so all content still
  // fits before scaling. Worked case: extents 200 x 100, page 400 x 400, scale 2. The target
  // aspect 1 is below 2, so the height grows to 200, and the window becomes 100 x 100 around the
  // extents' centre.
  const double targetAspect = pdfWidth / pdfHeight;
  if (!(targetAspect > 0.0)) return false;
  double fittedWidth = width;
  double fittedHeight = height;
  const double sourceAspect = width / height;
  if (!OdEqual(sourceAspect, targetAspect, kUnitTolerance)) {
    if (targetAspect > sourceAspect) {
      fittedWidth = height * targetAspect;
    } else {
      fittedHeight = width / targetAspect;
    }
  }

  const double targetWidth = fittedWidth / scale;
  const double targetHeight = fittedHeight / scale;
  const double centerX = (minPoint.x + maxPoint.x) * 0.5;
  const double centerY = (minPoint.y + maxPoint.y) * 0.5;
  if (!setupPlotWindowAreaForLayout(pLayout, pValidator, centerX - targetWidth * 0.5,
                                    centerY - targetHeight * 0.5, centerX + targetWidth * 0.5,
                                    centerY + targetHeight * 0.5, true)) {
    return false;
  }
  // The window is sized for the page, so it must fill the page: a layout kept at its own plot
  // scale (1:1, say) would draw the window at that scale and ignore the enlargement.
  pValidator->setUseStandardScale(pLayout.get(), true);
  // Neither result here is checked; success is reported once the window is in place.
  pValidator->setStdScaleType(pLayout.get(), OdDbPlotSettings::kScaleToFit);
  return true;
}

// Stands in for a content-less layout that comes before any kept layout, so the export still
// yields a page. A temporary blank layout of the chosen paper replaces the entry's name when one
// is created. The page entry gets the request's margins, and the warning names the original
// layout.
ExportController::LayoutFitOutcome ExportController::exportAsBlankPage(
    TD_PDF_2D_EXPORT::PDFExportParams& params, const sheetcast::ExportParams& exportParams,
    unsigned int index, ExportPageSetup basePageSetup, bool scaleByMargin) const {
  OdStringArray& layouts = params.layouts();
  const OdString layoutName = layouts[index];
  logf(Level::Warn, L"applyLayoutOverrides: layout=%ls has no bbox, export as blank page",
       layoutName.c_str());
  // A page without a usable paper would be refused by the kit; the blank page gets the
  // request's paper instead.
  if (!(basePageSetup.paperWidth > 0.0) || !(basePageSetup.paperHeight > 0.0)) {
    // Passing false takes the request page without margin scaling; only its width and height are
    // used.
    const ExportPageSetup requestPage = buildExportPageSetup(exportParams, false);
    basePageSetup.paperWidth = requestPage.paperWidth;
    basePageSetup.paperHeight = requestPage.paperHeight;
  }
  const OdString blankLayoutName = LayoutUtils::CreateBlankTempLayout(
      m_pDb, layoutName, basePageSetup.paperWidth, basePageSetup.paperHeight);
  // An empty name leaves the original layout in the list, and it is still exported as this page.
  if (!blankLayoutName.isEmpty()) layouts[index] = blankLayoutName;
  const ExportPageSetup pageSetup = buildExportPageSetup(exportParams, basePageSetup, scaleByMargin);
  writePageEntry(params, index, pageSetup, layoutName);
  return LayoutFitOutcome::kBlankPage;
}

// Applies plot settings to a kept layout in this order: device, paper units, margins and paper,
// origin, lineweights, then the scaled window or the limits type. The first block runs only with
// zoom-to-extents off. A failure in margins, paper or the window returns false and leaves the
// earlier settings in place.
bool ExportController::applyLayoutPlotSettings(OdDbLayoutPtr& pLayout,
                                               OdDbPlotSettingsValidatorPtr& pValidator,
                                               const sheetcast::ExportParams& exportParams,
                                               const LayoutFitFlags& fitFlags,
                                               const ExportPageSetup& pageSetup,
                                               bool hasContentSize, const OdString& layoutName) {
  OdDbLayout* pPlotSettings = pLayout.get();
  if (!fitFlags.zoomToExtentsEnabled) {
    if (fitFlags.forceFullBleed) {
      // The validator's lists are refreshed before the device and media names are set.
      pValidator->refreshLists(pPlotSettings);
      pValidator->setPlotCfgName(pPlotSettings, L"none_device", L"none_user_media");
    }
    pValidator->setPlotPaperUnits(pPlotSettings, OdDbPlotSettings::kMillimeters);
    if (fitFlags.scaleByPlotSettings &&
        !applyPlotMarginsAndPaper(pPlotSettings, pageSetup, layoutName)) {
      return false;
    }
    if (fitFlags.forceFullBleed) pValidator->setPlotOrigin(pPlotSettings, 0.0, 0.0);
  }

  const int lineweightMode = exportParams.m_lineweight_style_mode;
  // Modes 0 to 2 turn plot styles off, and only mode 1 prints lineweights. Plot-side lineweight
  // scaling is turned off for every mode.
  if (isKnownLineweightMode(lineweightMode)) {
    pPlotSettings->setPlotPlotStyles(false);
    pPlotSettings->setPrintLineweights(lineweightMode == 1);
  }
  pPlotSettings->setScaleLineweights(false);

  // A limits page skips the origin and the scaled window. Its kLimits type is set last, so it
  // replaces whatever type the layout had.
  const bool limitsPage = exportParams.m_layout_scope == kScopeDrawingLimits;
  if (fitFlags.scaleByPlotSettings && !limitsPage) {
    pValidator->setPlotOrigin(pPlotSettings, 0.0, 0.0);
    if (hasContentSize) {
      // The window is sized on the printable area, so the margins never shrink the enlargement.
      const double printableWidth = pageSetup.paperWidth - pageSetup.marginLeft - pageSetup.marginRight;
      const double printableHeight = pageSetup.paperHeight - pageSetup.marginTop - pageSetup.marginBottom;
      if (!setupScaledWindowFromCurrentRange(pLayout, pValidator, printableWidth, printableHeight,
                                             exportParams.m_scale)) {
        logf(Level::Warn, L"[plotwindow] setupScaledWindowFromCurrentRange failed for layout=%ls",
             layoutName.c_str());
        return false;
      }
    }
  }
  if (limitsPage) pValidator->setPlotType(pPlotSettings, OdDbPlotSettings::kLimits);
  return true;
}

// Fits the layout at index and reports what became of it, so the caller knows whether index now
// holds the next layout. The page entry at index supplies the starting paper, which is turned to
// suit the content.
ExportController::LayoutFitOutcome ExportController::fitLayoutPage(
    TD_PDF_2D_EXPORT::PDFExportParams& params, const sheetcast::ExportParams& exportParams,
    unsigned int index, OdDbLayoutPtr& pLayout, OdDbPlotSettingsValidatorPtr& pValidator,
    const LayoutFitFlags& fitFlags, bool hasVisitedNonEmptyLayout) const {
  OdStringArray& layouts = params.layouts();
  OdArray<OdGsPageParams>& pages = params.pageParams();
  const OdString layoutName = layouts[index];
  const double scale = exportParams.m_scale;
  // A scale below 1 (0.5, say) shrinks the page through wider margins. A scale of 1, within 1e-10
  // of it, or at or below 0 leaves the margins alone.
  const bool scaleByMargin = scale > 0.0 && scale < 1.0 && !near1(scale);

  ExportPageSetup basePageSetup = index < pages.length() ? pageSetupFromEntry(pages[index])
                                                         : pageSetupFromEntry(OdGsPageParams());
  double bboxWidth = 0.0;
  double bboxHeight = 0.0;
  bool hasBbox = false;
  // The bounding size is queried only when the starting paper is usable, so an entry without paper
  // is handled as an empty layout.
  if (basePageSetup.paperHeight > 0.0 && basePageSetup.paperWidth > 0.0) {
    hasBbox = LayoutUtils::QueryBoundingSize(pLayout, bboxWidth, bboxHeight);
  }
  if (hasBbox) {
    // For example, content 200 x 100 with paper 297 x 420 turns the paper to 420 x 297.
    orientPaperByBoundingSize(bboxWidth, bboxHeight, basePageSetup.paperWidth,
                              basePageSetup.paperHeight);
    logf(Level::Info, L"applyLayoutOverrides: layout=%ls, bbox=(%g,%g), orientedPaper=(%g,%g)",
         layoutName.c_str(), bboxWidth, bboxHeight, basePageSetup.paperWidth,
         basePageSetup.paperHeight);
  }

  const bool hasContentSize = bboxWidth > 0.0 && bboxHeight > 0.0;
  if (!hasBbox || !hasContentSize) {
    // Blank pages do not set hasVisitedNonEmptyLayout, so every empty layout before the first kept
    // one becomes a blank page.
    if (!hasVisitedNonEmptyLayout) {
      return exportAsBlankPage(params, exportParams, index, basePageSetup, scaleByMargin);
    }
    logf(Level::Warn, L"applyLayoutOverrides: layout=%ls has no bbox, remove from export list",
         layoutName.c_str());
    // Removal shifts the later layouts down to index, which is why the caller keeps its index for
    // kRemoved. The page entry is removed only when it exists.
    layouts.removeAt(index);
    if (pages.length() > index) pages.removeAt(index);
    return LayoutFitOutcome::kRemoved;
  }

  ExportPageSetup pageSetup = buildExportPageSetup(exportParams, basePageSetup, scaleByMargin);
  // An enlarged page keeps the requested margins: its plot window does the scaling.
  if (!scaleByMargin && !fitFlags.scaleByPlotSettings && exportParams.m_margin > 0) {
    applyMaxMarginFit(pageSetup, layoutName, exportParams.m_margin, bboxWidth, bboxHeight);
  }
  logf(Level::Info,
       L"applyLayoutOverrides: layout=%ls, basePaper=(%g,%g), baseMargin=(%g,%g,%g,%g), "
       L"finalPaper=(%g,%g), finalMargin=(%g,%g,%g,%g)",
       layoutName.c_str(), basePageSetup.paperWidth, basePageSetup.paperHeight,
       basePageSetup.marginLeft, basePageSetup.marginRight, basePageSetup.marginTop,
       basePageSetup.marginBottom, pageSetup.paperWidth, pageSetup.paperHeight,
       pageSetup.marginLeft, pageSetup.marginRight, pageSetup.marginTop, pageSetup.marginBottom);
  // The entry is written before the plot settings, so a later failure leaves it in place.
  writePageEntry(params, index, pageSetup, layoutName);

  if (!applyLayoutPlotSettings(pLayout, pValidator, exportParams, fitFlags, pageSetup,
                               hasContentSize, layoutName)) {
    return LayoutFitOutcome::kFailed;
  }
  return LayoutFitOutcome::kKept;
}

// Fits every layout in params.layouts() in order. Returns false on a missing validator or layout
// dictionary, a failed layout, or an empty list. Removal alone cannot empty the list, because a
// layout is removed only after another has been kept.
bool ExportController::applyLayoutOverridesForExport(TD_PDF_2D_EXPORT::PDFExportParams& params,
                                                     const sheetcast::ExportParams& exportParams,
                                                     bool hasCustomScale, bool scaleByPlotSettings,
                                                     bool zoomToExtentsEnabled,
                                                     bool forceFullBleed) const {
  const bool hasLineweightScale = isLineweightScaleEnabled(exportParams);
  TraceLogger::ScopedTimer timer(L"applyLayoutOverrides.total", Level::Info);
  // With no known lineweight mode, no lineweight or custom scale and no limits scope, there is
  // nothing to change, and params is left untouched with success reported.
  const bool anythingToFit = isKnownLineweightMode(exportParams.m_lineweight_style_mode) ||
                             hasLineweightScale || hasCustomScale ||
                             exportParams.m_layout_scope == kScopeDrawingLimits;
  if (!anythingToFit) return true;

  OdDbPlotSettingsValidatorPtr pValidator = m_pValidator;
  if (pValidator.isNull()) {
    TraceLogger::Error(L"applyLayoutOverrides: plot settings validator is null");
    return false;
  }
  OdDbObjectPtr pDictionaryObject =
      m_pDb.isNull() ? OdDbObjectPtr()
                     : m_pDb->getLayoutDictionaryId(true).safeOpenObject(OdDb::kForRead);
  if (pDictionaryObject.isNull()) {
    TraceLogger::Error(L"applyLayoutOverrides: layout dictionary is null");
    return false;
  }
  OdDbDictionaryPtr pDictionary = pDictionaryObject;

  LayoutFitFlags fitFlags;
  fitFlags.scaleByPlotSettings = scaleByPlotSettings;
  fitFlags.zoomToExtentsEnabled = zoomToExtentsEnabled;
  fitFlags.forceFullBleed = forceFullBleed;

  OdStringArray& layouts = params.layouts();
  bool hasVisitedNonEmptyLayout = false;
  unsigned int i = 0;
  while (i < layouts.length()) {
    TraceLogger::ScopedTimer layoutTimer(
        textf(L"applyLayoutOverrides.layout=%ls", layouts[i].c_str()), Level::Info);
    // The layout is opened for write because its plot settings change. A name that cannot be
    // opened is skipped and stays in the list as it was.
    OdDbObjectPtr pLayoutObject = pDictionary->getAt(layouts[i]).safeOpenObject(OdDb::kForWrite);
    if (pLayoutObject.isNull()) {
      ++i;
      continue;
    }
    OdDbLayoutPtr pLayout = pLayoutObject;
    switch (fitLayoutPage(params, exportParams, i, pLayout, pValidator, fitFlags,
                          hasVisitedNonEmptyLayout)) {
      case LayoutFitOutcome::kFailed:
        return false;
      // Removal already moved the next layout to i, so i stays.
      case LayoutFitOutcome::kRemoved:
        break;
      case LayoutFitOutcome::kBlankPage:
        ++i;
        break;
      case LayoutFitOutcome::kKept:
        hasVisitedNonEmptyLayout = true;
        ++i;
        break;
    }
  }
  return !layouts.isEmpty();
}

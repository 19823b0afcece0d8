/*
 * Fills the kit's PDF export record from a normalised request in a fixed order: drawing and
 * version, document texts, flags built from the scale policy, hatch and searchable-text modes,
 * resolutions and colours, then the layout selection, lineweight scaling of the in-memory drawing,
 * one default page per selected layout and the per-layout fitting. The page list is sized only
 * after the selection, because its length must follow the layout list that the selection writes.
 * The scale policy is computed once and read both by the flags and by the fitting.
 */
#include "impl/export_controller.h"

#include "db_block_table.h"
#include "db_entity.h"
#include "db_layer_table.h"
#include "db_resbuf.h"
#include "gs_page_params.h"
#include "impl/export_controller_trace.h"
#include "impl/trace_logger.h"

using export_controller_trace::logf;
using export_controller_trace::truncatedToInt;
using TraceLogger::Level;

namespace {

using Pdf2DParams = TD_PDF_2D_EXPORT::PDFExport2DParams;

OdString toOdString(const std::wstring& value) { return OdString(value); }

// All six texts are copied as given, empty ones included, so each call overwrites whatever the
// record held.
void applyDocumentTexts(TD_PDF_2D_EXPORT::PDFExportParams& params,
                        const sheetcast::ExportParams& exportParams) {
  params.setTitle(toOdString(exportParams.m_title));
  params.setAuthor(toOdString(exportParams.m_author));
  params.setSubject(toOdString(exportParams.m_subject));
  params.setKeywords(toOdString(exportParams.m_keywords));
  params.setCreator(toOdString(exportParams.m_creator));
  params.setProducer(toOdString(exportParams.m_producer));
}

// An image resolution is never passed above the geometry resolution, so the record cannot end
// with an image resolution above both requests.
int imageDpiWithinGeometry(const wchar_t* what, int imageDpi, int geomDpi) {
  // Example: colour 600 with geometry 300 gives 300 and an Info line; 300 with 300, or 200 with
  // 300, passes unchanged and writes no line.
  if (imageDpi <= geomDpi) return imageDpi;
  logf(Level::Info, L"ApplyExportParamsToPdfExportParams: %ls=%d above geometry dpi, clamped to %d",
       what, imageDpi, geomDpi);
  return geomDpi;
}

void applyResolutions(TD_PDF_2D_EXPORT::PDFExportParams& params,
                      const sheetcast::ExportParams& exportParams) {
  // Image resolutions are clamped against the request's geometry value, not against what the
  // record held before.
  params.setGeomDPI(static_cast<OdUInt16>(exportParams.m_geom_dpi));
  params.setColorImagesDPI(static_cast<OdUInt16>(
      imageDpiWithinGeometry(L"colorDpi", exportParams.m_color_dpi, exportParams.m_geom_dpi)));
  params.setBWImagesDPI(static_cast<OdUInt16>(
      imageDpiWithinGeometry(L"bwDpi", exportParams.m_bw_dpi, exportParams.m_geom_dpi)));
  // Image cropping is switched off on every call, whatever the request says.
  params.setImageCropping(false);
}

void applyVisualPolicy(TD_PDF_2D_EXPORT::PDFExportParams& params,
                       const sheetcast::ExportParams& exportParams) {
  // The record copies the table, so a local buffer is enough.
  OdUInt32 indexToBlackPalette[kExportPaletteSize];
  const ExportVisualPolicy visualPolicy = buildExportVisualPolicy(exportParams);
  // Without a colour policy in the visual policy the record keeps the colour policy it already
  // had; background and palette are always written.
  if (visualPolicy.hasColorPolicy) params.setColorPolicy(visualPolicy.colorPolicy);
  params.setBackground(visualPolicy.background);
  if (visualPolicy.useIndexToBlackPalette) {
    buildIndexToBlackPalette(visualPolicy.background, indexToBlackPalette);
    params.setPalette(indexToBlackPalette);
  } else {
    // No palette table is passed when the index-to-black palette is not wanted.
    params.setPalette(nullptr);
  }
}

// The request's paper with its margin, clamped so that the paper keeps a printable area; the
// kit's default page stays only when the kit refuses even that.
OdGsPageParams buildDefaultPage(const sheetcast::ExportParams& exportParams) {
  const ExportPageSetupData setup = buildExportPageSetupData(exportParams, false);
  OdGsPageParams page;
  // Arguments go in the order width, height, left, right, top, bottom.
  page.set(setup.paperWidth, setup.paperHeight, setup.marginLeft, setup.marginRight,
           setup.marginTop, setup.marginBottom);
  return page;
}

void traceDefaultPage(unsigned int pageCount, const OdGsPageParams& page, int requestedMargin) {
  const double margin = static_cast<double>(requestedMargin);
  // Exact comparison with the integer request: margin 10 and all four margins 10.0 gives the short
  // line; if any margin came back different, for example clamped to 5, the long line lists all
  // four.
  const bool marginAsRequested = page.getLeftMargin() == margin &&
                                 page.getRightMargin() == margin &&
                                 page.getTopMargin() == margin && page.getBottomMargin() == margin;
  if (marginAsRequested) {
    logf(Level::Info,
         L"ApplyExportParamsToPdfExportParams: pageParams resized to %u, defaultPaper=(%g,%g), "
         L"defaultMargin=%d",
         pageCount, page.getPaperWidth(), page.getPaperHeight(), requestedMargin);
    return;
  }
  logf(Level::Info,
       L"ApplyExportParamsToPdfExportParams: pageParams resized to %u, defaultPaper=(%g,%g), "
       L"defaultMargin=(%g,%g,%g,%g), requestedMargin=%d",
       pageCount, page.getPaperWidth(), page.getPaperHeight(), page.getLeftMargin(),
       page.getRightMargin(), page.getTopMargin(), page.getBottomMargin(), requestedMargin);
}

void scaleLayerLineweights(OdDbDatabase* pDb, double lwscale,
                           OdDb::LineWeight scaledDefaultLineweight) {
  // The layer table and every layer record are opened for write; a record that does not open is
  // skipped and the rest are still scaled.
  OdDbLayerTablePtr pLayers = pDb->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  if (pLayers.isNull()) return;
  for (OdDbSymbolTableIteratorPtr pIter = pLayers->newIterator(); !pIter->done(); pIter->step()) {
    OdDbObjectPtr pObject = pIter->getRecordId().safeOpenObject(OdDb::kForWrite);
    if (pObject.isNull()) continue;
    OdDbLayerTableRecordPtr pLayer = pObject;
    pLayer->setLineWeight(
        scaledLineweightValue(pLayer->lineWeight(), lwscale, scaledDefaultLineweight));
  }
}

void scaleEntityLineweights(OdDbDatabase* pDb, double lwscale,
                            OdDb::LineWeight scaledDefaultLineweight) {
  OdDbBlockTablePtr pBlocks = pDb->getBlockTableId().safeOpenObject(OdDb::kForRead);
  if (pBlocks.isNull()) return;
  // Every block record is visited: model space, each paper layout's block and ordinary block
  // definitions. Each entity is opened for write, and any object that is not an entity is skipped.
  for (OdDbSymbolTableIteratorPtr pIter = pBlocks->newIterator(); !pIter->done(); pIter->step()) {
    OdDbObjectPtr pRecordObject = pIter->getRecordId().safeOpenObject(OdDb::kForRead);
    if (pRecordObject.isNull()) continue;
    OdDbBlockTableRecordPtr pRecord = pRecordObject;
    for (OdDbObjectIteratorPtr pEntities = pRecord->newIterator(true, true, false);
         !pEntities->done(); pEntities->step(true, true)) {
      OdDbObjectPtr pObject = pEntities->objectId().safeOpenObject(OdDb::kForWrite);
      if (pObject.isNull() || !pObject->isKindOf(OdDbEntity::desc())) continue;
      OdDbEntityPtr pEntity = pObject;
      pEntity->setLineWeight(
          scaledLineweightValue(pEntity->lineWeight(), lwscale, scaledDefaultLineweight), true);
    }
  }
}

}  // namespace

ExportController::ExportController(OdDbDatabasePtr pDb, OdDbPlotSettingsValidatorPtr pValidator)
    : m_pDb(pDb), m_pValidator(pValidator) {}

// Each successful call scales the drawing's lineweights again, so two calls with lwscale 2 leave
// them scaled twice.
bool ExportController::ApplyExportParamsToPdfExportParams(
    TD_PDF_2D_EXPORT::PDFExportParams& params, const sheetcast::ExportParams& exportParams) {
  TraceLogger::ScopedTimer timer(L"ApplyExportParamsToPdfExportParams.total", Level::Info);
  logf(Level::Info,
       L"ApplyExportParamsToPdfExportParams: start p=%d,w=%d,h=%d,res=%d,b=%d,a=%d,lw=%d,"
       L"scale=%g,margin=%d,lwscale=%g",
       static_cast<int>(exportParams.m_color_policy), truncatedToInt(exportParams.m_paper_width),
       truncatedToInt(exportParams.m_paper_height), exportParams.m_geom_dpi,
       exportParams.m_background, exportParams.m_layout_scope,
       exportParams.m_lineweight_style_mode, exportParams.m_scale, exportParams.m_margin,
       exportParams.m_lineweight_scale);
  // Returns before setDatabase, so with no drawing the record is left untouched.
  if (m_pDb.isNull()) {
    TraceLogger::Error(L"ApplyExportParamsToPdfExportParams: database is null");
    return false;
  }

  params.setDatabase(m_pDb);
  params.setVersion(TD_PDF_2D_EXPORT::PDFExportParams::kPDFAuto);
  applyDocumentTexts(params, exportParams);

  const ExportScalePolicy scalePolicy = buildExportScalePolicy(exportParams);
  const Pdf2DParams::PDFExportFlags flags = buildPdfExportFlags(exportParams, scalePolicy);
  params.setExportFlags(flags);
  // Read from the flags just built, so the fitting follows the flags actually set on the record.
  const bool zoomToExtentsEnabled = isZoomToExtentsEnabled(flags);

  // The request's integers are cast straight to the kit's enums with no range check here.
  params.setSolidHatchesExportType(
      static_cast<Pdf2DParams::ExportHatchesType>(exportParams.m_solid_hatches_type));
  params.setGradientHatchesExportType(
      static_cast<Pdf2DParams::ExportHatchesType>(exportParams.m_gradient_hatches_type));
  params.setSearchableTextType(
      static_cast<Pdf2DParams::SearchableTextType>(exportParams.m_searchable_text_type));
  applyResolutions(params, exportParams);
  applyVisualPolicy(params, exportParams);

  ExportLayoutBuckets layoutBuckets;
  collectExportLayoutBuckets(layoutBuckets);
  // On failure the record already holds texts, flags, resolutions and colours, but lineweights
  // have not yet been scaled.
  if (!selectLayoutsForExport(params, exportParams, layoutBuckets)) {
    TraceLogger::Error(L"ApplyExportParamsToPdfExportParams: selectLayoutsForExport failed");
    return false;
  }

  // Runs only after a successful selection, so a failed selection leaves every lineweight as it
  // was.
  applyLineweightScaleToDatabase(getEffectiveLineweightScale(exportParams));

  const OdGsPageParams defaultPage = buildDefaultPage(exportParams);
  // Existing entries keep their pages and only new slots get the default. Example: scope -8 with 2
  // rectangle pages and 3 paper layouts gives 5 layouts and 2 pages, so 3 defaults are appended. A
  // list longer than the layouts is cut to their count.
  params.pageParams().resize(params.layouts().length(), defaultPage);
  traceDefaultPage(params.pageParams().length(), defaultPage, exportParams.m_margin);

  const bool ok = applyLayoutOverridesForExport(
      params, exportParams, scalePolicy.hasCustomScale, scalePolicy.scaleByPlotSettings,
      zoomToExtentsEnabled, scalePolicy.forceFullBleed);
  if (ok) {
    TraceLogger::Info(L"ApplyExportParamsToPdfExportParams: success");
  } else {
    TraceLogger::Error(L"ApplyExportParamsToPdfExportParams: applyLayoutOverridesForExport failed");
  }
  return ok;
}

void ExportController::applyLineweightScaleToDatabase(double lwscale) {
  // The negated test also rejects NaN and negative scales; a scale within 1e-10 of 1 changes
  // nothing.
  if (!(lwscale > 0.0) || m_pDb.isNull() || OdEqual(lwscale, 1.0, 1e-10)) return;

  // Used for layers and entities when LWDEFAULT cannot be read.
  OdDb::LineWeight scaledDefaultLineweight = OdDb::kLnWt025;
  const OdResBufPtr pDefaultLw = m_pDb->getSysVar(L"LWDEFAULT");
  if (!pDefaultLw.isNull()) {
    const auto currentDefaultLineweight = static_cast<OdDb::LineWeight>(pDefaultLw->getInt16());
    scaledDefaultLineweight =
        scaledLineweightValue(currentDefaultLineweight, lwscale, currentDefaultLineweight);
    // LWDEFAULT is written back only when scaling actually changes its value.
    if (scaledDefaultLineweight != currentDefaultLineweight) {
      OdResBufPtr pScaled = OdResBuf::newRb(OdResBuf::kRtInt16);
      pScaled->setInt16(static_cast<OdInt16>(scaledDefaultLineweight));
      m_pDb->setSysVar(L"LWDEFAULT", pScaled.get());
    }
  }
  scaleLayerLineweights(m_pDb.get(), lwscale, scaledDefaultLineweight);
  scaleEntityLineweights(m_pDb.get(), lwscale, scaledDefaultLineweight);
}

// Both overloads forward unchanged to buildExportPageSetupData.
ExportController::ExportPageSetup ExportController::buildExportPageSetup(
    const sheetcast::ExportParams& exportParams, bool scaleByMargin) {
  return buildExportPageSetupData(exportParams, scaleByMargin);
}

ExportController::ExportPageSetup ExportController::buildExportPageSetup(
    const sheetcast::ExportParams& exportParams, const ExportPageSetup& baseSetup,
    bool scaleByMargin) {
  return buildExportPageSetupData(exportParams, baseSetup, scaleByMargin);
}

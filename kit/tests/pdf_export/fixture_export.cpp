/*
 * Reads a DXF through host services with their output switched off, lets `edit` change the
 * database, then loads the PDF export module and fills an export record with every layout in tab
 * order, each paired with a page of its plot paper size. The output file is opened before
 * `editParams` runs, and the exporter's result code is returned. On failure `message`, when given,
 * gets the exporter's text or the kit error's description; thrown kit errors come back as their
 * error code.
 */
#include "fixture_export.h"

#include "db_layout.h"
#include "db_layout_manager.h"
#include "ex_host_app_services.h"
#include "od_initialize.h"
#include "od_rx_module.h"
#include "od_system_services.h"
#include "pdf_export_module.h"

namespace pdf_test {

OdUInt32 exportFixture(const std::string& dxfPath, const std::string& pdfPath, std::string* message,
                       const DrawingEdit& edit, const ParamsEdit& editParams) {
  OdStaticRxObject<ExHostAppServices> services;
  services.disableOutput(true);
  try {
    OdDbDatabasePtr database = services.readFile(OdString(dxfPath.c_str()));
    if (database.isNull()) {
      if (message) *message = "not a drawing";
      return static_cast<OdUInt32>(eBadDxfFile);
    }
    // The edit runs before layouts are listed, so layouts it adds or removes change the pages
    // exported.
    if (edit) edit(*database);
    OdPdfExportModulePtr module = odrxDynamicLinker()->loadApp(OdString(L"TD_PdfExport"), true);
    OdPdfExportPtr exporter = module->create();
    TD_PDF_2D_EXPORT::PDFExportParams params;
    params.setDatabase(database);
    const OdDbObjectIdArray layouts = services.layoutManager()->layoutsInTabOrder(database.get());
    // Names and page sizes are appended in step, so the i-th page pairs with the i-th layout.
    for (unsigned i = 0; i < layouts.size(); ++i) {
      OdDbLayoutPtr layout = layouts[i].safeOpenObject();
      params.layouts().append(layout->getLayoutName());
      double width = 0.0, height = 0.0;
      layout->getPlotPaperSize(width, height);
      // A side of 1 or less (or NaN, which fails both tests) counts as no paper: 297 x 210 is
      // used.
      if (!(width > 1.0 && height > 1.0)) {
        width = 297.0;
        height = 210.0;
      }
      params.pageParams().append(OdGsPageParams(width, height));
    }
    params.setOutput(odSystemServices()->createFile(OdString(pdfPath.c_str()), Oda::kFileWrite, Oda::kShareDenyNo,
                                                    Oda::kCreateAlways));
    // Runs last, so it can override the database, layouts, pages or output set above.
    if (editParams) editParams(params);
    const OdUInt32 code = exporter->exportPdf(params);
    // On success `message` is left as the caller passed it.
    if (code != 0 && message) *message = OdAnsiString(exporter->exportPdfErrorCode(code)).c_str();
    return code;
  } catch (const OdError& error) {
    if (message) *message = OdAnsiString(error.description()).c_str();
    return static_cast<OdUInt32>(error.code());
  }
}

}  // namespace pdf_test

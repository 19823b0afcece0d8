/*
 * Runs one PDF export in stages: it loads the export application and the font engine, creates an
 * exporter, opens the output through the system services and then exports. Each stage traces its
 * outcome, and the timer traces the total on every exit, exceptions included.
 */
#include "run/perform_export.h"

#include "impl/trace_logger.h"
#include "od_console.h"
#include "od_initialize.h"
#include "od_rx_module.h"
#include "od_system_services.h"
#include "pdf_export_module.h"

bool performExport(TD_PDF_2D_EXPORT::PDFExportParams& params, bool bSplitLayouts, const OdString& outPdf) {
  TraceLogger::ScopedTimer exportTimer(L"performExport.total", TraceLogger::Level::Info);

  OdPdfExportModulePtr pModule = odrxDynamicLinker()->loadApp(OdString(L"TD_PdfExport"), true);
  // Kept in a local for the whole export; its absence goes to the console, not to the trace.
  OdRxModulePtr pFontEngineModule = odrxDynamicLinker()->loadModule(OdString(L"TD_FtFontEngine"), true);
  if (pFontEngineModule.isNull()) {
    odPrintConsoleString(L"Warning: TD_FtFontEngine module not loaded, font rendering may be incomplete\n");
  }
  OdPdfExportPtr pExporter;
  // A missing export module leaves pExporter null, so both failures end at the same check.
  if (!pModule.isNull()) pExporter = pModule->create();
  if (pExporter.isNull()) {
    TraceLogger::Error(L"performExport: create Pdf Exporter failed");
    return false;
  }

  OdString startMessage;
  startMessage.format(L"performExport: start, split=%d, layoutCount=%u, output=%ls", bSplitLayouts ? 1 : 0,
                      params.layouts().size(), outPdf.c_str());
  TraceLogger::Info(startMessage);

  OdRxSystemServices* systemServices = odSystemServices();
  // Nothing here catches this; it reaches the caller.
  if (systemServices == nullptr) throw OdError(eNotInitialized);
  // The file is created before exporting, so a failed export still leaves it created.
  params.setOutput(systemServices->createFile(outPdf, Oda::kFileWrite, Oda::kShareDenyNo, Oda::kCreateAlways));

  const OdUInt32 errCode = pExporter->exportPdf(params);
  if (errCode != 0) {
    // Turns the numeric code into the exporter's text for the trace line.
    const OdString errMes = pExporter->exportPdfErrorCode(errCode);
    OdString failureMessage;
    failureMessage.format(L"performExport: export failed, errCode=0x%x, msg=%ls", errCode, errMes.c_str());
    TraceLogger::Error(failureMessage);
    return false;
  }
  TraceLogger::Info(L"performExport: export success");
  return true;
}

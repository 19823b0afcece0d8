#pragma once
// The PDF export module, registered with the dynamic linker as "TD_PdfExport".
//
//   OdPdfExportModulePtr module = odrxDynamicLinker()->loadApp(L"TD_PdfExport", true);
//   OdPdfExportPtr exporter = module->create();
//   params.setOutput(stream);
//   OdUInt32 code = exporter->exportPdf(params);      // 0: every page written, stream closed
//   if (code != 0) OdString text = exporter->exportPdfErrorCode(code);
#include "od_rx_module.h"
#include "od_smart_ptr.h"
#include "od_string.h"
#include "od_types.h"
#include "pdf_export_params.h"

// Codes exportPdf returns (values of OdResult, so they read the same everywhere in the kit).
namespace TD_PDF_2D_EXPORT {
enum PdfExportResult : OdUInt32 {
  kPdfExportOk = 0,                                      // eOk
  kPdfExportNoDatabase = static_cast<OdUInt32>(eInvalidInput),  // no database in the record
  kPdfExportNoLayouts = static_cast<OdUInt32>(eNoLayouts),
  kPdfExportLayoutNotFound = static_cast<OdUInt32>(eLayoutNotFound),
  kPdfExportPageTooSmall = static_cast<OdUInt32>(ePageTooSmall),
  kPdfExportPageTooLarge = static_cast<OdUInt32>(ePageTooLarge),  // beyond what a PDF page can state
  kPdfExportNoOutput = static_cast<OdUInt32>(eNoOutputStream),
  kPdfExportWriteError = static_cast<OdUInt32>(eFileWriteError),  // write or flush failed
  kPdfExportCloseError = static_cast<OdUInt32>(eFileCloseError),
  kPdfExportInternalError = static_cast<OdUInt32>(eExtendedError),  // the writer failed
};
}  // namespace TD_PDF_2D_EXPORT

// One exporter; not safe for concurrent use, but reusable for several exports in a row.
class OdPdfExport : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdPdfExport);

 public:
  // Renders every layout of params.layouts() as one page of a vector PDF written to
  // params.output(). Returns 0 when every page was written and the stream was flushed and
  // closed without error, else a non-zero code (TD_PDF_2D_EXPORT::PdfExportResult or the code
  // of a kit error raised while reading the database). Raises nothing.
  virtual OdUInt32 exportPdf(TD_PDF_2D_EXPORT::PDFExportParams& params) = 0;
  // A text for every code exportPdf returns; for the last failure it names the layout or the
  // stream operation concerned.
  virtual OdString exportPdfErrorCode(OdUInt32 errorCode) = 0;
};
using OdPdfExportPtr = OdSmartPtr<OdPdfExport>;

class OdPdfExportModule : public OdRxModule {
  ODRX_DECLARE_MEMBERS(OdPdfExportModule);

 public:
  // A new exporter (never null from this module).
  virtual OdPdfExportPtr create() = 0;
};
using OdPdfExportModulePtr = OdSmartPtr<OdPdfExportModule>;

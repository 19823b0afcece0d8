#pragma once
// The exporter behind OdPdfExport: checks the record, renders each layout as a page, writes the
// document to the record's stream and closes it.
#include "pdf_export_module.h"

namespace pdf_export {

class PdfExporter : public OdPdfExport {
 public:
  OdUInt32 exportPdf(TD_PDF_2D_EXPORT::PDFExportParams& params) override;
  OdString exportPdfErrorCode(OdUInt32 errorCode) override;

 private:
  OdUInt32 fail(OdUInt32 code, const OdString& message);
  OdUInt32 run(TD_PDF_2D_EXPORT::PDFExportParams& params);

  OdUInt32 m_lastCode = 0;
  OdString m_lastMessage;
};

}  // namespace pdf_export

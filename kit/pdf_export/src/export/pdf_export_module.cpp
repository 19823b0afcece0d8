// The "TD_PdfExport" module: registered with the dynamic linker at static initialisation (link
// TD_PdfExport whole-archive so this registrar runs).
#include "pdf_export_module.h"

#include "export/pdf_exporter.h"

ODRX_DEFINE_MEMBERS(OdPdfExport, OdRxObject, nullptr)
ODRX_DEFINE_MEMBERS(OdPdfExportModule, OdRxModule, nullptr)

namespace {

class PdfExportModule : public OdPdfExportModule {
 public:
  OdPdfExportPtr create() override {
    return OdPdfExportPtr(OdRxObjectImpl<pdf_export::PdfExporter>::createObject());
  }
};

}  // namespace

ODRX_REGISTER_MODULE(L"TD_PdfExport", PdfExportModule);

// pdf_fixture_export <drawing.dxf> <out.pdf> [flags]: the export the reference pictures are made
// from, with other export flags (a number) when given.
#include <cstdio>
#include <cstdlib>

#include "fixture_export.h"
#include "od_initialize.h"
#include "od_system_services.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s drawing.dxf out.pdf [flags]\n", argv[0]);
    return 2;
  }
  OdStaticRxObject<ExSystemServices> system;
  odInitialize(&system);
  std::string message;
  pdf_test::ParamsEdit flags;
  if (argc == 4) {
    const auto value = static_cast<TD_PDF_2D_EXPORT::PDFExportParams::PDFExportFlags>(std::strtoul(argv[3], nullptr, 0));
    flags = [value](TD_PDF_2D_EXPORT::PDFExportParams& params) { params.setExportFlags(value); };
  }
  const OdUInt32 code = pdf_test::exportFixture(argv[1], argv[2], &message, pdf_test::DrawingEdit(), flags);
  odUninitialize();
  if (code != 0) std::fprintf(stderr, "%s: export failed (%u): %s\n", argv[1], code, message.c_str());
  return code == 0 ? 0 : 1;
}

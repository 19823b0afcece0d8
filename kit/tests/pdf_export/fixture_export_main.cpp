// pdf_fixture_export <drawing.dxf> <out.pdf>: the export the reference pictures are made from.
#include <cstdio>

#include "fixture_export.h"
#include "od_initialize.h"
#include "od_system_services.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s drawing.dxf out.pdf\n", argv[0]);
    return 2;
  }
  OdStaticRxObject<ExSystemServices> system;
  odInitialize(&system);
  std::string message;
  const OdUInt32 code = pdf_test::exportFixture(argv[1], argv[2], &message);
  odUninitialize();
  if (code != 0) std::fprintf(stderr, "%s: export failed (%u): %s\n", argv[1], code, message.c_str());
  return code == 0 ? 0 : 1;
}

// libFuzzer target of the DWG reader: any bytes must read to a database or to null, or raise the
// reader's own errors (version not read, encrypted drawing), never crash, hang or exhaust
// memory. Databases that come out are measured too.
#include <cstddef>
#include <cstdint>

#include "dwg_reader.h"
#include "reader_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::readAndMeasure(
      data, size,
      [](std::string_view bytes, ExHostAppServices& services) { return odDwgReadBytes(bytes, &services, &services); },
      [](OdResult code) { return code == eDwgNotSupported || code == eEncryptedDrawing; });
  return 0;
}

// libFuzzer target of the DXF reader: any bytes must read to a database or to null (or the DWG
// error), never crash, hang or exhaust memory. Databases that come out are measured too, which
// walks block references (cycles and deep nesting must be guarded there as well).
#include <cstddef>
#include <cstdint>

#include "dxf_reader.h"
#include "reader_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::readAndMeasure(
      data, size,
      [](std::string_view bytes, ExHostAppServices& services) { return odDxfReadBytes(bytes, &services, &services); },
      // Only the DWG refusal may leave the reader as an error for bytes in memory.
      [](OdResult code) { return code == eDwgNotSupported; });
  return 0;
}

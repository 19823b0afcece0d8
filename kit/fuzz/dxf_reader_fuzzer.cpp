// libFuzzer target of the DXF reader: any bytes must read to a database or to null (or the DWG
// error), never crash, hang or exhaust memory. Databases that come out are measured too, which
// walks block references (cycles and deep nesting must be guarded there as well).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dxf_reader.h"
#include "od_error.h"
#include "reader_fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::initializeKit();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    OdDbDatabasePtr database = odDxfReadBytes(bytes, &fuzz_support::hostServices(), &fuzz_support::hostServices());
    if (!database.isNull()) fuzz_support::measure(*database);
  } catch (const OdError& error) {
    // Only the DWG refusal may leave the reader as an error for bytes in memory.
    if (error.code() != eDwgNotSupported) __builtin_trap();
  }
  return 0;
}

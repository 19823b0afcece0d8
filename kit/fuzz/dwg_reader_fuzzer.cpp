// libFuzzer target of the DWG reader: any bytes must read to a database or to null, or raise the
// reader's own errors (version not read, encrypted drawing), never crash, hang or exhaust
// memory. Databases that come out are measured too.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dwg_reader.h"
#include "od_error.h"
#include "reader_fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::initializeKit();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    OdDbDatabasePtr database = odDwgReadBytes(bytes, &fuzz_support::hostServices(), &fuzz_support::hostServices());
    if (!database.isNull()) fuzz_support::measure(*database);
  } catch (const OdError& error) {
    if (error.code() != eDwgNotSupported && error.code() != eEncryptedDrawing) __builtin_trap();
  }
  return 0;
}

/*
 * Runs one reader over fuzz input and walks what it returns. LLVMFuzzerInitialize starts the run
 * time with the process-wide system services and silences the shared host services, which
 * readAndMeasure then hands to every read. A returned database has the geometric extents of each
 * layout's block record computed, and a thrown kit error whose code the target's predicate rejects
 * traps the process.
 */
#include "reader_fuzz_support.h"

#include "db_block_table.h"
#include "db_layout.h"
#include "db_layout_manager.h"
#include "ge_extents3d.h"
#include "od_error.h"
#include "od_initialize.h"
#include "od_system_services.h"

namespace fuzz_support {

namespace {

// Function-local statics are built on first use and outlive every fuzz input, so all runs share
// one instance.
OdStaticRxObject<ExSystemServices>& systemServices() {
  static OdStaticRxObject<ExSystemServices> services;
  return services;
}

OdStaticRxObject<ExHostAppServices>& hostServices() {
  static OdStaticRxObject<ExHostAppServices> services;
  return services;
}

// The extents of every layout's block record.
void measure(OdDbDatabase& database) {
  OdDbLayoutManagerPtr manager = database.appServices()->layoutManager();
  for (OdDbObjectId layoutId : manager->layoutsInTabOrder(&database)) {
    OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.object());
    if (layout.isNull()) continue;
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(layout->getBlockTableRecordId().object());
    if (record.isNull()) continue;
    OdGeExtents3d extents;
    record->getGeomExtents(extents);
  }
}

}  // namespace

void readAndMeasure(const std::uint8_t* data, std::size_t size, const BytesReader& read,
                    bool (*isExpected)(OdResult code)) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    OdDbDatabasePtr database = read(bytes, hostServices());
    if (!database.isNull()) measure(*database);
  } catch (const OdError& error) {
    // Only OdError is caught here; __builtin_trap stops at once without unwinding, so the fuzzer
    // records the input as a crash.
    if (!isExpected(error.code())) __builtin_trap();
  }
}

}  // namespace fuzz_support

// Starts the run time once for the process; console output off.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  odInitialize(&fuzz_support::systemServices());
  fuzz_support::hostServices().disableOutput(true);
  return 0;
}

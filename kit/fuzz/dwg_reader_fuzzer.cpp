// libFuzzer target of the DWG reader: any bytes that start like a DWG file must read to a
// database or to null, or raise the reader's own errors (version not read, encrypted drawing),
// never crash, hang or exhaust memory. Databases that come out are measured too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "db_block_table.h"
#include "db_layout.h"
#include "db_layout_manager.h"
#include "dwg_reader.h"
#include "ex_host_app_services.h"
#include "ge_extents3d.h"
#include "od_error.h"
#include "od_initialize.h"
#include "od_system_services.h"

namespace {

OdStaticRxObject<ExSystemServices>& systemServices() {
  static OdStaticRxObject<ExSystemServices> services;
  return services;
}

OdStaticRxObject<ExHostAppServices>& hostServices() {
  static OdStaticRxObject<ExHostAppServices> services;
  return services;
}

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

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  odInitialize(&systemServices());
  hostServices().disableOutput(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    OdDbDatabasePtr database = odDwgReadBytes(bytes, &hostServices(), &hostServices());
    if (!database.isNull()) measure(*database);
  } catch (const OdError& error) {
    if (error.code() != eDwgNotSupported && error.code() != eEncryptedDrawing) __builtin_trap();
  }
  return 0;
}

#include "reader_fuzz_support.h"

#include "db_block_table.h"
#include "db_layout.h"
#include "db_layout_manager.h"
#include "ge_extents3d.h"
#include "od_initialize.h"
#include "od_system_services.h"

namespace fuzz_support {

namespace {

OdStaticRxObject<ExSystemServices>& systemServices() {
  static OdStaticRxObject<ExSystemServices> services;
  return services;
}

OdStaticRxObject<ExHostAppServices>& staticHostServices() {
  static OdStaticRxObject<ExHostAppServices> services;
  return services;
}

}  // namespace

void initializeKit() {
  odInitialize(&systemServices());
  staticHostServices().disableOutput(true);
}

ExHostAppServices& hostServices() { return staticHostServices(); }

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

}  // namespace fuzz_support

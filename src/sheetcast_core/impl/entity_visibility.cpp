#include "impl/entity_visibility.h"

#include "db_layer_table.h"

namespace sheetcast {
namespace impl {

bool IsEntityVisible(OdDbEntityPtr pEnt) {
  if (pEnt.isNull() || pEnt->visibility() == OdDb::kInvisible) {
    return false;
  }
  const OdDbObjectId layerId = pEnt->layerId();
  if (layerId.isNull()) {
    return true;
  }
  OdDbLayerTableRecordPtr layer = layerId.safeOpenObject(OdDb::kForRead, false);
  if (layer.isNull()) {
    return true;
  }
  return !layer->isOff() && !layer->isFrozen();
}

}  // namespace impl
}  // namespace sheetcast

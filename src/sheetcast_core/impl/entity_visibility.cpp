#include "impl/entity_visibility.h"

#include "db_layer_table.h"

namespace sheetcast {
namespace impl {

namespace {

// The layer is neither off nor frozen; a null layer id, or one that does not open, counts as
// shown.
bool IsLayerShown(OdDbObjectId layerId) {
  if (layerId.isNull()) {
    return true;
  }
  OdDbLayerTableRecordPtr layer = layerId.safeOpenObject(OdDb::kForRead, false);
  if (layer.isNull()) {
    return true;
  }
  return !layer->isOff() && !layer->isFrozen();
}

}  // namespace

bool IsEntityVisible(OdDbEntityPtr pEnt) {
  if (pEnt.isNull() || pEnt->visibility() == OdDb::kInvisible) {
    return false;
  }
  return IsLayerShown(pEnt->layerId());
}

bool EntityVisibility::IsVisible(const OdDbEntity& entity) {
  if (entity.visibility() == OdDb::kInvisible) {
    return false;
  }
  const OdDbObjectId layerId = entity.layerId();
  if (layerId == m_lastLayer && !layerId.isNull()) {
    return m_lastLayerShown;
  }
  const auto known = m_layerShown.find(layerId);
  const bool shown = known != m_layerShown.end() ? known->second
                                                 : m_layerShown.emplace(layerId, IsLayerShown(layerId)).first->second;
  m_lastLayer = layerId;
  m_lastLayerShown = shown;
  return shown;
}

}  // namespace impl
}  // namespace sheetcast

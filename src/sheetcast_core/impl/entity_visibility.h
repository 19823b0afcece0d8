#pragma once
// Whether an entity takes part in frame detection.

#include <unordered_map>

#include "db_entity.h"
#include "db_object_id.h"

namespace sheetcast {
namespace impl {

// False for a null entity, an invisible one, and one on a layer that is off or frozen; an
// entity without a layer, or whose layer does not open, counts as visible. A layer id that
// opens to an object of another class raises the kit's class error.
bool IsEntityVisible(OdDbEntityPtr pEnt);

// IsEntityVisible for the entities of one walk over a drawing that is not changed meanwhile:
// each layer is opened once and its answer kept, so millions of entities on a few layers cost
// no more than a look-up each.
class EntityVisibility {
 public:
  // As IsEntityVisible(&entity).
  bool IsVisible(const OdDbEntity& entity);

 private:
  std::unordered_map<OdDbObjectId, bool> m_layerShown;
  OdDbObjectId m_lastLayer;
  bool m_lastLayerShown = true;
};

}  // namespace impl
}  // namespace sheetcast

#pragma once
// Whether an entity takes part in frame detection.

#include "db_entity.h"

namespace sheetcast {
namespace impl {

// False for a null entity, an invisible one, and one on a layer that is off or frozen; an
// entity without a layer, or whose layer does not open, counts as visible. A layer id that
// opens to an object of another class raises the kit's class error.
bool IsEntityVisible(OdDbEntityPtr pEnt);

}  // namespace impl
}  // namespace sheetcast

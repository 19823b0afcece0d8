#pragma once
// Viewports clipped by an entity (group 340): the entity may come after the viewport, and the
// database gives entities handles of their own, so the link is made once every entity is read,
// by the file handle among the entities of the viewport's own block record.
#include "dxf_read_context.h"

namespace dxf {

// Gives each viewport read its clip entity; a handle no entity of its record has leaves the
// viewport without one (its frame clips).
void linkViewportClipEntities(ReadContext& context);

}  // namespace dxf

/*
 * Walks the viewport clip links the context collected, matches each clip handle against the
 * entities of the viewport's own block record, then empties the list.
 */
#include "dxf_viewport_clips.h"

#include "db_viewport.h"

namespace dxf {

void linkViewportClipEntities(ReadContext& context) {
  for (const ReadContext::ViewportClipLink& link : context.viewportClipLinks()) {
    auto* viewport = static_cast<OdDbViewport*>(link.viewport.get());
    const OdDbObjectId record = viewport->ownerId();
    if (record.isNull()) continue;  // the viewport was not placed
    for (const EntityFileHandles::Entry& entry : context.fileHandles().entitiesOf(record)) {
      if (entry.handle != link.clipHandle) continue;
      viewport->setNonRectClipEntityId(entry.entity);
      break;
    }
  }
  // Emptied so that a second call links nothing again.
  context.viewportClipLinks().clear();
}

}  // namespace dxf

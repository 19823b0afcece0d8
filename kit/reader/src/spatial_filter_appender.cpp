/*
 * Attaches a clip boundary owned by the reference. A null filter, a non-reference, or a reference
 * that already has a filter is left alone, so the first filter wins.
 */
#include "spatial_filter_appender.h"

#include "db_block_reference.h"

namespace dxf {

void appendSpatialFilter(ReadContext& context, OdDbObjectId reference, const OdDbSpatialFilterPtr& filter) {
  OdDbObject* object = reference.object();
  if (filter.isNull() || !object || !object->isKindOf(OdDbBlockReference::desc())) return;
  auto* blockReference = static_cast<OdDbBlockReference*>(object);
  if (!blockReference->spatialFilterId().isNull()) return;
  blockReference->setSpatialFilterId(context.database()->addOdDbObject(filter.get(), reference));
}

}  // namespace dxf

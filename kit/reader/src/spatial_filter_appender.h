#pragma once
// Clip boundaries of block references, as the DXF and DWG readers find them: the filter joins
// the database owned by the reference and becomes its spatial filter.
#include "db_spatial_filter.h"
#include "dxf_read_context.h"

namespace dxf {

// Gives `reference` (a block reference) the clip boundary `filter`; anything else is left alone.
void appendSpatialFilter(ReadContext& context, OdDbObjectId reference, const OdDbSpatialFilterPtr& filter);

}  // namespace dxf

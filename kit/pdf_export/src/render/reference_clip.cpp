#include "render/reference_clip.h"

#include "db_spatial_filter.h"
#include "render/path_builder.h"

namespace pdf_export {

bool referenceClipPath(const OdDbBlockReference& reference, const OdGeMatrix3d& blockToPage, PagePath& path) {
  const OdDbObject* object = reference.spatialFilterId().object();
  if (!object || !object->isKindOf(OdDbSpatialFilter::desc())) return false;
  const auto& filter = static_cast<const OdDbSpatialFilter&>(*object);
  if (!filter.isEnabled()) return false;
  const OdGePoint3dArray polygon = filter.polygonInBlock();
  if (polygon.size() < 3) return false;
  PathBuilder builder(blockToPage, path);
  builder.moveTo(polygon[0]);
  for (unsigned i = 1; i < polygon.size(); ++i) builder.lineTo(polygon[i]);
  builder.close();
  return true;
}

}  // namespace pdf_export

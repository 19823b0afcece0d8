#include "render/reference_clip.h"

#include "db_spatial_filter.h"
#include "render/path_builder.h"

namespace pdf_export {
namespace {

// Page points beyond the largest page a PDF holds (200 inches).
constexpr double kFarAway = 20000.0;

}  // namespace

bool referenceClipPath(const OdDbBlockReference& reference, const OdGeMatrix3d& blockToPage, PagePath& path) {
  const OdDbObject* object = reference.spatialFilterId().object();
  if (!object || !object->isKindOf(OdDbSpatialFilter::desc())) return false;
  const auto& filter = static_cast<const OdDbSpatialFilter&>(*object);
  if (!filter.isEnabled()) return false;
  const OdGePoint3dArray polygon = filter.isInverted() ? filter.invertedPolygonInBlock() : filter.polygonInBlock();
  if (polygon.size() < 3) return false;
  if (filter.isInverted()) {
    // Everything but the inverted boundary: a ring far beyond any page around it (even-odd).
    path.moveTo(PagePoint{-kFarAway, -kFarAway});
    path.lineTo(PagePoint{kFarAway, -kFarAway});
    path.lineTo(PagePoint{kFarAway, kFarAway});
    path.lineTo(PagePoint{-kFarAway, kFarAway});
    path.close();
  }
  PathBuilder builder(blockToPage, path);
  builder.moveTo(polygon[0]);
  for (unsigned i = 1; i < polygon.size(); ++i) builder.lineTo(polygon[i]);
  builder.close();
  return true;
}

}  // namespace pdf_export

/*
 * Measures what a drawing stores for the export's work budget. storedSize walks each block table
 * record's entities, counting each one and adding its storedUnits, and keeps the largest
 * lineweight an entity states; it then raises that to the largest a layer states. storedUnits
 * gives each entity 1 plus its vertices, text characters, hatch and spline points, and for block
 * references the units of their attributes. Anything that fails to open or is of the wrong kind is
 * skipped.
 */
#include "render/stored_size.h"

#include <algorithm>

#include "db_block_reference.h"
#include "db_block_table.h"
#include "db_curves.h"
#include "db_hatch.h"
#include "db_layer_table.h"
#include "db_heavy_polylines.h"
#include "db_mtext.h"
#include "db_polyline.h"
#include "db_text.h"

namespace pdf_export {
namespace {

// One unit per pattern line, per loop vertex and per loop edge, plus each edge's control and fit
// points; e.g. 2 pattern lines and one loop of 4 line edges without vertices give 6.
std::uint64_t hatchUnits(const OdDbHatch& hatch) {
  std::uint64_t units = hatch.patternLines().size();
  for (int i = 0; i < hatch.numLoops(); ++i) {
    const OdDbHatchLoop& loop = hatch.loopAt(i);
    units += loop.vertices.size() + loop.edges.size();
    for (unsigned e = 0; e < loop.edges.size(); ++e) {
      units += loop.edges[e].controlPoints.size() + loop.edges[e].fitPoints.size();
    }
  }
  return units;
}

std::uint64_t attributeUnits(const OdDbBlockReference& reference) {
  const OdDbObjectIdArray& attributes = reference.attributeIds();
  std::uint64_t units = 0;
  for (unsigned i = 0; i < attributes.size(); ++i) {
    const OdDbObject* item = attributes[i].object();
    // Each attribute adds its own storedUnits, so it counts at least 1 even with empty text.
    if (item && item->isKindOf(OdDbEntity::desc())) units += storedUnits(*static_cast<const OdDbEntity*>(item));
  }
  return units;
}

int largestLayerLineWeight(OdDbDatabase& database) {
  // Starting at 0 keeps the result at 0 or more: negative lineweights never raise it.
  int largest = 0;
  const OdDbObject* tableObject = database.getLayerTableId().object();
  if (!tableObject || !tableObject->isKindOf(OdDbLayerTable::desc())) return largest;
  const OdDbObjectIdArray& records = static_cast<const OdDbLayerTable*>(tableObject)->recordIds();
  for (unsigned r = 0; r < records.size(); ++r) {
    const OdDbObject* record = records[r].object();
    if (!record || !record->isKindOf(OdDbLayerTableRecord::desc())) continue;
    largest = std::max(largest, static_cast<int>(static_cast<const OdDbLayerTableRecord*>(record)->lineWeight()));
  }
  return largest;
}

}  // namespace

std::uint64_t storedUnits(const OdDbEntity& entity) {
  std::uint64_t units = 1;
  // The checks are separate ifs, not else-if, so an entity whose class derives from several
  // counted kinds adds each of their counts.
  if (entity.isKindOf(OdDbPolyline::desc())) units += static_cast<const OdDbPolyline&>(entity).numVerts();
  if (entity.isKindOf(OdDb2dPolyline::desc())) units += static_cast<const OdDb2dPolyline&>(entity).numVerts();
  if (entity.isKindOf(OdDb3dPolyline::desc())) units += static_cast<const OdDb3dPolyline&>(entity).numVerts();
  if (entity.isKindOf(OdDbText::desc())) units += static_cast<const OdDbText&>(entity).textString().getLength();
  if (entity.isKindOf(OdDbMText::desc())) units += static_cast<const OdDbMText&>(entity).contents().getLength();
  if (entity.isKindOf(OdDbHatch::desc())) units += hatchUnits(static_cast<const OdDbHatch&>(entity));
  if (entity.isKindOf(OdDbSpline::desc())) {
    const auto& spline = static_cast<const OdDbSpline&>(entity);
    // Both counts are widened before adding, so their sum cannot overflow an int.
    units += static_cast<std::uint64_t>(spline.numControlPoints()) + static_cast<std::uint64_t>(spline.numFitPoints());
  }
  if (entity.isKindOf(OdDbBlockReference::desc())) {
    units += attributeUnits(static_cast<const OdDbBlockReference&>(entity));
  }
  return units;
}

StoredSize storedSize(OdDbDatabase& database) {
  StoredSize size;
  const OdDbObject* tableObject = database.getBlockTableId().object();
  // Without a block table the size stays all zero.
  if (!tableObject || !tableObject->isKindOf(OdDbBlockTable::desc())) return size;
  const OdDbObjectIdArray& records = static_cast<const OdDbBlockTable*>(tableObject)->recordIds();
  for (unsigned r = 0; r < records.size(); ++r) {
    const OdDbObject* record = records[r].object();
    if (!record || !record->isKindOf(OdDbBlockTableRecord::desc())) continue;
    const OdDbObjectIdArray& ids = static_cast<const OdDbBlockTableRecord*>(record)->entityIds();
    for (unsigned i = 0; i < ids.size(); ++i) {
      const OdDbObject* item = ids[i].object();
      if (!item || !item->isKindOf(OdDbEntity::desc())) continue;
      const auto& entity = static_cast<const OdDbEntity&>(*item);
      ++size.entities;
      size.units += storedUnits(entity);
      size.largestLineWeight = std::max(size.largestLineWeight, static_cast<int>(entity.lineWeight()));
    }
  }
  // Layers are included even when no entity uses them, since an entity drawn by layer takes the
  // layer's weight.
  size.largestLineWeight = std::max(size.largestLineWeight, largestLayerLineWeight(database));
  return size;
}

}  // namespace pdf_export

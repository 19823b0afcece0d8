/*
 * Holds the properties shared by all entities. Layer and linetype are stored as ids; their name
 * setters resolve names through the database's symbol tables, and their name getters read the
 * record's name back. setDatabaseDefaults seeds colour, lineweight, layer, linetype and linetype
 * scale from the database's current settings. Extents flow through addExtentsTo, which this base
 * class answers with false, so getGeomExtents gives eInvalidExtents unless a derived class adds
 * geometry. addExplodedExtents sums the extents of exploded parts, and
 * OdDbExtentsContext::addMeasuredText takes text bounds from an optional measurer.
 */
#include "db_entity.h"

#include "db_database.h"
#include "db_layer_table.h"
#include "db_linetype_table.h"

ODRX_DEFINE_MEMBERS(OdDbEntity, OdDbObject, nullptr)
ODRX_DEFINE_MEMBERS(OdDbCurve, OdDbEntity, nullptr)

namespace {
// Returns an empty string when the id does not open as a symbol table record.
OdString recordName(OdDbObjectId id) {
  const OdDbSymbolTableRecord* record = dynamic_cast<const OdDbSymbolTableRecord*>(id.object());
  return record ? record->getName() : OdString();
}

OdDbObjectId recordNamed(OdDbObjectId tableId, const OdString& name) {
  const OdDbSymbolTable* table = dynamic_cast<const OdDbSymbolTable*>(tableId.object());
  return table ? table->getAt(name) : OdDbObjectId();
}
}  // namespace

OdString OdDbEntity::layer() const { return recordName(m_layerId); }

// Stores the id as given, without opening or checking it. The two flags are ignored.
OdResult OdDbEntity::setLayer(OdDbObjectId layerId, bool, bool) {
  m_layerId = layerId;
  return eOk;
}

// Returns eNotInDatabase without a database and eKeyNotFound when the layer table has no record of
// that name.
OdResult OdDbEntity::setLayer(const OdString& layerName, bool doSubents, bool allowHiddenLayer) {
  OdDbDatabase* db = database();
  if (!db) return eNotInDatabase;
  const OdDbObjectId id = recordNamed(db->getLayerTableId(), layerName);
  if (id.isNull()) return eKeyNotFound;
  return setLayer(id, doSubents, allowHiddenLayer);
}

OdResult OdDbEntity::setColor(const OdCmEntityColor& color, bool) {
  m_color = color;
  return eOk;
}

OdUInt16 OdDbEntity::colorIndex() const {
  const OdInt16 index = m_color.colorIndex();
  // A negative stored index is reported as 256; for example, -1 becomes 256.
  return index < 0 ? OdUInt16(256) : static_cast<OdUInt16>(index);
}

OdResult OdDbEntity::setColorIndex(OdUInt16 colorIndex, bool) {
  // Accepts indices 0 through 256 and rejects anything larger.
  if (colorIndex > 256) return eInvalidInput;
  m_color.setColorIndex(static_cast<OdInt16>(colorIndex));
  return eOk;
}

OdString OdDbEntity::linetype() const { return recordName(m_linetypeId); }

OdResult OdDbEntity::setLinetype(OdDbObjectId linetypeId, bool) {
  m_linetypeId = linetypeId;
  return eOk;
}

OdResult OdDbEntity::setLinetype(const OdString& linetypeName, bool doSubents) {
  OdDbDatabase* db = database();
  if (!db) return eNotInDatabase;
  const OdDbObjectId id = recordNamed(db->getLinetypeTableId(), linetypeName);
  if (id.isNull()) return eKeyNotFound;
  return setLinetype(id, doSubents);
}

OdResult OdDbEntity::setLinetypeScale(double scale, bool) {
  // The negated test rejects zero, negative values and NaN alike.
  if (!(scale > 0.0)) return eInvalidInput;
  m_linetypeScale = scale;
  return eOk;
}

OdResult OdDbEntity::setLineWeight(OdDb::LineWeight lineWeight, bool) {
  m_lineWeight = static_cast<OdInt16>(lineWeight);
  return eOk;
}

OdResult OdDbEntity::setVisibility(OdDb::Visibility visibility, bool) {
  // Every value other than kInvisible makes the entity visible.
  m_visible = visibility != OdDb::kInvisible;
  return eOk;
}

// A null db falls back to the entity's own database. Without either, only colour and lineweight
// are reset. Layer zero and the ByLayer linetype are used when the current ones are invalid, and a
// scale of 1.0 is used when CELTSCALE is not positive.
void OdDbEntity::setDatabaseDefaults(OdDbDatabase* db, bool) {
  if (!db) db = database();
  m_color = OdCmEntityColor(OdCmEntityColor::kByLayer);
  m_lineWeight = OdDb::kLnWtByLayer;
  if (!db) return;
  m_layerId = db->getCLAYER().isValid() ? db->getCLAYER() : db->getLayerZeroId();
  m_linetypeId = db->getCELTYPE().isValid() ? db->getCELTYPE() : db->getLinetypeByLayerId();
  m_linetypeScale = db->getCELTSCALE() > 0.0 ? db->getCELTSCALE() : 1.0;
}

OdResult OdDbEntity::getGeomExtents(OdGeExtents3d& extents) const {
  OdDbExtentsContext context;
  OdGeExtents3d box;
  // The box is measured under the identity transform. It fails when no geometry was added or the
  // box stayed invalid.
  if (!addExtentsTo(OdGeMatrix3d::kIdentity, box, context) || !box.isValidExtents()) return eInvalidExtents;
  extents = box;
  return eOk;
}

OdResult OdDbEntity::transformBy(const OdGeMatrix3d&) { return eNotImplemented; }

// The measurer supplies the text's local box and a frame-to-world matrix. Only the four XY corners
// of that box at z = 0 are mapped through transform times frameToWorld. Bit 0 of corner picks x
// and bit 1 picks y, so corner 3 is (high.x, high.y).
bool OdDbExtentsContext::addMeasuredText(const OdDbEntity& text, const OdGeMatrix3d& transform,
                                         OdGeExtents3d& box) const {
  if (!textMeasurer) return false;
  OdGeExtents3d local;
  OdGeMatrix3d frameToWorld;
  if (!textMeasurer->measureText(text, local, frameToWorld) || !local.isValidExtents()) return false;
  const OdGeMatrix3d toBox = transform * frameToWorld;
  const OdGePoint3d& low = local.minPoint();
  const OdGePoint3d& high = local.maxPoint();
  for (int corner = 0; corner < 4; ++corner) {
    box.addPoint(toBox * OdGePoint3d((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y, 0.0));
  }
  return true;
}

bool OdDbEntity::addExtentsTo(const OdGeMatrix3d&, OdGeExtents3d&, OdDbExtentsContext&) const { return false; }

// Copies only display properties, not geometry or ownership. A null source does nothing.
void OdDbEntity::setPropertiesFrom(const OdDbEntity* entity, bool) {
  if (!entity) return;
  m_layerId = entity->m_layerId;
  m_linetypeId = entity->m_linetypeId;
  m_color = entity->m_color;
  m_linetypeScale = entity->m_linetypeScale;
  m_lineWeight = entity->m_lineWeight;
  m_visible = entity->m_visible;
  m_alpha = entity->m_alpha;
  m_alphaByLayer = entity->m_alphaByLayer;
}

OdResult OdDbEntity::explode(OdRxObjectPtrArray&) const { return eNotImplemented; }

bool OdDbEntity::addExplodedExtents(const OdGeMatrix3d& transform, OdGeExtents3d& box,
                                    OdDbExtentsContext& context) const {
  OdRxObjectPtrArray parts;
  if (explode(parts) != eOk) return false;
  bool added = false;
  for (const OdRxObjectPtr& part : parts) {
    const OdRxObject* object = part.get();
    if (!object || !object->isKindOf(OdDbEntity::desc())) continue;
    // Because added sits after ||, each part's addExtentsTo still runs once added is true. Parts
    // that are not entities are skipped.
    added = static_cast<const OdDbEntity*>(object)->addExtentsTo(transform, box, context) || added;
  }
  return added;
}

/*
 * Walks the layer table once, at construction, and adds one optional content group to the document
 * for each layer that qualifies. Afterwards it only answers lookups from layer id to the group's
 * resource name.
 */
#include "export/layer_groups.h"

#include "db_layer_table.h"
#include "db_symbol_table.h"
#include "writer/pdf_document.h"

namespace pdf_export {

LayerGroups::LayerGroups(OdDbDatabase& database, pdf_writer::PdfDocument& document, bool includeOffLayers)
    : m_includeOffLayers(includeOffLayers) {
  OdDbObjectPtr object = database.getLayerTableId().safeOpenObject();
  // A missing layer table leaves the map empty, so every groupOf lookup then returns null.
  if (!object || !object->isKindOf(OdDbSymbolTable::desc())) return;
  OdDbSymbolTableIteratorPtr records = static_cast<const OdDbSymbolTable*>(object.get())->newIterator();
  for (; !records->done(); records->step()) {
    OdDbSymbolTableRecordPtr record = records->getRecord();
    if (!record || !record->isKindOf(OdDbLayerTableRecord::desc())) continue;
    const auto& layer = static_cast<const OdDbLayerTableRecord&>(*record);
    // Frozen or unplottable layers get no group, even when includeOffLayers is set.
    if (layer.isFrozen() || !layer.isPlottable()) continue;
    if (layer.isOff() && !includeOffLayers) continue;
    const OdString& name = layer.getName();
    m_groups.emplace(records->getRecordId(),
                     document.addOptionalContentGroup(odUtf8FromWide(name.c_str(), name.getLength()), !layer.isOff()));
  }
}

const std::string* LayerGroups::groupOf(OdDbObjectId layerId) const {
  auto found = m_groups.find(layerId);
  // The map changes only in the constructor, so the returned pointer stays valid as long as this
  // object lives.
  return found == m_groups.end() ? nullptr : &found->second;
}

}  // namespace pdf_export

#pragma once
// The drawing's layers as the PDF's optional content groups: one group per layer that can show
// anything (not frozen, plottable), named after it, in the layer table's order. Off layers get a
// hidden group when they are included, and no group otherwise (they are not drawn).
#include <string>
#include <unordered_map>

#include "db_database.h"
#include "db_object_id.h"

namespace pdf_writer {
class PdfDocument;
}

namespace pdf_export {

class LayerGroups {
 public:
  // Adds the groups to document.
  LayerGroups(OdDbDatabase& database, pdf_writer::PdfDocument& document, bool includeOffLayers);

  // The resource name of the layer's group; null for a layer without one.
  const std::string* groupOf(OdDbObjectId layerId) const;
  bool includesOffLayers() const { return m_includeOffLayers; }

 private:
  bool m_includeOffLayers;
  std::unordered_map<OdDbObjectId, std::string> m_groups;
};

}  // namespace pdf_export

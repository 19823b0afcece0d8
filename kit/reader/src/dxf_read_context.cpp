/*
 * Look-ups the section readers share while filling one database. Layer, linetype, text style and
 * block record names resolve through per-table caches keyed by the file's raw bytes, so each name
 * is decoded and looked up in its table once. File handles map to objects only through
 * registerHandle. Dimension styles are kept by upper-case name, with the header's style as
 * fallback, and tables that change records under a cached name need clearNameCaches.
 */
#include "dxf_read_context.h"

#include <cctype>

#include "db_block_table.h"
#include "db_layer_table.h"
#include "db_linetype_table.h"
#include "db_text_style_table.h"
#include "dxf_text_decoder.h"
#include "dxf_tokenizer.h"

namespace dxf {

ReadContext::ReadContext(OdDbDatabase* database) : m_database(database) {}

// The size check keeps the textual comparison meaningful: "AC1006" is R12, "AC1015" is not, and
// any value not six characters long is not R12.
void ReadContext::setVersion(std::string_view acadVersion) {
  // "AC1009" and older are R12; the comparison is textual as the versions are fixed-width.
  m_r12 = acadVersion.size() == 6 && acadVersion.substr(0, 2) == "AC" && acadVersion <= "AC1009";
}

OdDbObjectId ReadContext::cached(NameCache& cache, std::string_view name) {
  // The key is the raw, undecoded name; a miss gives the null id, which callers read as not
  // cached.
  auto found = cache.find(std::string(name));
  return found == cache.end() ? OdDbObjectId() : found->second;
}

OdDbObjectId ReadContext::layerId(std::string_view name) {
  if (name.empty()) name = "0";
  OdDbObjectId id = cached(m_layers, name);
  if (!id.isNull()) return id;
  OdString decoded = decode(name);
  OdDbLayerTablePtr table = m_database->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  id = table->getAt(decoded);
  if (id.isNull()) {
    auto layer = OdDbLayerTableRecord::createObject();
    // A name the record refuses falls back to layer 0 and is not cached, so each later use of that
    // name tries again.
    if (layer->setName(decoded) != eOk) return m_database->getLayerZeroId();
    id = table->add(layer.get());
  }
  m_layers.emplace(std::string(name), id);
  return id;
}

OdDbObjectId ReadContext::linetypeId(std::string_view name) {
  if (name.empty()) return OdDbObjectId();
  OdDbObjectId id = cached(m_linetypes, name);
  if (!id.isNull()) return id;
  OdDbLinetypeTablePtr table = m_database->getLinetypeTableId().safeOpenObject();
  id = table->getAt(decode(name));
  // A missing linetype is not cached, so each use of its name reopens the table and again gives
  // the null id.
  if (!id.isNull()) m_linetypes.emplace(std::string(name), id);
  return id;
}

OdDbObjectId ReadContext::textStyleId(std::string_view name) {
  if (name.empty()) return m_database->getTextStyleStandardId();
  OdDbObjectId id = cached(m_textStyles, name);
  if (!id.isNull()) return id;
  OdDbTextStyleTablePtr table = m_database->getTextStyleTableId().safeOpenObject();
  id = table->getAt(decode(name));
  // A missing style gives the standard style but is not cached.
  if (id.isNull()) return m_database->getTextStyleStandardId();
  m_textStyles.emplace(std::string(name), id);
  return id;
}

OdDbObjectId ReadContext::blockRecordId(std::string_view name) {
  // R12 spells the spaces "$MODEL_SPACE" and "$PAPER_SPACE" (in any case).
  if (equalsIgnoringAsciiCase(name, "$MODEL_SPACE")) name = "*Model_Space";
  if (equalsIgnoringAsciiCase(name, "$PAPER_SPACE")) name = "*Paper_Space";
  // The cache is keyed by the mapped name, so "$model_space" and "*Model_Space" share one entry.
  OdDbObjectId id = cached(m_blocks, name);
  if (!id.isNull()) return id;
  OdString decoded = decode(name);
  OdDbBlockTablePtr table = m_database->getBlockTableId().safeOpenObject(OdDb::kForWrite);
  id = table->getAt(decoded);
  if (id.isNull()) {
    auto record = OdDbBlockTableRecord::createObject();
    // A name the record refuses gives the null id, with nothing cached.
    if (record->setName(decoded) != eOk) return OdDbObjectId();
    id = table->add(record.get());
  }
  m_blocks.emplace(std::string(name), id);
  return id;
}

void ReadContext::registerHandle(std::uint64_t handle, OdDbObjectId id) {
  // Handle 0 and null ids are ignored; registering a handle again replaces its earlier id.
  if (handle != 0 && !id.isNull()) m_handles[handle] = id;
}

OdDbObjectId ReadContext::idOfHandle(std::uint64_t handle) const {
  // The database's own handles are another numbering: looking the file's handle up among them
  // would find an unrelated object.
  auto found = m_handles.find(handle);
  return found != m_handles.end() ? found->second : OdDbObjectId();
}

OdDbObjectId ReadContext::idOfHandle(std::string_view handleText) const {
  std::uint64_t handle = 0;
  // Text that does not parse as a handle gives the null id.
  return parseHandle(handleText, handle) ? idOfHandle(handle) : OdDbObjectId();
}

// Only the name caches are cleared; registered handles and dimension styles stay.
void ReadContext::clearNameCaches() {
  m_layers.clear();
  m_linetypes.clear();
  m_textStyles.clear();
  m_blocks.clear();
}

namespace {
std::string foldedName(std::string_view name) {
  std::string folded(name);
  // The unsigned char cast keeps std::toupper defined for bytes above 127; folding is per byte.
  for (char& c : folded) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return folded;
}
}  // namespace

void ReadContext::addDimensionStyle(std::string_view name, const DimensionStyle& style) {
  // emplace keeps the first style of a name, so a later one differing only in case does not
  // replace it.
  m_dimensionStyles.emplace(foldedName(name), style);
}

const ReadContext::DimensionStyle& ReadContext::dimensionStyle(std::string_view name) const {
  auto found = m_dimensionStyles.find(foldedName(name));
  return found == m_dimensionStyles.end() ? m_headerDimensionStyle : found->second;
}

OdDbObjectId ReadContext::leaderArrowBlock(const DimensionStyle& style) {
  // A handle wins over a name; an unregistered handle gives the null id without trying the name.
  if (style.leaderArrowHandle != 0) return idOfHandle(style.leaderArrowHandle);
  if (style.leaderArrowName.empty()) return OdDbObjectId();
  // A name from the header is the block's name ("_Dot", or "Dot" for "_Dot").
  OdDbBlockTablePtr blocks = m_database->getBlockTableId().safeOpenObject();
  OdDbObjectId id = blocks->getAt(decode(style.leaderArrowName));
  // "Dot" is tried as "Dot", then as "_Dot".
  if (id.isNull()) id = blocks->getAt(decode("_" + style.leaderArrowName));
  return id;
}

}  // namespace dxf

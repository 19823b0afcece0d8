// The concrete symbol tables and their simple records.
#include <cwctype>

#include "db_block_table.h"
#include "db_layer_table.h"
#include "db_linetype_table.h"
#include "db_text_style_table.h"
#include "db_viewport_table.h"

ODDB_DEFINE_MEMBERS(OdDbLayerTableRecord, OdDbSymbolTableRecord)
ODDB_DEFINE_MEMBERS(OdDbLayerTable, OdDbSymbolTable)
ODDB_DEFINE_MEMBERS(OdDbLinetypeTableRecord, OdDbSymbolTableRecord)
ODDB_DEFINE_MEMBERS(OdDbLinetypeTable, OdDbSymbolTable)
ODDB_DEFINE_MEMBERS(OdDbTextStyleTableRecord, OdDbSymbolTableRecord)
ODDB_DEFINE_MEMBERS(OdDbTextStyleTable, OdDbSymbolTable)
ODRX_DEFINE_MEMBERS(OdDbAbstractViewTableRecord, OdDbSymbolTableRecord, nullptr)
ODDB_DEFINE_MEMBERS(OdDbViewportTableRecord, OdDbAbstractViewTableRecord)
ODDB_DEFINE_MEMBERS(OdDbViewportTable, OdDbSymbolTable)
ODDB_DEFINE_MEMBERS(OdDbBlockTable, OdDbSymbolTable)

bool OdDbLayerTable::acceptsRecord(const OdDbSymbolTableRecord* record) const {
  // Each table admits only its own record class, since dynamic_cast returns null for any other.
  // OdDbSymbolTable::add calls this before inserting a record.
  return dynamic_cast<const OdDbLayerTableRecord*>(record) != nullptr;
}
bool OdDbLinetypeTable::acceptsRecord(const OdDbSymbolTableRecord* record) const {
  return dynamic_cast<const OdDbLinetypeTableRecord*>(record) != nullptr;
}
bool OdDbTextStyleTable::acceptsRecord(const OdDbSymbolTableRecord* record) const {
  return dynamic_cast<const OdDbTextStyleTableRecord*>(record) != nullptr;
}
bool OdDbViewportTable::acceptsRecord(const OdDbSymbolTableRecord* record) const {
  return dynamic_cast<const OdDbViewportTableRecord*>(record) != nullptr;
}
bool OdDbBlockTable::acceptsRecord(const OdDbSymbolTableRecord* record) const {
  return dynamic_cast<const OdDbBlockTableRecord*>(record) != nullptr;
}

OdString OdDbBlockTable::newPaperSpaceName() {
  // Tries numbers upward from m_nextPaperSpaceNumber until a name is free. The counter is left on
  // that free number, so calls repeat the same name until a record takes it.
  for (;; ++m_nextPaperSpaceNumber) {
    OdString name;
    // The name is kPaperSpaceName followed by the number in decimal.
    name.format(L"%ls%u", OdDbBlockTableRecord::kPaperSpaceName, m_nextPaperSpaceNumber);
    if (!has(name)) return name;
  }
}

void OdDbLinetypeTableRecord::setNumDashes(int count) {
  // A zero or negative count empties the dash list; growing the list adds dashes of 0.0.
  m_dashes.resize(count > 0 ? static_cast<unsigned>(count) : 0u, 0.0);
}

void OdDbTextStyleTableRecord::setFont(const OdString& typeface, bool bold, bool italic, int charset,
                                       int pitchAndFamily) {
  m_typeface = typeface;
  m_bold = bold;
  m_italic = italic;
  m_charset = charset;
  m_pitchAndFamily = pitchAndFamily;
}

void OdDbTextStyleTableRecord::font(OdString& typeface, bool& bold, bool& italic, int& charset,
                                    int& pitchAndFamily) const {
  typeface = m_typeface;
  bold = m_bold;
  italic = m_italic;
  charset = m_charset;
  pitchAndFamily = m_pitchAndFamily;
}

OdDbObjectId OdDbViewportTable::getActiveViewportId() const {
  // Finds the first non-erased record, in table order, whose name equals *ACTIVE ignoring case; if
  // none matches, the result is a null id.
  for (const OdDbObjectId& id : recordIds()) {
    if (id.isErased()) continue;
    const OdDbSymbolTableRecord* record = dynamic_cast<const OdDbSymbolTableRecord*>(id.object());
    if (record && record->getName().iCompare(L"*ACTIVE") == 0) return id;
  }
  return OdDbObjectId();
}

/*
 * Keeps each symbol table's records in two structures that must agree: m_records holds ids in
 * insertion order for iteration, and m_index maps a folded name to an id for lookup. add appends
 * to both. A record in a table renames itself through renameRecord, so the index follows the new
 * key, and it changes its own name only if the table accepts. All lookups and duplicate checks
 * compare folded names. The iterator walks m_records by position and can skip erased records.
 */
#include "db_symbol_table.h"


#include "db_database.h"
#include "db_name_folding.h"
#include "od_error.h"

ODRX_DEFINE_MEMBERS(OdDbSymbolTableRecord, OdDbObject, nullptr)
ODRX_DEFINE_MEMBERS(OdDbSymbolTable, OdDbObject, nullptr)
ODRX_DEFINE_MEMBERS(OdDbSymbolTableIterator, OdRxObject, nullptr)

std::wstring OdDbSymbolTable::foldName(const OdString& name) { return oddb::foldName(name); }

OdResult OdDbSymbolTableRecord::setName(const OdString& name) {
  if (name.isEmpty()) return eInvalidInput;
  // Only a record that has an id and is owned by a symbol table asks that table to reindex it; a
  // free record simply takes the name.
  OdDbSymbolTable* table = dynamic_cast<OdDbSymbolTable*>(ownerId().object(true));
  if (table && !objectId().isNull()) {
    const OdResult result = table->renameRecord(objectId(), m_name, name);
    // If the table rejects the new name, for example as a duplicate, the record keeps its old
    // name.
    if (result != eOk) return result;
  }
  m_name = name;
  return eOk;
}

OdDbObjectId OdDbSymbolTable::getAt(const OdString& name, bool getErasedRecord) const {
  // Counts the matches, leaving out erased ones unless asked for them. No match returns a null id;
  // a single match is returned directly.
  auto range = m_index.equal_range(foldName(name));
  OdDbObjectId single;
  int matches = 0;
  for (auto it = range.first; it != range.second; ++it) {
    if (!getErasedRecord && it->second.isErased()) continue;
    single = it->second;
    ++matches;
  }
  if (matches <= 1) return single;
  // Repeated names (viewport table): the first in the table's order.
  const std::wstring key = foldName(name);
  // With several matches, m_records is scanned in order so that the first record added wins,
  // whatever order the multimap keeps equal keys in.
  for (const OdDbObjectId& id : m_records) {
    if (!getErasedRecord && id.isErased()) continue;
    const OdDbSymbolTableRecord* record = dynamic_cast<const OdDbSymbolTableRecord*>(id.object(true));
    if (record && foldName(record->getName()) == key) return id;
  }
  return single;
}

OdDbSymbolTableRecordPtr OdDbSymbolTable::getAt(const OdString& name, OdDb::OpenMode mode,
                                                bool getErasedRecord) const {
  const OdDbObjectId id = getAt(name, getErasedRecord);
  return OdDbSymbolTableRecordPtr(id.safeOpenObject(mode, getErasedRecord));
}

bool OdDbSymbolTable::has(OdDbObjectId recordId) const {
  if (recordId.isNull()) return false;
  const OdDbObject* object = recordId.object(true);
  // Membership is decided by the record's owner id, not by presence in m_records, and erased
  // records do not count.
  return object && object->ownerId() == objectId() && !recordId.isErased();
}

// The base table accepts any record; the concrete tables narrow this to their own record class.
bool OdDbSymbolTable::acceptsRecord(const OdDbSymbolTableRecord*) const { return true; }

OdDbObjectId OdDbSymbolTable::add(OdDbSymbolTableRecord* record, OdDbHandle handle) {
  if (!record || record->getName().isEmpty() || !acceptsRecord(record)) {
    throw OdError(eInvalidInput, L"the record cannot be added to this table");
  }
  OdDbDatabase* db = database();
  if (!db) throw OdError(eNotInDatabase);
  // Adding a record that is already in this table returns its existing id and changes nothing.
  if (record->ownerId() == objectId() && record->database() == db) return record->objectId();
  if (!record->ownerId().isNull()) throw OdError(eInvalidInput, L"the record belongs to another owner");
  // The duplicate check goes through getAt, so names that fold to the same key collide.
  if (!allowsDuplicateNames() && !getAt(record->getName()).isNull()) {
    throw OdError(eDuplicateKey, OdString(L"duplicate record name: ") + record->getName());
  }
  // The database assigns the id before ownership and the index are updated, so a throw from
  // addOdDbObject leaves the table unchanged.
  const OdDbObjectId id = db->addOdDbObject(record, objectId(), handle);
  record->setOwnerId(objectId());
  m_records.append(id);
  m_index.emplace(foldName(record->getName()), id);
  return id;
}

OdResult OdDbSymbolTable::renameRecord(OdDbObjectId recordId, const OdString& oldName, const OdString& newName) {
  const std::wstring oldKey = foldName(oldName);
  const std::wstring newKey = foldName(newName);
  // A rename that folds to the same key leaves the index untouched and skips the duplicate check.
  if (oldKey == newKey) return eOk;
  if (!allowsDuplicateNames()) {
    const OdDbObjectId taken = getAt(newName);
    // A lookup that finds the record itself is not treated as a conflict.
    if (!taken.isNull() && taken != recordId) return eDuplicateKey;
  }
  auto range = m_index.equal_range(oldKey);
  // Only this record's entry under the old key is removed; other records that share that key, in
  // tables allowing duplicates, stay.
  for (auto it = range.first; it != range.second; ++it) {
    if (it->second == recordId) {
      m_index.erase(it);
      break;
    }
  }
  m_index.emplace(newKey, recordId);
  return eOk;
}

OdDbSymbolTableIteratorPtr OdDbSymbolTable::newIterator(bool atBeginning, bool skipDeleted) const {
  return OdRxObjectImpl<OdDbSymbolTableIterator>::createObject(this, atBeginning, skipDeleted);
}

// --- iterator ---

OdDbSymbolTableIterator::OdDbSymbolTableIterator(const OdDbSymbolTable* table, bool atBeginning, bool skipDeleted)
    : m_table(table) {
  start(atBeginning, skipDeleted);
}

bool OdDbSymbolTableIterator::isSkipped(long position, bool skipDeleted) const {
  return skipDeleted && m_table->recordIds()[static_cast<unsigned>(position)].isErased();
}

bool OdDbSymbolTableIterator::done() const {
  // A position below 0 or past the last record marks the iterator as done, which is how both ends
  // are detected.
  return m_table.isNull() || m_position < 0 || m_position >= static_cast<long>(m_table->numRecords());
}

void OdDbSymbolTableIterator::start(bool atBeginning, bool skipDeleted) {
  if (m_table.isNull()) return;
  // Starting from the end means position numRecords - 1, which is -1, already done, for an empty
  // table.
  m_position = atBeginning ? 0 : static_cast<long>(m_table->numRecords()) - 1;
  while (!done() && isSkipped(m_position, skipDeleted)) m_position += atBeginning ? 1 : -1;
}

void OdDbSymbolTableIterator::step(bool forward, bool skipDeleted) {
  if (done()) return;
  do {
    m_position += forward ? 1 : -1;
  } while (!done() && isSkipped(m_position, skipDeleted));
}

// seek can land on an erased record, and when the id is not found it leaves the position
// unchanged.
bool OdDbSymbolTableIterator::seek(OdDbObjectId recordId) {
  if (m_table.isNull()) return false;
  const OdDbObjectIdArray& ids = m_table->recordIds();
  for (unsigned i = 0; i < ids.size(); ++i) {
    if (ids[i] == recordId) {
      m_position = static_cast<long>(i);
      return true;
    }
  }
  return false;
}

OdDbObjectId OdDbSymbolTableIterator::getRecordId() const {
  // A finished iterator yields a null id, and getRecord then opens that null id.
  return done() ? OdDbObjectId() : m_table->recordIds()[static_cast<unsigned>(m_position)];
}

OdDbSymbolTableRecordPtr OdDbSymbolTableIterator::getRecord(OdDb::OpenMode mode, bool openErased) const {
  return OdDbSymbolTableRecordPtr(getRecordId().safeOpenObject(mode, openErased));
}

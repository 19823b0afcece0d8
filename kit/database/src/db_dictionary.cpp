/*
 * Keeps a dictionary's entries as a list of names and object ids in insertion order, plus a map
 * from each folded name to its list position for lookups by name. setAt adds the object to the
 * database with this dictionary as owner, then either replaces a same-named entry in place,
 * erasing the object it held, or appends a new entry. remove drops an entry and rebuilds the whole
 * map, and setName moves one key. Iterators are built from arrays of names and ids gathered when
 * newIterator runs, in insertion order or sorted by name.
 */
#include "db_dictionary.h"

#include <algorithm>
#include <vector>

#include "db_database.h"
#include "db_name_folding.h"
#include "od_error.h"

ODDB_DEFINE_MEMBERS(OdDbDictionary, OdDbObject)
ODRX_DEFINE_MEMBERS(OdDbDictionaryIterator, OdRxObject, nullptr)

std::wstring OdDbDictionary::foldKey(const OdString& name) { return oddb::foldName(name); }

// Names that fold to the same key share one slot, so lookups ignore whatever foldName folds away.
// Returns -1 when the name is absent.
long OdDbDictionary::findEntry(const OdString& name) const {
  auto found = m_index.find(foldKey(name));
  return found == m_index.end() ? -1 : static_cast<long>(found->second);
}

// Needed after a removal, because every entry behind the removed one moves down one position.
void OdDbDictionary::rebuildIndex() {
  m_index.clear();
  for (unsigned i = 0; i < m_entries.size(); ++i) m_index[foldKey(m_entries[i].name)] = i;
}

OdDbObjectId OdDbDictionary::getAt(const OdString& name) const {
  const long position = findEntry(name);
  if (position < 0) return OdDbObjectId();
  const OdDbObjectId id = m_entries[static_cast<unsigned>(position)].id;
  // An erased object's entry stays in the list, but it is reported as a null id, the same as a
  // missing name.
  return id.isErased() ? OdDbObjectId() : id;
}

OdDbObjectPtr OdDbDictionary::getAt(const OdString& name, OdDb::OpenMode mode) const {
  return getAt(name).safeOpenObject(mode);
}

// This is a linear scan over the entries. Null and erased ids are never reported as present.
bool OdDbDictionary::has(OdDbObjectId objectId) const {
  if (objectId.isNull() || objectId.isErased()) return false;
  return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.id == objectId; });
}

OdString OdDbDictionary::nameAt(OdDbObjectId objectId) const {
  for (const Entry& entry : m_entries) {
    if (entry.id == objectId) return entry.name;
  }
  return OdString();
}

// Throws OdError for an empty name, a null object, a dictionary outside any database, or an object
// owned by something else. All of these checks run before addOdDbObject, so a rejected object is
// never added. An object already owned by this dictionary passes the owner check.
OdDbObjectId OdDbDictionary::setAt(const OdString& name, OdDbObject* object, OdDbHandle handle) {
  if (name.isEmpty() || !object) throw OdError(eInvalidInput, L"a dictionary entry needs a name and an object");
  OdDbDatabase* db = database();
  if (!db) throw OdError(eNotInDatabase, L"the dictionary is in no database");
  const OdDbObjectId owner = object->ownerId();
  if (!owner.isNull() && owner != objectId()) throw OdError(eInvalidInput, L"the object belongs to another owner");
  const OdDbObjectId id = db->addOdDbObject(object, objectId(), handle);
  object->setOwnerId(objectId());
  const long position = findEntry(name);
  // For an existing name, the entry is reused in place and its old object is erased, unless it is
  // the same id. The stored spelling becomes the new name.
  if (position >= 0) {
    Entry& entry = m_entries[static_cast<unsigned>(position)];
    if (entry.id != id) {
      OdDbObject* old = entry.id.object();
      if (old) old->erase(true);
    }
    entry.name = name;
    entry.id = id;
    return id;
  }
  m_entries.append(Entry{name, id});
  // The new entry is the last one, so its position is size minus one.
  m_index[foldKey(name)] = m_entries.size() - 1;
  return id;
}

OdResult OdDbDictionary::remove(const OdString& name) {
  const long position = findEntry(name);
  if (position < 0) return eKeyNotFound;
  OdDbObject* object = m_entries[static_cast<unsigned>(position)].id.object(true);
  // The owner link is cleared only while this dictionary still holds it. The object itself is not
  // erased here.
  if (object && object->ownerId() == objectId()) object->setOwnerId(OdDbObjectId());
  m_entries.removeAt(static_cast<unsigned>(position));
  rebuildIndex();
  return eOk;
}

OdResult OdDbDictionary::remove(OdDbObjectId objectId) {
  for (const Entry& entry : m_entries) {
    // The name is copied first, because remove(name) deletes the entry this reference points into.
    // Returning at once avoids continuing the loop over a changed list.
    if (entry.id == objectId) return remove(OdString(entry.name));
  }
  return eKeyNotFound;
}

// Renaming to a name that folds to the same entry, such as a change of letter case only, is
// allowed, because then taken equals position.
OdResult OdDbDictionary::setName(const OdString& oldName, const OdString& newName) {
  if (newName.isEmpty()) return eInvalidInput;
  const long position = findEntry(oldName);
  if (position < 0) return eKeyNotFound;
  const long taken = findEntry(newName);
  if (taken >= 0 && taken != position) return eDuplicateKey;
  // The old key is erased before the new one is inserted. When both names fold alike, the insert
  // restores the key that was just erased.
  m_index.erase(foldKey(oldName));
  m_entries[static_cast<unsigned>(position)].name = newName;
  m_index[foldKey(newName)] = static_cast<unsigned>(position);
  return eOk;
}

OdDbDictionaryIteratorPtr OdDbDictionary::newIterator(OdRx::DictIterType type) const {
  std::vector<unsigned> order(m_entries.size());
  for (unsigned i = 0; i < order.size(); ++i) order[i] = i;
  if (type == OdRx::kDictSorted) {
    // A stable sort keeps insertion order among names that compare equal.
    std::stable_sort(order.begin(), order.end(), [&](unsigned a, unsigned b) {
      return m_entries[a].name.compare(m_entries[b].name) < 0;
    });
  }
  OdStringArray names;
  OdDbObjectIdArray ids;
  names.reserve(m_entries.size());
  ids.reserve(m_entries.size());
  for (unsigned i : order) {
    names.append(m_entries[i].name);
    ids.append(m_entries[i].id);
  }
  OdDbDictionaryIteratorPtr iterator = OdRxObjectImpl<OdDbDictionaryIterator>::createObject();
  iterator->assign(names, ids);
  return iterator;
}

void OdDbDictionaryIterator::assign(const OdStringArray& names, const OdDbObjectIdArray& ids) {
  m_names = names;
  m_ids = ids;
  m_position = 0;
}

// Stays put once done() holds. The result tells whether a current entry exists after the step.
bool OdDbDictionaryIterator::next() {
  if (!done()) ++m_position;
  return !done();
}

// Past the end, name() and objectId() return an empty string and a null id.
OdString OdDbDictionaryIterator::name() const { return done() ? OdString() : m_names[m_position]; }

OdDbObjectId OdDbDictionaryIterator::objectId() const { return done() ? OdDbObjectId() : m_ids[m_position]; }

OdDbObjectPtr OdDbDictionaryIterator::getObject(OdDb::OpenMode mode) const {
  return objectId().safeOpenObject(mode);
}

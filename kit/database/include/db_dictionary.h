#pragma once
// Dictionaries: named entries pointing at objects the dictionary owns.
//
// Keys are compared IGNORING CASE (as CAD programs treat layout and dictionary names), but kept
// as given: nameAt() and the iterator return the spelling of the last setAt. Entries keep their
// order of insertion ("collated" order); replacing an entry keeps its place.
#include <string>
#include <unordered_map>

#include "db_object.h"
#include "db_object_id.h"

namespace OdRx {
enum DictIterType { kDictCollated = 0, kDictSorted = 1 };
}  // namespace OdRx

class OdDbDictionaryIterator;
using OdDbDictionaryIteratorPtr = OdSmartPtr<OdDbDictionaryIterator>;

class OdDbDictionary : public OdDbObject {
  ODDB_DECLARE_MEMBERS(OdDbDictionary);

 public:
  OdDbDictionary() = default;

  // The entry's object id, or the null id when absent. Erased objects count as absent.
  OdDbObjectId getAt(const OdString& name) const;
  // The opened object, or null when absent.
  OdDbObjectPtr getAt(const OdString& name, OdDb::OpenMode mode) const;
  bool has(const OdString& name) const { return !getAt(name).isNull(); }
  bool has(OdDbObjectId objectId) const;
  // The key of the entry holding objectId; empty when none.
  OdString nameAt(OdDbObjectId objectId) const;
  unsigned numEntries() const { return static_cast<unsigned>(m_entries.size()); }

  // Adds or replaces the entry: the object joins the dictionary's database (when in none) and the
  // dictionary becomes its owner. Raises OdError(eInvalidInput) for an empty name or null object,
  // OdError(eNotInDatabase) when the dictionary is in no database. A replaced object is erased.
  // An object already in the database is accepted when it has no owner or this one.
  OdDbObjectId setAt(const OdString& name, OdDbObject* object, OdDbHandle handle = OdDbHandle());
  // Removes the entry (the object stays, no longer owned by the dictionary).
  // eOk or eKeyNotFound.
  OdResult remove(const OdString& name);
  OdResult remove(OdDbObjectId objectId);
  // Changes an entry's key: eKeyNotFound, eDuplicateKey (another entry has newName) or eOk.
  OdResult setName(const OdString& oldName, const OdString& newName);

  // Walks a snapshot of the entries, in insertion (kDictCollated) or name (kDictSorted) order.
  OdDbDictionaryIteratorPtr newIterator(OdRx::DictIterType type = OdRx::kDictCollated) const;

 private:
  struct Entry {
    OdString name;
    OdDbObjectId id;
  };
  static std::wstring foldKey(const OdString& name);
  long findEntry(const OdString& name) const;
  void rebuildIndex();

  OdArray<Entry> m_entries;
  std::unordered_map<std::wstring, unsigned> m_index;  // folded key -> entry position

  friend class OdDbDictionaryIterator;
};

class OdDbDictionaryIterator : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdDbDictionaryIterator);

 public:
  OdDbDictionaryIterator() = default;

  bool done() const { return m_position >= m_names.size(); }
  // Moves on; false when that passes the end.
  bool next();
  OdString name() const;
  OdDbObjectId objectId() const;
  // The entry's object, or null when done() or it is erased.
  OdDbObjectPtr getObject(OdDb::OpenMode mode = OdDb::kForRead) const;

  // Used by OdDbDictionary::newIterator.
  void assign(const OdStringArray& names, const OdDbObjectIdArray& ids);

 private:
  OdStringArray m_names;
  OdDbObjectIdArray m_ids;
  unsigned m_position = 0;
};

using OdDbDictionaryPtr = OdSmartPtr<OdDbDictionary>;

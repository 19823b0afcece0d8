#pragma once
// Symbol tables (blocks, layers, linetypes, text styles, viewports) and their records.
//
// Record names are unique within a table and compared ignoring case (as CAD programs do); the
// viewport table alone allows repeated names (several "*ACTIVE" records for tiled viewports).
// Records keep the table's order of addition. Look-ups are by a hash of the folded name.
#include <string>
#include <unordered_map>

#include "db_object.h"
#include "db_object_id.h"

class OdDbSymbolTableRecord;
class OdDbSymbolTableIterator;
using OdDbSymbolTableRecordPtr = OdSmartPtr<OdDbSymbolTableRecord>;
using OdDbSymbolTableIteratorPtr = OdSmartPtr<OdDbSymbolTableIterator>;

class OdDbSymbolTableRecord : public OdDbObject {
  ODRX_DECLARE_MEMBERS(OdDbSymbolTableRecord);

 public:
  const OdString& getName() const { return m_name; }
  // Renames the record; in a table, eDuplicateKey when another record has the name (ignoring
  // case; the viewport table accepts it), eInvalidInput for an empty name.
  OdResult setName(const OdString& name);
  // From an external reference (name "xref|name").
  bool isDependent() const { return m_name.find(L'|') >= 0; }

 private:
  OdString m_name;
};

class OdDbSymbolTable : public OdDbObject {
  ODRX_DECLARE_MEMBERS(OdDbSymbolTable);

 public:
  OdDbSymbolTable() = default;

  // The record of that name (ignoring case), or the null id. Erased records are found only with
  // getErasedRecord.
  OdDbObjectId getAt(const OdString& name, bool getErasedRecord = false) const;
  // Opened record or null.
  OdDbSymbolTableRecordPtr getAt(const OdString& name, OdDb::OpenMode mode,
                                 bool getErasedRecord = false) const;
  bool has(const OdString& name) const { return !getAt(name).isNull(); }
  bool has(OdDbObjectId recordId) const;

  // Adds the record to the table (and the table's database, when the record is in none).
  // Raises OdError(eInvalidInput) for a null or nameless record or one of the wrong class,
  // OdError(eDuplicateKey) when the name is taken (except in the viewport table),
  // OdError(eNotInDatabase) when the table is in no database.
  // A record already in the database is accepted when it has no owner yet.
  OdDbObjectId add(OdDbSymbolTableRecord* record, OdDbHandle handle = OdDbHandle());

  // Walks the records in order of addition (see OdDbSymbolTableIterator).
  OdDbSymbolTableIteratorPtr newIterator(bool atBeginning = true, bool skipDeleted = true) const;
  unsigned numRecords() const { return static_cast<unsigned>(m_records.size()); }
  const OdDbObjectIdArray& recordIds() const { return m_records; }

  // Bookkeeping for OdDbSymbolTableRecord::setName; eDuplicateKey when taken.
  OdResult renameRecord(OdDbObjectId recordId, const OdString& oldName, const OdString& newName);

 protected:
  // Whether a record of this class may be added.
  virtual bool acceptsRecord(const OdDbSymbolTableRecord* record) const;
  virtual bool allowsDuplicateNames() const { return false; }

 private:
  static std::wstring foldName(const OdString& name);

  OdDbObjectIdArray m_records;
  std::unordered_multimap<std::wstring, OdDbObjectId> m_index;
};

class OdDbSymbolTableIterator : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdDbSymbolTableIterator);

 public:
  OdDbSymbolTableIterator(const OdDbSymbolTable* table, bool atBeginning, bool skipDeleted);
  OdDbSymbolTableIterator() = default;

  bool done() const;
  void start(bool atBeginning = true, bool skipDeleted = true);
  void step(bool forward = true, bool skipDeleted = true);
  bool seek(OdDbObjectId recordId);
  // The current record's id; the null id when done().
  OdDbObjectId getRecordId() const;
  // The current record (null when done() or erased and not asked for).
  OdDbSymbolTableRecordPtr getRecord(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const;

 private:
  bool isSkipped(long position, bool skipDeleted) const;

  OdSmartPtr<OdDbSymbolTable> m_table;
  long m_position = 0;
};

using OdDbSymbolTablePtr = OdSmartPtr<OdDbSymbolTable>;

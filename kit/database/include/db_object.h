#pragma once
// The base of every object stored in a drawing database.
//
// Objects live as long as their database: erase(true) only marks an object erased (ids stay
// valid, iterators skip it, safeOpenObject gives null unless asked for erased objects) and
// erase(false) brings it back. An object made with createObject() belongs to no database until it
// is appended to an owner (block record, symbol table, dictionary) or added with
// OdDbDatabase::addOdDbObject.
#include "db_object_id.h"
#include "db_resbuf.h"
#include "od_result.h"
#include "od_rx_object.h"

class OdDbObject : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdDbObject);

 public:
  OdDbObject() = default;
  // Copies the object's data only: the copy belongs to no database and has no owner.
  OdDbObject(const OdDbObject& other);
  OdDbObject& operator=(const OdDbObject& other);
  ~OdDbObject() override;

  OdDbObjectId objectId() const { return OdDbObjectId(m_stub); }
  OdDbObjectId ownerId() const { return m_ownerId; }
  // Records the owner; the owner's own list is not changed (owners call this when they append).
  void setOwnerId(OdDbObjectId ownerId) { m_ownerId = ownerId; }
  // The database holding the object; null while it is in none.
  OdDbDatabase* database() const;
  OdDbHandle getDbHandle() const;
  OdDbHandle handle() const { return getDbHandle(); }

  bool isErased() const;
  // Marks the object erased (true) or brings it back (false). eOk, or eNotInDatabase for an
  // object in no database. Erasing an owner does not erase what it owns, except where a class
  // says so (a block record erases its entities, a block reference its attributes).
  virtual OdResult erase(bool eraseIt = true);

  // Open-state bookkeeping is not kept (see OdDb::OpenMode): these do nothing and succeed.
  OdResult upgradeOpen() { return eOk; }
  OdResult downgradeOpen() { return eOk; }
  bool isWriteEnabled() const { return true; }
  bool isReadEnabled() const { return true; }
  void close() {}

  // Extended data: chains of result buffers whose types are the extended-data codes, each
  // application's part starting with its name (kDxfRegAppName). xData(name) gives a copy of that
  // application's part (name link first; names compare ignoring case), or of every part when
  // name is empty; null when there is none.
  OdResBufPtr xData(const OdString& applicationName = OdString()) const;
  // Replaces the parts of the applications the chain names; a part with nothing after its name
  // removes that application's data. eInvalidInput (nothing changed) when the chain does not
  // start with an application name.
  OdResult setXData(const OdResBuf* xdata);

  // A copy of the object's data (same class) in no database and with no owner. Ids it refers
  // to (layer, style, block record, ...) are shared; objects it owns are not copied here (the
  // layout manager's clone copies owned entities itself).
  virtual OdDbObjectPtr clone() const;

  // Used by the database when the object is added, and when the database goes away.
  void attachToStub(OdDbStub* stub) { m_stub = stub; }

 protected:
  // Called by erase() before the flag changes; eOk lets it proceed.
  virtual OdResult subErase(bool eraseIt);

 private:
  OdDbStub* m_stub = nullptr;
  OdDbObjectId m_ownerId;
  OdResBufPtr m_xdata;  // never changed in place: copies may share it
};

using OdDbObjectPtr = OdSmartPtr<OdDbObject>;

// Ids of the objects an owner owns (entities of a block record, attributes of a reference). A
// copy of the owner does not take them over: copies start with an empty list.
class OdDbOwnedIds {
 public:
  OdDbOwnedIds() = default;
  OdDbOwnedIds(const OdDbOwnedIds&) {}
  OdDbOwnedIds& operator=(const OdDbOwnedIds&) { return *this; }

  OdDbObjectIdArray ids;
};

// Declares createObject() and clone() for a concrete class (define with ODDB_DEFINE_MEMBERS).
#define ODDB_DECLARE_MEMBERS(ClassName)          \
  ODRX_DECLARE_MEMBERS(ClassName);                \
                                                  \
 public:                                          \
  static OdSmartPtr<ClassName> createObject();    \
  OdDbObjectPtr clone() const override

// Defines desc()/isA()/cast(), createObject() and clone() for a concrete class.
#define ODDB_DEFINE_MEMBERS(ClassName, ParentName)                                               \
  static OdRxObjectPtr odCreate##ClassName() { return OdRxObjectImpl<ClassName>::createObject(); } \
  ODRX_DEFINE_MEMBERS(ClassName, ParentName, odCreate##ClassName)                                \
  OdSmartPtr<ClassName> ClassName::createObject() { return OdRxObjectImpl<ClassName>::createObject(); } \
  OdDbObjectPtr ClassName::clone() const {                                                       \
    OdSmartPtr<ClassName> copy = OdRxObjectImpl<ClassName>::createObject();                     \
    *copy = *this;                                                                               \
    return OdDbObjectPtr(copy);                                                                  \
  }

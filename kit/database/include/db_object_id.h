#pragma once
// Object identity in a drawing database.
//
// An OdDbObjectId is a small value: a pointer to the database's record (stub) for one object.
// Stubs live as long as their database, so an id never dangles while its database is alive; an
// id of a released database must not be used. The null id refers to nothing.
#include <cstddef>
#include <functional>

#include "od_array.h"
#include "od_db_enums.h"
#include "od_smart_ptr.h"
#include "od_string.h"
#include "od_types.h"

class OdDbObject;
class OdDbDatabase;
class OdDbStub;
using OdDbObjectPtr = OdSmartPtr<OdDbObject>;

// OdDb::OpenMode: the database keeps no open state, so every mode gives the same object and a
// read-opened object may be changed (callers say what they mean; nothing is enforced).

// A 64-bit object handle, unique in its database and kept when the drawing is read.
class OdDbHandle {
 public:
  OdDbHandle() = default;
  OdDbHandle(OdUInt64 value) : m_value(value) {}
  // From hexadecimal text as written in drawing files ("1F"); invalid text gives 0.
  explicit OdDbHandle(const OdString& hexText);

  bool isNull() const { return m_value == 0; }
  operator OdUInt64() const { return m_value; }
  OdUInt64 value() const { return m_value; }
  // Upper-case hexadecimal without leading zeros ("0" for the null handle).
  OdString ascii() const;

  friend bool operator==(const OdDbHandle& a, const OdDbHandle& b) { return a.m_value == b.m_value; }
  friend bool operator!=(const OdDbHandle& a, const OdDbHandle& b) { return a.m_value != b.m_value; }
  friend bool operator<(const OdDbHandle& a, const OdDbHandle& b) { return a.m_value < b.m_value; }

 private:
  OdUInt64 m_value = 0;
};

class OdDbObjectId {
 public:
  OdDbObjectId() = default;
  explicit OdDbObjectId(OdDbStub* stub) : m_stub(stub) {}

  static const OdDbObjectId kNull;

  bool isNull() const { return m_stub == nullptr; }
  void setNull() { m_stub = nullptr; }
  // The object exists and is not erased.
  bool isValid() const;
  bool isErased() const;
  // The database that holds the object; null for the null id.
  OdDbDatabase* database() const;
  // The object's handle; the null handle for the null id.
  OdDbHandle getHandle() const;
  OdDbHandle handle() const { return getHandle(); }

  // The object, or null: for the null id, and for an erased object unless openErased is true.
  // Never raises for those cases. The mode is recorded nowhere (see OdDb::OpenMode).
  OdDbObjectPtr safeOpenObject(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const;
  // The same as safeOpenObject.
  OdDbObjectPtr openObject(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const;
  // The object as a raw pointer without a reference (null as for safeOpenObject); it stays alive
  // as long as the database.
  OdDbObject* object(bool openErased = false) const;

  OdDbStub* stub() const { return m_stub; }

  friend bool operator==(const OdDbObjectId& a, const OdDbObjectId& b) { return a.m_stub == b.m_stub; }
  friend bool operator!=(const OdDbObjectId& a, const OdDbObjectId& b) { return a.m_stub != b.m_stub; }
  friend bool operator<(const OdDbObjectId& a, const OdDbObjectId& b) {
    return std::less<const OdDbStub*>()(a.m_stub, b.m_stub);
  }

 private:
  OdDbStub* m_stub = nullptr;
};

using OdDbObjectIdArray = OdArray<OdDbObjectId>;

namespace std {
template <>
struct hash<OdDbObjectId> {
  size_t operator()(const OdDbObjectId& id) const { return std::hash<const void*>()(id.stub()); }
};
}  // namespace std

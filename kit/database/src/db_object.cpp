/*
 * Gives database objects their identity through a stub and carries their extended data. Copying an
 * object copies only the extended data. erase asks subErase first and flips the stub's erased flag
 * only when subErase returns eOk.
 */
#include "db_object.h"

#include "db_database.h"
#include "od_error.h"

ODRX_DEFINE_MEMBERS(OdDbObject, OdRxObject, nullptr)

OdDbObject::OdDbObject(const OdDbObject& other) : OdRxObject(other), m_xdata(other.m_xdata) {}

OdDbObject& OdDbObject::operator=(const OdDbObject& other) {
  // Identity (stub, owner) stays with each object; the extended data is the object's data.
  m_xdata = other.m_xdata;
  return *this;
}

OdDbObject::~OdDbObject() = default;

OdDbDatabase* OdDbObject::database() const { return m_stub ? m_stub->database() : nullptr; }

OdDbHandle OdDbObject::getDbHandle() const { return m_stub ? OdDbHandle(m_stub->handle()) : OdDbHandle(); }

bool OdDbObject::isErased() const { return m_stub && m_stub->isErased(); }

OdResult OdDbObject::erase(bool eraseIt) {
  if (!m_stub) return eNotInDatabase;
  // Erasing an object that is already erased, or restoring one that is live, returns eOk at once
  // and skips subErase.
  if (m_stub->isErased() == eraseIt) return eOk;
  const OdResult result = subErase(eraseIt);
  if (result != eOk) return result;
  m_stub->setErased(eraseIt);
  return eOk;
}

OdResult OdDbObject::subErase(bool) { return eOk; }

OdDbObjectPtr OdDbObject::clone() const {
  throw OdError(eNotImplemented, OdString(L"clone is not available for ") + isA()->name());
}

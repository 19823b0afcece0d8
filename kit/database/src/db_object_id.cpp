/*
 * Implements handles and object IDs. A handle is parsed from hexadecimal text and printed back as
 * hexadecimal. An ID reaches its object, database, handle and erased state through its stub. With
 * no stub, every query returns null, an empty handle or false.
 */
#include "db_object_id.h"

#include "db_database.h"
#include "db_object.h"

const OdDbObjectId OdDbObjectId::kNull;

OdDbHandle::OdDbHandle(const OdString& hexText) {
  OdUInt64 value = 0;
  const int length = hexText.getLength();
  // Empty text, more than 16 digits (over 64 bits) or any non-hex character leaves m_value
  // untouched. For example, "1F" gives 31.
  if (length == 0 || length > 16) return;
  for (int i = 0; i < length; ++i) {
    const OdChar ch = hexText.c_str()[i];
    int digit = -1;
    if (ch >= L'0' && ch <= L'9') digit = ch - L'0';
    else if (ch >= L'a' && ch <= L'f') digit = ch - L'a' + 10;
    else if (ch >= L'A' && ch <= L'F') digit = ch - L'A' + 10;
    if (digit < 0) return;
    value = (value << 4) | static_cast<OdUInt64>(digit);
  }
  m_value = value;
}

OdString OdDbHandle::ascii() const {
  static const OdChar kDigits[] = L"0123456789ABCDEF";
  OdChar buffer[17];
  int position = 16;
  buffer[position] = 0;
  OdUInt64 value = m_value;
  // The do-while writes at least one digit, so 0 prints as "0". Digits are upper case, so 31
  // prints as "1F".
  do {
    buffer[--position] = kDigits[value & 0xF];
    value >>= 4;
  } while (value != 0);
  return OdString(buffer + position);
}

bool OdDbObjectId::isValid() const { return m_stub && m_stub->object() && !m_stub->isErased(); }

bool OdDbObjectId::isErased() const { return m_stub && m_stub->isErased(); }

OdDbDatabase* OdDbObjectId::database() const { return m_stub ? m_stub->database() : nullptr; }

OdDbHandle OdDbObjectId::getHandle() const { return m_stub ? OdDbHandle(m_stub->handle()) : OdDbHandle(); }

OdDbObject* OdDbObjectId::object(bool openErased) const {
  if (!m_stub) return nullptr;
  if (m_stub->isErased() && !openErased) return nullptr;
  return m_stub->object();
}

OdDbObjectPtr OdDbObjectId::safeOpenObject(OdDb::OpenMode, bool openErased) const {
  return OdDbObjectPtr(object(openErased));
}

OdDbObjectPtr OdDbObjectId::openObject(OdDb::OpenMode mode, bool openErased) const {
  return safeOpenObject(mode, openErased);
}

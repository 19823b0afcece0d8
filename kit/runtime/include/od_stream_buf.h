#pragma once
// Byte streams of the kit: files and memory.
//
// Errors are kit errors: a write, flush or close that fails raises OdError_FileWriteError
// (eFileWriteError) or OdError(eFileCloseError); a read past the end raises
// OdError(eFileReadError). Destroying a stream that was not closed closes it without reporting
// (destructors cannot raise): call close() when the outcome matters.
#include <vector>

#include "od_db_enums.h"
#include "od_rx_object.h"
#include "od_smart_ptr.h"
#include "od_string.h"

class OdStreamBuf : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdStreamBuf);

 public:
  // The file's path, or an empty string for a stream that is not a file.
  virtual OdString fileName() { return OdString(); }
  virtual OdUInt64 length() = 0;
  virtual OdUInt64 tell() = 0;
  // The new position; seeking before the start raises OdError(eInvalidInput).
  virtual OdUInt64 seek(OdInt64 offset, OdDb::FilerSeekType from) = 0;
  // True when the position is at (or past) the end.
  virtual bool isEof() = 0;

  // Exactly count bytes, or OdError(eFileReadError) when fewer remain (the position is then
  // at the end).
  virtual void getBytes(void* buffer, OdUInt32 count);
  virtual OdUInt8 getByte();
  // Up to count bytes; the number read (0 at the end).
  virtual OdUInt32 readBytes(void* buffer, OdUInt32 count) = 0;

  virtual void putBytes(const void* buffer, OdUInt32 count) = 0;
  virtual void putByte(OdUInt8 value) { putBytes(&value, 1); }
  // Hands buffered bytes to the system.
  virtual void flush() = 0;
  // Flushes and closes; a second call does nothing. Later reads and writes raise.
  virtual void close() = 0;
};
using OdStreamBufPtr = OdSmartPtr<OdStreamBuf>;

// A growable stream in memory (for tests and for building output before writing it).
class OdMemoryStream : public OdStreamBuf {
  ODRX_DECLARE_MEMBERS(OdMemoryStream);

 public:
  static OdSmartPtr<OdMemoryStream> createNew();
  static OdSmartPtr<OdMemoryStream> createFrom(const void* bytes, std::size_t count);

  OdUInt64 length() override { return m_bytes.size(); }
  OdUInt64 tell() override { return m_position; }
  OdUInt64 seek(OdInt64 offset, OdDb::FilerSeekType from) override;
  bool isEof() override { return m_position >= m_bytes.size(); }
  OdUInt32 readBytes(void* buffer, OdUInt32 count) override;
  void putBytes(const void* buffer, OdUInt32 count) override;
  void flush() override {}
  void close() override { m_closed = true; }

  const std::vector<OdUInt8>& data() const { return m_bytes; }
  bool isClosed() const { return m_closed; }

 private:
  void checkOpen() const;

  std::vector<OdUInt8> m_bytes;
  std::size_t m_position = 0;
  bool m_closed = false;
};
using OdMemoryStreamPtr = OdSmartPtr<OdMemoryStream>;

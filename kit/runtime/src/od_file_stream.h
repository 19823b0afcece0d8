#pragma once
// Internal: a stream over a POSIX file.
#include <cstdio>

#include "od_stream_buf.h"

class OdFileStreamBuf : public OdStreamBuf {
 public:
  OdFileStreamBuf() = default;
  ~OdFileStreamBuf() override;

  // Takes ownership of an open stdio stream.
  void attach(std::FILE* file, const OdString& path, bool readable, bool writable);

  OdString fileName() override { return m_path; }
  OdUInt64 length() override;
  OdUInt64 tell() override;
  OdUInt64 seek(OdInt64 offset, OdDb::FilerSeekType from) override;
  bool isEof() override;
  OdUInt32 readBytes(void* buffer, OdUInt32 count) override;
  void putBytes(const void* buffer, OdUInt32 count) override;
  void flush() override;
  void close() override;

 private:
  std::FILE* openFile() const;

  std::FILE* m_file = nullptr;
  OdString m_path;
  bool m_readable = false;
  bool m_writable = false;
  bool m_lastWasWrite = false;  // stdio needs a positioning call between writes and reads
};

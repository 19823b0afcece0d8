/*
 * OdFileStreamBuf owns a stdio FILE and reports each failure as an OdError whose text includes the
 * path. Every operation goes through openFile, which throws once the stream is closed.
 * m_lastWasWrite records the direction of the last transfer so that a positioning call can be made
 * when reads and writes alternate. Seeks and length() reset it, because they already position the
 * stream.
 */
#include "od_file_stream.h"

#include <cerrno>
#include <cstring>

#include "od_error.h"

OdFileStreamBuf::~OdFileStreamBuf() {
  if (m_file) std::fclose(m_file);  // unreported: call close() when the outcome matters
}

void OdFileStreamBuf::attach(std::FILE* file, const OdString& path, bool readable, bool writable) {
  m_file = file;
  m_path = path;
  m_readable = readable;
  m_writable = writable;
}

std::FILE* OdFileStreamBuf::openFile() const {
  // close() nulls m_file, so any call after closing ends up here.
  if (!m_file) throw OdError(eFileCloseError, OdString(L"The file is closed: ") + m_path);
  return m_file;
}

OdUInt64 OdFileStreamBuf::tell() {
  // ftello returns -1 on failure.
  const off_t position = ftello(openFile());
  if (position < 0) throw OdError(eFileReadError, OdString(L"Can't get the position in ") + m_path);
  return static_cast<OdUInt64>(position);
}

// Remembers the position, seeks to the end to read the size, then restores the position. A failure
// in between leaves the position at the end.
OdUInt64 OdFileStreamBuf::length() {
  std::FILE* file = openFile();
  const OdUInt64 position = tell();
  if (fseeko(file, 0, SEEK_END) != 0) throw OdError(eFileReadError, OdString(L"Can't seek in ") + m_path);
  const OdUInt64 size = tell();
  if (fseeko(file, static_cast<off_t>(position), SEEK_SET) != 0) {
    throw OdError(eFileReadError, OdString(L"Can't seek in ") + m_path);
  }
  m_lastWasWrite = false;
  return size;
}

OdUInt64 OdFileStreamBuf::seek(OdInt64 offset, OdDb::FilerSeekType from) {
  // Any value other than current or end counts as from the start.
  const int whence = from == OdDb::kSeekFromCurrent ? SEEK_CUR : from == OdDb::kSeekFromEnd ? SEEK_END : SEEK_SET;
  if (fseeko(openFile(), static_cast<off_t>(offset), whence) != 0) {
    throw OdError(eInvalidInput, OdString(L"Can't seek in ") + m_path);
  }
  m_lastWasWrite = false;
  return tell();
}

bool OdFileStreamBuf::isEof() { return tell() >= length(); }

OdUInt32 OdFileStreamBuf::readBytes(void* buffer, OdUInt32 count) {
  std::FILE* file = openFile();
  if (!m_readable) throw OdError(eFileReadError, OdString(L"The file is not open for reading: ") + m_path);
  if (m_lastWasWrite) {
    // A read that follows a write needs this zero seek. Its result is not checked.
    fseeko(file, 0, SEEK_CUR);
    m_lastWasWrite = false;
  }
  const std::size_t got = std::fread(buffer, 1, count, file);
  // A short read without the error flag means end of file, so the caller gets fewer bytes and no
  // exception.
  if (got < count && std::ferror(file)) {
    std::clearerr(file);
    throw OdError(eFileReadError, OdString(L"Can't read ") + m_path);
  }
  std::clearerr(file);  // the end-of-file flag is not sticky for this stream
  return static_cast<OdUInt32>(got);
}

void OdFileStreamBuf::putBytes(const void* buffer, OdUInt32 count) {
  std::FILE* file = openFile();
  if (!m_writable) throw OdError_FileWriteError(m_path);
  if (!m_lastWasWrite) {
    fseeko(file, 0, SEEK_CUR);
    m_lastWasWrite = true;
  }
  // A zero count skips fwrite entirely.
  if (count && std::fwrite(buffer, 1, count, file) != count) throw OdError_FileWriteError(m_path);
}

void OdFileStreamBuf::flush() {
  if (std::fflush(openFile()) != 0) throw OdError_FileWriteError(m_path);
}

void OdFileStreamBuf::close() {
  if (!m_file) return;
  // m_file is cleared first, so a throw below still leaves the object closed and the destructor
  // never closes it twice. Flush and close are both attempted, and a flush failure is reported
  // first.
  std::FILE* file = m_file;
  m_file = nullptr;
  const bool flushed = std::fflush(file) == 0;
  const bool closed = std::fclose(file) == 0;
  if (!flushed) throw OdError_FileWriteError(m_path);
  if (!closed) throw OdError(eFileCloseError, OdString(odResultDescription(eFileCloseError)) + L": " + m_path);
}

/*
 * Gives the stream base class strict reads and implements an in-memory stream over a growable byte
 * vector with a single read/write position. getBytes and getByte build on the virtual readBytes
 * and turn any short read into an error. The memory stream checks its closed flag before each
 * seek, read and write. Seeking past the end is allowed, and a later write fills that gap with
 * zero bytes, overwrites bytes already under the position, then appends the rest.
 */
#include "od_stream_buf.h"

#include <algorithm>
#include <cstring>

#include "od_error.h"

ODRX_DEFINE_MEMBERS(OdStreamBuf, OdRxObject, nullptr)
ODRX_DEFINE_MEMBERS(OdMemoryStream, OdStreamBuf, nullptr)

void OdStreamBuf::getBytes(void* buffer, OdUInt32 count) {
  // A short read throws instead of returning partial data, and that includes zero bytes at the end
  // of the stream; the buffer may still hold the bytes that were read.
  if (readBytes(buffer, count) != count) throw OdError(eFileReadError, OdString(L"Unexpected end of stream"));
}

OdUInt8 OdStreamBuf::getByte() {
  OdUInt8 value = 0;
  getBytes(&value, 1);
  return value;
}

OdSmartPtr<OdMemoryStream> OdMemoryStream::createNew() { return OdRxObjectImpl<OdMemoryStream>::createObject(); }

OdSmartPtr<OdMemoryStream> OdMemoryStream::createFrom(const void* bytes, std::size_t count) {
  OdSmartPtr<OdMemoryStream> stream = createNew();
  const auto* first = static_cast<const OdUInt8*>(bytes);
  // A null pointer or a zero count gives an empty stream rather than an error.
  if (first && count) stream->m_bytes.assign(first, first + count);
  return stream;
}

void OdMemoryStream::checkOpen() const {
  if (m_closed) throw OdError(eFileWriteError, OdString(L"The stream is closed"));
}

OdUInt64 OdMemoryStream::seek(OdInt64 offset, OdDb::FilerSeekType from) {
  checkOpen();
  OdInt64 base = 0;
  // kSeekFromStart, and any value not tested here, keeps base at 0.
  if (from == OdDb::kSeekFromCurrent) base = static_cast<OdInt64>(m_position);
  if (from == OdDb::kSeekFromEnd) base = static_cast<OdInt64>(m_bytes.size());
  const OdInt64 target = base + offset;
  // Only a negative target is refused, so offset -5 from position 3 throws; a target beyond the
  // end is stored as is.
  if (target < 0) throw OdError(eInvalidInput, OdString(L"Seek before the start of the stream"));
  m_position = static_cast<std::size_t>(target);
  return m_position;
}

OdUInt32 OdMemoryStream::readBytes(void* buffer, OdUInt32 count) {
  checkOpen();
  // A position past the end, left by a forward seek, reads nothing rather than failing.
  if (m_position >= m_bytes.size() || count == 0) return 0;
  const std::size_t available = m_bytes.size() - m_position;
  const std::size_t taken = std::min<std::size_t>(available, count);
  std::memcpy(buffer, m_bytes.data() + m_position, taken);
  m_position += taken;
  return static_cast<OdUInt32>(taken);
}

void OdMemoryStream::putBytes(const void* buffer, OdUInt32 count) {
  checkOpen();
  if (count == 0) return;
  const auto* first = static_cast<const OdUInt8*>(buffer);
  try {
    if (m_position > m_bytes.size()) m_bytes.resize(m_position, 0);  // writing past a seek gap
    // Bytes already under the position are overwritten first. With size 10, position 8 and count
    // 5, two bytes are overwritten and three are appended.
    const std::size_t overlap = std::min<std::size_t>(m_bytes.size() - m_position, count);
    if (overlap) std::memcpy(m_bytes.data() + m_position, first, overlap);
    m_bytes.insert(m_bytes.end(), first + overlap, first + count);
  } catch (const std::bad_alloc&) {
    throw OdError_OutOfMemory();
  }
  // The position moves only after the vector change succeeds, so an out-of-memory error leaves it
  // unchanged.
  m_position += count;
}

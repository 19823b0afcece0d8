/*
 * Decodes little-endian integers, doubles, points, matrices and zero-terminated strings from a
 * bounded byte buffer by advancing one shared position. Every reader goes through readBytes, which
 * refuses any read longer than what remains and leaves the position unchanged when it does.
 * Composite reads (points, vectors, matrices) can stop partway and keep the position past the
 * parts that did succeed. Both string readers realign the position to the next multiple of 4 after
 * the terminator.
 */
#include "db_proxy_graphics_stream.h"

#include <cstring>

namespace oddb {

bool ProxyGraphicsStream::readBytes(void* out, std::size_t count) {
  // Comparing count with remaining(), instead of adding count to the position, means a huge count
  // cannot wrap around and pass the check.
  if (count > remaining()) return false;
  std::memcpy(out, m_data + m_position, count);
  m_position += count;
  return true;
}

bool ProxyGraphicsStream::readUInt32(std::uint32_t& value) {
  std::uint8_t bytes[4];
  if (!readBytes(bytes, sizeof bytes)) return false;
  // The bytes are assembled explicitly, least significant first, so the result does not depend on
  // the host's byte order.
  value = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
          static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
  return true;
}

bool ProxyGraphicsStream::readInt32(std::int32_t& value) {
  std::uint32_t raw = 0;
  if (!readUInt32(raw)) return false;
  // memcpy reinterprets the unsigned bit pattern unchanged, e.g. bytes FF FF FF FF give -1 on a
  // two's complement host.
  std::memcpy(&value, &raw, sizeof value);
  return true;
}

bool ProxyGraphicsStream::readDouble(double& value) {
  std::uint8_t bytes[8];
  if (!readBytes(bytes, sizeof bytes)) return false;
  std::uint64_t raw = 0;
  // The loop starts at bytes[7] and shifts left each time, so bytes[0] ends in the lowest 8 bits,
  // which is little-endian order.
  for (int i = 7; i >= 0; --i) raw = raw << 8 | bytes[i];
  std::memcpy(&value, &raw, sizeof value);
  return true;
}

bool ProxyGraphicsStream::readPoint(OdGePoint3d& point) {
  return readDouble(point.x) && readDouble(point.y) && readDouble(point.z);
}

bool ProxyGraphicsStream::readVector(OdGeVector3d& vector) {
  return readDouble(vector.x) && readDouble(vector.y) && readDouble(vector.z);
}

bool ProxyGraphicsStream::readMatrix(OdGeMatrix3d& matrix) {
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      if (!readDouble(matrix.entry[row][column])) return false;
    }
  }
  return true;
}

void ProxyGraphicsStream::skipPadding() {
  // Rounds up to a multiple of 4 counted from the start of the buffer, e.g. position 5 becomes 8
  // and 8 stays 8. The clamp to m_size lets a truncated final pad end at the buffer's end instead
  // of past it.
  const std::size_t padded = (m_position + 3) / 4 * 4;
  m_position = padded < m_size ? padded : m_size;
}

bool ProxyGraphicsStream::readPaddedString(OdString& text) {
  std::wstring wide;
  for (;;) {
    std::uint8_t byte = 0;
    if (!readBytes(&byte, 1)) return false;
    if (byte == 0) break;
    // Each byte becomes one wchar_t of the same value, so bytes 0x80 to 0xFF map to the Latin-1
    // code points of the same number.
    wide.push_back(static_cast<wchar_t>(byte));
  }
  skipPadding();
  text = OdString(wide.c_str());
  return true;
}

bool ProxyGraphicsStream::readPaddedUnicodeString(OdString& text) {
  std::wstring units;  // UTF-16 units, surrogate pairs joined below
  for (;;) {
    std::uint8_t bytes[2];
    if (!readBytes(bytes, 2)) return false;
    const unsigned unit = static_cast<unsigned>(bytes[0] | bytes[1] << 8);
    // An empty string (a zero first unit) still consumes its two terminator bytes and then the
    // padding.
    if (unit == 0) break;
    units.push_back(static_cast<wchar_t>(unit));
  }
  skipPadding();
  const std::string utf8 = odUtf8FromWide(units.c_str(), units.size());
  text = OdString(odWideFromUtf8(utf8.data(), utf8.size()));
  return true;
}

}  // namespace oddb

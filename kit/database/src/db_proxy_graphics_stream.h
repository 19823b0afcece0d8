#pragma once
// Reads the little-endian values of one proxy-graphics chunk, never past its end: every read says
// whether the bytes were there, and counts can be checked against what remains before use.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ge_matrix3d.h"
#include "ge_point3d.h"
#include "ge_vector3d.h"
#include "od_string.h"

namespace oddb {

class ProxyGraphicsStream {
 public:
  ProxyGraphicsStream(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

  std::size_t remaining() const { return m_size - m_position; }
  // Whether count items of itemSize bytes each are left (no overflow for any count).
  bool holds(std::uint64_t count, std::size_t itemSize) const { return count <= remaining() / itemSize; }

  bool readUInt32(std::uint32_t& value);
  bool readInt32(std::int32_t& value);
  bool readDouble(double& value);
  bool readPoint(OdGePoint3d& point);
  bool readVector(OdGeVector3d& vector);
  // 16 doubles, row by row.
  bool readMatrix(OdGeMatrix3d& matrix);
  // A zero-terminated string of single bytes (taken as Latin-1), padded to 4 bytes.
  bool readPaddedString(OdString& text);
  // A string of UTF-16LE units ending in a zero unit, padded to 4 bytes.
  bool readPaddedUnicodeString(OdString& text);

 private:
  bool readBytes(void* out, std::size_t count);
  void skipPadding();

  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_position = 0;
};

}  // namespace oddb

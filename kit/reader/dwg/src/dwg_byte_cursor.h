#pragma once
// Reads little-endian integers and byte runs from a buffer, bounds-checked: a read past the end
// gives zero and marks the cursor failed, so a parser reads a record and checks failed() once.
#include <cstddef>
#include <cstdint>

namespace dwg {

class ByteCursor {
 public:
  ByteCursor(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

  std::size_t position() const { return m_position; }
  std::size_t size() const { return m_size; }
  std::size_t remaining() const { return m_size - m_position; }
  bool atEnd() const { return m_position >= m_size; }
  bool failed() const { return m_failed; }

  std::uint8_t byte() { return take(1) ? m_data[m_position - 1] : 0; }
  std::uint16_t u16() { return static_cast<std::uint16_t>(little(2)); }
  std::uint32_t u32() { return static_cast<std::uint32_t>(little(4)); }
  std::uint64_t u64() { return little(8); }

  // The next `count` bytes (null, and the cursor failed, when fewer remain).
  const std::uint8_t* bytes(std::size_t count) { return take(count) ? m_data + m_position - count : nullptr; }
  void skip(std::size_t count) { take(count); }

 private:
  bool take(std::size_t count) {
    if (m_failed || count > m_size - m_position) {
      m_failed = true;
      return false;
    }
    m_position += count;
    return true;
  }
  std::uint64_t little(std::size_t count) {
    if (!take(count)) return 0;
    std::uint64_t value = 0;
    for (std::size_t i = count; i-- > 0;) value = (value << 8) | m_data[m_position - count + i];
    return value;
  }

  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_position = 0;
  bool m_failed = false;
};

}  // namespace dwg

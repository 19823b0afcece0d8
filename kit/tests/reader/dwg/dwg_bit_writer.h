#pragma once
// Writes bits most significant first, as the DWG bit stream reads them: the tests build object
// data with it.
#include <cstdint>
#include <string>
#include <vector>

namespace dwg_test {

class BitWriter {
 public:
  void bits(std::uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i) bit((value >> i) & 1u);
  }
  void bit(unsigned value) {
    if (m_count % 8 == 0) m_bytes.push_back(0);
    if (value) m_bytes.back() |= static_cast<std::uint8_t>(0x80u >> (m_count % 8));
    ++m_count;
  }
  void rawChar(std::uint8_t value) { bits(value, 8); }
  void rawShort(std::uint16_t value) {
    bits(value & 0xFFu, 8);
    bits(value >> 8, 8);
  }
  // BS with a 16-bit value (code 00).
  void bitShort(std::uint16_t value) {
    bits(0, 2);
    rawShort(value);
  }
  // H: code, byte count, bytes (most significant first).
  void handle(std::uint8_t code, std::uint32_t value) {
    int length = 0;
    for (std::uint32_t rest = value; rest != 0; rest >>= 8) ++length;
    bits(code, 4);
    bits(static_cast<std::uint32_t>(length), 4);
    for (int i = length - 1; i >= 0; --i) rawChar(static_cast<std::uint8_t>(value >> (8 * i)));
  }
  // TU: BS length (code 01: one byte), then UTF-16 units.
  void unicodeText(const std::string& ascii) {
    bits(1, 2);
    bits(static_cast<std::uint32_t>(ascii.size()), 8);
    for (char c : ascii) rawShort(static_cast<std::uint16_t>(c));
  }
  std::size_t count() const { return m_count; }
  const std::vector<std::uint8_t>& bytes() const { return m_bytes; }

 private:
  std::vector<std::uint8_t> m_bytes;
  std::size_t m_count = 0;
};

}  // namespace dwg_test

/*
 * Converts between UTF-8 bytes and wide strings, one code point per wchar_t. Decoding rejects the
 * whole input at the first malformed sequence. Encoding never fails and substitutes U+FFFD for
 * values that are not scalar values.
 */
#include "utf8_text.h"

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the sequence that starts with lead, with the smallest code point it may encode;
// 0 for a byte that cannot start one.
int sequenceLength(unsigned char lead, char32_t& minimum, char32_t& value) {
  // Lead patterns are 0xxxxxxx for one byte, 110xxxxx for two, 1110xxxx for three and 11110xxx for
  // four; continuation bytes and F8 to FF give 0. The minimum lets the caller reject overlong
  // forms.
  if (lead < 0x80) { value = lead; minimum = 0; return 1; }
  if ((lead & 0xE0) == 0xC0) { value = lead & 0x1F; minimum = 0x80; return 2; }
  if ((lead & 0xF0) == 0xE0) { value = lead & 0x0F; minimum = 0x800; return 3; }
  if ((lead & 0xF8) == 0xF0) { value = lead & 0x07; minimum = 0x10000; return 4; }
  return 0;
}

}  // namespace

bool DecodeUtf8(const std::string& bytes, std::wstring& text) {
  text.clear();
  std::size_t index = 0;
  while (index < bytes.size()) {
    char32_t minimum = 0;
    char32_t value = 0;
    const int length = sequenceLength(static_cast<unsigned char>(bytes[index]), minimum, value);
    // A sequence that would run past the end rejects the input instead of being read beyond it.
    if (length == 0 || index + static_cast<std::size_t>(length) > bytes.size()) return false;
    for (int i = 1; i < length; ++i) {
      const unsigned char byte = static_cast<unsigned char>(bytes[index + static_cast<std::size_t>(i)]);
      if (!isContinuation(byte)) return false;
      value = (value << 6) | (byte & 0x3F);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    // C0 80 decodes to 0, below the 0x80 minimum of a two-byte form; F4 90 80 80 gives 0x110000,
    // past the Unicode range; ED A0 80 gives 0xD800, a surrogate. All three are rejected.
    if (value < minimum || value > 0x10FFFF || surrogate) return false;
    text += static_cast<wchar_t>(value);
    index += static_cast<std::size_t>(length);
  }
  return true;
}

std::string EncodeUtf8(const std::wstring& text) {
  std::string bytes;
  // Each wide character needs at least one byte, so the input length is a lower bound for the
  // output.
  bytes.reserve(text.size());
  for (wchar_t ch : text) {
    char32_t value = static_cast<char32_t>(ch);
    // Surrogates and values past 0x10FFFF become U+FFFD. This includes negative wide characters
    // where wchar_t is signed, because they convert to large char32_t values.
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) value = 0xFFFD;
    if (value < 0x80) {
      bytes += static_cast<char>(value);
    } else if (value < 0x800) {
      bytes += static_cast<char>(0xC0 | (value >> 6));
      bytes += static_cast<char>(0x80 | (value & 0x3F));
    } else if (value < 0x10000) {
      bytes += static_cast<char>(0xE0 | (value >> 12));
      bytes += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
      bytes += static_cast<char>(0x80 | (value & 0x3F));
    } else {
      bytes += static_cast<char>(0xF0 | (value >> 18));
      bytes += static_cast<char>(0x80 | ((value >> 12) & 0x3F));
      bytes += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
      bytes += static_cast<char>(0x80 | (value & 0x3F));
    }
  }
  return bytes;
}

/*
 * Turns raw text bytes into wide strings: pure ASCII is widened byte by byte, other text goes
 * through iconv to UTF-32LE or the UTF-8 converter, and every result then has its \U+XXXX escapes
 * replaced. A TextDecoder holds one iconv handle at a time; useCodePage and useUtf8 close the old
 * one first, and -1 marks no open handle.
 */
#include "dxf_text_decoder.h"

#include "od_char_mapper.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace dxf {
namespace {

constexpr wchar_t kReplacement = 0xFFFD;

bool isAscii(std::string_view bytes) {
  for (unsigned char c : bytes) {
    if (c >= 0x80) return false;
  }
  return true;
}

int hexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// The code unit of "\U+XXXX" at `at`, or -1 when the text there is no such escape.
long escapeAt(const std::wstring& text, std::size_t at) {
  // Seven code units are needed: backslash, U or u, plus and four hex digits.
  if (at + 7 > text.size() || text[at] != L'\\' || (text[at + 1] != L'U' && text[at + 1] != L'u') ||
      text[at + 2] != L'+') {
    return -1;
  }
  long value = 0;
  for (std::size_t i = at + 3; i < at + 7; ++i) {
    int digit = hexDigit(text[i]);
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

}  // namespace

void decodeUnicodeEscapes(std::wstring& text) {
  if (text.find(L'\\') == std::wstring::npos) return;
  // Working in place is possible because write never passes read: each seven-unit escape writes at
  // most one unit.
  std::size_t write = 0;
  for (std::size_t read = 0; read < text.size();) {
    long unit = escapeAt(text, read);
    if (unit < 0) {
      text[write++] = text[read++];
      continue;
    }
    read += 7;
    // A high surrogate joins a following low one: \U+D83D\U+DE00 gives 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600. Alone it becomes U+FFFD and the next escape is read on its own.
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      long low = escapeAt(text, read);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        read += 7;
        text[write++] = static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        continue;
      }
      unit = kReplacement;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      unit = kReplacement;
    }
    text[write++] = static_cast<wchar_t>(unit);
  }
  text.resize(write);
}

TextDecoder::TextDecoder() { useCodePage("ANSI_1252"); }

TextDecoder::~TextDecoder() { closeConverter(); }

void TextDecoder::closeConverter() {
  if (m_converter != reinterpret_cast<iconv_t>(-1)) iconv_close(m_converter);
  m_converter = reinterpret_cast<iconv_t>(-1);
}

void TextDecoder::useUtf8() {
  closeConverter();
  m_utf8 = true;
}

bool TextDecoder::useCodePage(std::string_view dwgCodePage) {
  bool isUtf8 = false;
  const char* name = odIconvNameOfCodePage(dwgCodePage, isUtf8);
  if (isUtf8) {
    useUtf8();
    return true;
  }
  closeConverter();
  m_utf8 = false;
  bool known = name != nullptr;
  // An unknown name, or one iconv cannot open, falls back to CP1252; if that fails too,
  // m_converter stays -1 and convert takes the UTF-8 path.
  m_converter = iconv_open("UTF-32LE", known ? name : "CP1252");
  if (m_converter == reinterpret_cast<iconv_t>(-1)) {
    known = false;
    m_converter = iconv_open("UTF-32LE", "CP1252");
  }
  return known;
}

void TextDecoder::convert(std::string_view bytes, std::wstring& out) {
  if (m_utf8 || m_converter == reinterpret_cast<iconv_t>(-1)) {
    out = odWideFromUtf8(bytes.data(), bytes.size());
    return;
  }
  iconv(m_converter, nullptr, nullptr, nullptr, nullptr);  // reset shift state
  out.clear();
  char* input = const_cast<char*>(bytes.data());
  std::size_t inputLeft = bytes.size();
  char32_t chunk[256];
  while (inputLeft > 0) {
    char* output = reinterpret_cast<char*>(chunk);
    std::size_t outputLeft = sizeof chunk;
    // Output goes through a 256-unit chunk; E2BIG only means the chunk filled, so the loop flushes
    // it and calls again from where input stopped.
    std::size_t result = iconv(m_converter, &input, &inputLeft, &output, &outputLeft);
    std::size_t produced = (sizeof chunk - outputLeft) / sizeof(char32_t);
    for (std::size_t i = 0; i < produced; ++i) out.push_back(static_cast<wchar_t>(chunk[i]));
    if (result != static_cast<std::size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL (a sequence cut off): one replacement character, then go on.
    out.push_back(kReplacement);
    // The offending byte is skipped and the shift state reset, so one bad byte costs one
    // replacement and conversion goes on.
    ++input;
    --inputLeft;
    iconv(m_converter, nullptr, nullptr, nullptr, nullptr);
  }
}

void TextDecoder::decode(std::string_view bytes, std::wstring& out) {
  if (isAscii(bytes)) {
    out.assign(bytes.begin(), bytes.end());
  } else {
    convert(bytes, out);
  }
  decodeUnicodeEscapes(out);
}

OdString TextDecoder::decode(std::string_view bytes) {
  decode(bytes, m_buffer);
  return OdString(m_buffer);
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

void decodeCaretControls(std::string& bytes) {
  std::size_t out = 0;
  for (std::size_t in = 0; in < bytes.size(); ++in) {
    char ch = bytes[in];
    if (ch == '^' && in + 1 < bytes.size()) {
      const char next = bytes[in + 1];
      if (next == ' ') {
        ++in;
      } else if (next >= '@' && next <= '_') {
        ch = static_cast<char>(next - '@');
        ++in;
      }
    }
    bytes[out++] = ch;
  }
  bytes.resize(out);
}

}  // namespace dxf

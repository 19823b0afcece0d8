/*
 * Implements the kit's wide string, OdString over std::wstring, and its narrow string,
 * OdAnsiString over std::string. Conversion between them uses per-byte mapping for ASCII, ISO
 * 8859-1 and Windows-1252, and UTF-8 for every other code page id. Most members clamp bad
 * arguments such as null pointers, non-positive counts and out-of-range starts to an empty result
 * or -1, while getAt and setAt throw on a bad index. Building OdString from OdAnsiString always
 * decodes UTF-8, whereas OdAnsiString from OdString honours the code page it is given.
 */
#include "od_string.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <cwctype>

#include "od_error.h"

namespace {

// Windows-1252 bytes 0x80..0x9F; the rest of the code page equals ISO 8859-1.
constexpr char16_t kAnsi1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Bytes below 0x80 map to themselves. ASCII turns every other byte into U+FFFD. Windows-1252 takes
// 0x80..0x9F from the table, so 0x80 reads index 0. All remaining cases use the byte value as the
// code point.
OdChar decodeSingleByte(unsigned char byte, OdCodePageId codePage) {
  if (byte < 0x80) return byte;
  if (codePage == CP_ASCII) return 0xFFFD;
  if (codePage == CP_ANSI_1252 && byte < 0xA0) return kAnsi1252High[byte - 0x80];
  return byte;  // ISO 8859-1
}

bool isSingleByteCodePage(OdCodePageId codePage) {
  return codePage == CP_ASCII || codePage == CP_8859_1 || codePage == CP_ANSI_1252;
}

// Any code page other than the three single-byte ones is treated as UTF-8.
std::wstring wideFromNarrow(const char* text, std::size_t length, OdCodePageId codePage) {
  if (!isSingleByteCodePage(codePage)) return odWideFromUtf8(text, length);
  std::wstring out;
  out.reserve(length);
  for (std::size_t i = 0; i < length; ++i) out += decodeSingleByte(static_cast<unsigned char>(text[i]), codePage);
  return out;
}

std::string narrowFromWide(const std::wstring& text, OdCodePageId codePage) {
  if (!isSingleByteCodePage(codePage)) return odUtf8FromWide(text.data(), text.size());
  std::string out;
  out.reserve(text.size());
  // Each character is encoded by searching all 256 byte values for one that decodes to it, and no
  // match gives '?'. U+FFFD is excluded so that an unmapped character is not written as a byte
  // that only decodes to the replacement.
  for (OdChar ch : text) {
    char byte = '?';
    for (unsigned value = 0; value < 256; ++value) {
      if (decodeSingleByte(static_cast<unsigned char>(value), codePage) == ch && ch != 0xFFFD) {
        byte = static_cast<char>(value);
        break;
      }
    }
    out += byte;
  }
  return out;
}

// iswspace follows the current C locale.
bool isSpace(OdChar ch) { return std::iswspace(static_cast<wint_t>(ch)) != 0; }

}  // namespace

const OdString OdString::kEmpty;

OdString::OdString(const OdChar* text) {
  if (text) m_text = text;
}

OdString::OdString(const OdChar* text, int length) {
  // Copying stops at the first null within length, so (L"ab\0cd", 5) stores "ab" and the text
  // never holds an embedded terminator.
  if (!text || length <= 0) return;
  std::size_t count = 0;
  while (count < static_cast<std::size_t>(length) && text[count]) ++count;
  m_text.assign(text, count);
}

OdString::OdString(OdChar ch, int repeat) {
  if (repeat > 0) m_text.assign(static_cast<std::size_t>(repeat), ch);
}

OdString::OdString(const char* text, OdCodePageId codePage) {
  if (text) m_text = wideFromNarrow(text, std::strlen(text), codePage);
}

// The bytes are always decoded as UTF-8, whatever code page was used when the narrow text was
// made.
OdString::OdString(const OdAnsiString& text) : m_text(odWideFromUtf8(text.c_str(), text.str().size())) {}

OdChar OdString::getAt(int index) const {
  if (index < 0 || index >= getLength()) throw OdError_InvalidIndex();
  return m_text[static_cast<std::size_t>(index)];
}

void OdString::setAt(int index, OdChar ch) {
  if (index < 0 || index >= getLength()) throw OdError_InvalidIndex();
  m_text[static_cast<std::size_t>(index)] = ch;
}

OdString OdString::left(int count) const {
  if (count <= 0) return OdString();
  // substr clamps an over-long count, so left(100) of "abc" is "abc".
  return OdString(m_text.substr(0, static_cast<std::size_t>(count)));
}

OdString OdString::right(int count) const {
  if (count <= 0) return OdString();
  if (count >= getLength()) return *this;
  return OdString(m_text.substr(m_text.size() - static_cast<std::size_t>(count)));
}

OdString OdString::mid(int first) const { return mid(first, getLength()); }

OdString OdString::mid(int first, int count) const {
  // A negative start shortens the count by the same amount, so mid(-2, 5) of "abcdef" is "abc".
  if (first < 0) {
    count += first;
    first = 0;
  }
  if (count <= 0 || first >= getLength()) return OdString();
  return OdString(m_text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
}

int OdString::find(OdChar ch, int start) const {
  if (start < 0) start = 0;
  // An empty string also returns -1 here.
  if (start >= getLength()) return -1;
  const std::size_t at = m_text.find(ch, static_cast<std::size_t>(start));
  return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int OdString::find(const OdChar* text, int start) const {
  if (!text) return -1;
  if (start < 0) start = 0;
  // start equal to the length is allowed, so an empty needle is found at the end.
  if (start > getLength()) return -1;
  const std::size_t at = m_text.find(text, static_cast<std::size_t>(start));
  return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int OdString::reverseFind(OdChar ch) const {
  const std::size_t at = m_text.rfind(ch);
  return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

OdString& OdString::trimLeft() {
  const auto first = std::find_if_not(m_text.begin(), m_text.end(), isSpace);
  m_text.erase(m_text.begin(), first);
  return *this;
}

OdString& OdString::trimRight() {
  const auto last = std::find_if_not(m_text.rbegin(), m_text.rend(), isSpace);
  // last.base() points just after the last non-space character. When every character is a space it
  // equals begin(), and the whole string is erased.
  m_text.erase(last.base(), m_text.end());
  return *this;
}

OdString& OdString::trimLeft(OdChar ch) {
  const std::size_t first = m_text.find_first_not_of(ch);
  // When every character is ch, npos is returned and the whole string is erased.
  m_text.erase(0, first == std::wstring::npos ? m_text.size() : first);
  return *this;
}

OdString& OdString::trimRight(OdChar ch) {
  const std::size_t last = m_text.find_last_not_of(ch);
  // npos means every character is ch, and erase(0) then empties the string.
  m_text.erase(last == std::wstring::npos ? 0 : last + 1);
  return *this;
}

OdString& OdString::makeUpper() {
  // Each character is mapped alone through the C locale, one character in and one out.
  for (OdChar& ch : m_text) ch = static_cast<OdChar>(std::towupper(static_cast<wint_t>(ch)));
  return *this;
}

OdString& OdString::makeLower() {
  for (OdChar& ch : m_text) ch = static_cast<OdChar>(std::towlower(static_cast<wint_t>(ch)));
  return *this;
}

int OdString::replace(OdChar oldCh, OdChar newCh) {
  int count = 0;
  for (OdChar& ch : m_text) {
    if (ch != oldCh) continue;
    ch = newCh;
    ++count;
  }
  return count;
}

int OdString::replace(const OdChar* oldText, const OdChar* newText) {
  // An empty pattern would match at every position, so it replaces nothing and returns 0.
  if (!oldText || !*oldText) return 0;
  const std::wstring from(oldText);
  const std::wstring to(newText ? newText : L"");
  int count = 0;
  std::size_t at = 0;
  while ((at = m_text.find(from, at)) != std::wstring::npos) {
    m_text.replace(at, from.size(), to);
    // Searching resumes after the inserted text, so a replacement that contains the pattern is not
    // replaced again: "a" to "aa" in "aa" gives "aaaa" with count 2.
    at += to.size();
    ++count;
  }
  return count;
}

int OdString::remove(OdChar ch) {
  const std::size_t before = m_text.size();
  m_text.erase(std::remove(m_text.begin(), m_text.end(), ch), m_text.end());
  // The return value is the number of characters removed.
  return static_cast<int>(before - m_text.size());
}

// A null other compares as the empty string.
int OdString::compare(const OdChar* other) const { return std::wcscmp(c_str(), other ? other : L""); }

// wcscasecmp compares without regard to case; null is again treated as empty.
int OdString::iCompare(const OdChar* other) const { return wcscasecmp(c_str(), other ? other : L""); }

OdString& OdString::operator+=(const OdChar* other) {
  if (other) m_text += other;
  return *this;
}

OdAnsiString::OdAnsiString(const char* text) {
  if (text) m_text = text;
}

OdAnsiString::OdAnsiString(const char* bytes, int length) {
  // Unlike the wide pointer-and-length constructor, null bytes inside length are kept.
  if (bytes && length > 0) m_text.assign(bytes, static_cast<std::size_t>(length));
}

OdAnsiString::OdAnsiString(const OdString& text, OdCodePageId codePage)
    : m_text(narrowFromWide(text.str(), codePage)) {}

#pragma once
// Wide text of the kit (OdChar = wchar_t) and its narrow companion.
// Every narrow form that meets the system is UTF-8: CP_CNT (the default) and CP_UTF_8 both mean
// UTF-8, so paths and environment values round-trip. The encoder writes at most 4 bytes per
// character; code points above U+10FFFF and lone surrogates become U+FFFD.
#include <cstdarg>
#include <string>

#include "od_types.h"

enum OdCodePageId : int {
  CP_UNDEFINED = 0,
  CP_ASCII,
  CP_8859_1,
  CP_8859_2,
  CP_8859_5,
  CP_8859_7,
  CP_ANSI_874,
  CP_ANSI_932,
  CP_ANSI_936,
  CP_ANSI_949,
  CP_ANSI_950,
  CP_ANSI_1250,
  CP_ANSI_1251,
  CP_ANSI_1252,
  CP_ANSI_1253,
  CP_ANSI_1254,
  CP_ANSI_1255,
  CP_ANSI_1256,
  CP_ANSI_1257,
  CP_ANSI_1258,
  CP_UTF_8,
  CP_CNT,  // the default narrow conversion: UTF-8 on this platform
};

class OdAnsiString;

class OdString {
 public:
  OdString() = default;
  OdString(const OdChar* text);                      // null gives the empty string
  OdString(const OdChar* text, int length);          // at most length characters
  OdString(OdChar ch, int repeat);
  OdString(const char* text, OdCodePageId codePage = CP_CNT);  // null gives the empty string
  OdString(const OdAnsiString& text);                // UTF-8 bytes
  explicit OdString(const std::wstring& text) : m_text(text) {}

  static const OdString kEmpty;

  const OdChar* c_str() const { return m_text.c_str(); }
  const std::wstring& str() const { return m_text; }
  int getLength() const { return static_cast<int>(m_text.size()); }
  bool isEmpty() const { return m_text.empty(); }
  OdString& empty() { m_text.clear(); return *this; }

  // Checked access: an index outside 0..length-1 raises OdError_InvalidIndex.
  OdChar getAt(int index) const;
  void setAt(int index, OdChar ch);
  OdChar operator[](int index) const { return getAt(index); }

  OdString left(int count) const;
  OdString right(int count) const;
  OdString mid(int first) const;
  OdString mid(int first, int count) const;

  int find(OdChar ch, int start = 0) const;           // -1 when absent
  int find(const OdChar* text, int start = 0) const;  // -1 when absent
  int reverseFind(OdChar ch) const;                   // -1 when absent

  OdString& trimLeft();   // white space
  OdString& trimRight();
  OdString& trimLeft(OdChar ch);
  OdString& trimRight(OdChar ch);
  OdString& makeUpper();
  OdString& makeLower();
  int replace(OdChar oldCh, OdChar newCh);
  int replace(const OdChar* oldText, const OdChar* newText);
  int remove(OdChar ch);

  int compare(const OdChar* other) const;
  int compare(const OdString& other) const { return compare(other.c_str()); }
  // Case-insensitive comparison folding as wcscasecmp does (0 when equal ignoring case).
  int iCompare(const OdChar* other) const;
  int iCompare(const OdString& other) const { return iCompare(other.c_str()); }

  // printf-style formatting with wide format text: %ls (wide), %s (narrow UTF-8), %c/%lc,
  // %d %i %u %x %X %o with h/l/ll/z length modifiers, %f %e %g %G, %p and %%.
  OdString& format(const OdChar* fmt, ...);
  OdString& formatV(const OdChar* fmt, va_list args);

  OdString& operator+=(const OdString& other) { m_text += other.m_text; return *this; }
  OdString& operator+=(const OdChar* other);
  OdString& operator+=(OdChar ch) { m_text += ch; return *this; }

  friend OdString operator+(const OdString& a, const OdString& b) { return OdString(a.m_text + b.m_text); }
  friend OdString operator+(const OdString& a, const OdChar* b) { OdString r(a); r += b; return r; }
  friend OdString operator+(const OdChar* a, const OdString& b) { OdString r(a); r += b; return r; }
  friend bool operator==(const OdString& a, const OdString& b) { return a.m_text == b.m_text; }
  friend bool operator!=(const OdString& a, const OdString& b) { return a.m_text != b.m_text; }
  friend bool operator<(const OdString& a, const OdString& b) { return a.m_text < b.m_text; }
  friend bool operator==(const OdString& a, const OdChar* b) { return a.compare(b) == 0; }
  friend bool operator!=(const OdString& a, const OdChar* b) { return a.compare(b) != 0; }

 private:
  std::wstring m_text;
};

// Narrow text: bytes, UTF-8 unless built otherwise.
class OdAnsiString {
 public:
  OdAnsiString() = default;
  OdAnsiString(const char* text);  // null gives the empty string
  OdAnsiString(const char* bytes, int length);
  // The OdString's own narrow conversion: UTF-8 for CP_CNT and CP_UTF_8 (the defaults).
  OdAnsiString(const OdString& text, OdCodePageId codePage = CP_UTF_8);
  explicit OdAnsiString(const std::string& text) : m_text(text) {}

  const char* c_str() const { return m_text.c_str(); }
  const std::string& str() const { return m_text; }
  int getLength() const { return static_cast<int>(m_text.size()); }
  bool isEmpty() const { return m_text.empty(); }

  OdAnsiString& operator+=(const OdAnsiString& other) { m_text += other.m_text; return *this; }
  friend bool operator==(const OdAnsiString& a, const OdAnsiString& b) { return a.m_text == b.m_text; }
  friend bool operator!=(const OdAnsiString& a, const OdAnsiString& b) { return a.m_text != b.m_text; }

 private:
  std::string m_text;
};

// Conversions shared by the kit (and its tests). Invalid code points become U+FFFD; invalid
// UTF-8 sequences decode to U+FFFD, one per maximal bad subsequence.
std::string odUtf8FromWide(const OdChar* text, std::size_t length);
std::wstring odWideFromUtf8(const char* bytes, std::size_t length);

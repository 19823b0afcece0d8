#pragma once
// Turns the bytes of DXF text values into kit strings.
//
// Files before R2007 hold text in the drawing's code page ($DWGCODEPAGE, e.g. ANSI_1252,
// ANSI_936), converted with iconv; later files hold UTF-8. In both, "\U+XXXX" escapes (the
// format's way to write characters outside the code page) become the character itself. Bytes
// that do not decode become U+FFFD; decoding never fails.
#include <iconv.h>

#include <string>
#include <string_view>

#include "od_string.h"

namespace dxf {

class TextDecoder {
 public:
  TextDecoder();
  TextDecoder(const TextDecoder&) = delete;
  TextDecoder& operator=(const TextDecoder&) = delete;
  ~TextDecoder();

  // UTF-8 text (R2007 and later).
  void useUtf8();
  // A code page named as in $DWGCODEPAGE ("ANSI_1252", "DOS437", "ISO8859-1", "UTF8"...).
  // Unknown names fall back to ANSI_1252. Returns false when the fallback was taken.
  bool useCodePage(std::string_view dwgCodePage);

  OdString decode(std::string_view bytes);
  // The same, into a reused wide buffer (no allocation once the buffer is large enough).
  void decode(std::string_view bytes, std::wstring& out);

 private:
  void closeConverter();
  void convert(std::string_view bytes, std::wstring& out);

  iconv_t m_converter = reinterpret_cast<iconv_t>(-1);
  bool m_utf8 = false;
  std::wstring m_buffer;
};

// Replaces "\U+XXXX" escapes in place (4 hexadecimal digits; surrogate pairs are joined, lone
// surrogates become U+FFFD). Other backslash sequences are left alone.
void decodeUnicodeEscapes(std::wstring& text);

// Replaces the caret encoding of control characters in text values ("^I" a tab, "^J" a line
// feed: '^' and the character 64 above it); "^ " is a caret itself. Anything else is left alone.
void decodeCaretControls(std::string& bytes);

// Names in DXF files (code pages, space names) compare without regard to ASCII case.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace dxf

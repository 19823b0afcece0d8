#pragma once
// Conversions between the kit's wide strings and UTF-8 byte strings.
#include <string>

#include "od_string.h"

namespace sheetcast {

class StringUtils {
 public:
  StringUtils() = delete;

  // A copy with the bytes 'A'..'Z' lowered; every other byte (UTF-8 sequences included) stays.
  static std::string ToLowerAscii(const std::string& str);

  // The UTF-8 bytes decoded into a wide string; empty gives empty.
  static OdString ToOdString(const std::string& utf8Str);

  // Decodes UTF-8 bytes into text; false, with text empty, when the bytes are not valid UTF-8
  // (a broken or cut-short sequence, an overlong form, a surrogate, a value above U+10FFFF).
  static bool DecodeUtf8(const std::string& utf8Str, std::wstring& text);

  // The wide text encoded as UTF-8, up to its first zero character; empty gives empty.
  static std::string ToStdString(const OdString& odStr);
};

}  // namespace sheetcast

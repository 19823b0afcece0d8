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

  // The wide text encoded as UTF-8, up to its first zero character; empty gives empty.
  static std::string ToStdString(const OdString& odStr);
};

}  // namespace sheetcast

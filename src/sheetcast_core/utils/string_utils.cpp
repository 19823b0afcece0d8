#include "utils/string_utils.h"

namespace sheetcast {

std::string StringUtils::ToLowerAscii(const std::string& str) {
  std::string lowered(str);
  for (char& byte : lowered) {
    if (byte >= 'A' && byte <= 'Z') byte = static_cast<char>(byte + ('a' - 'A'));
  }
  return lowered;
}

OdString StringUtils::ToOdString(const std::string& utf8Str) {
  if (utf8Str.empty()) return OdString();
  return OdString(utf8Str.c_str(), CP_UTF_8);
}

std::string StringUtils::ToStdString(const OdString& odStr) {
  if (odStr.isEmpty()) return std::string();
  const std::string utf8 = odUtf8FromWide(odStr.c_str(), static_cast<std::size_t>(odStr.getLength()));
  // Text after an embedded zero character is not part of the C string the caller sees.
  return utf8.substr(0, utf8.find('\0'));
}

}  // namespace sheetcast

#include "utils/string_utils.h"

#include "od_char_mapper.h"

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

bool StringUtils::DecodeUtf8(const std::string& utf8Str, std::wstring& text) {
  text = odWideFromUtf8(utf8Str.data(), utf8Str.size());
  // The kit's decoder turns every invalid sequence into U+FFFD, so valid bytes are exactly
  // those that encode back unchanged.
  if (odUtf8FromWide(text.data(), text.size()) == utf8Str) return true;
  text.clear();
  return false;
}

std::string StringUtils::ToStdString(const OdString& odStr) {
  if (odStr.isEmpty()) return std::string();
  OdAnsiCharArray bytes;
  bytes.reserve(static_cast<OdAnsiCharArray::size_type>(odStr.getLength()) * 4 + 1);
  OdCharMapper::unicodeToUtf8(odStr.c_str(), odStr.getLength(), bytes);
  // The mapper terminates the bytes with a zero; text after an embedded zero character is not
  // part of the C string either.
  const OdAnsiString utf8(bytes.getPtr());
  return utf8.str();
}

}  // namespace sheetcast

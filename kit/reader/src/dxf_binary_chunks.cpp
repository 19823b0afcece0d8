/*
 * Decodes the value of one DXF binary-chunk group onto the end of out: binary files carry the
 * bytes as they are, text files carry them as pairs of hex digits.
 */
#include "dxf_binary_chunks.h"

namespace dxf {
namespace {

int hexDigitValue(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  return -1;
}

}  // namespace

bool appendBinaryChunk(std::string_view value, bool binaryFile, OdBinaryData& out) {
  if (binaryFile) {
    for (char byte : value) out.append(static_cast<OdUInt8>(byte));
    return true;
  }
  // Writers pad some lines with blanks at the end.
  while (!value.empty() && (value.back() == ' ' || value.back() == '\r')) value.remove_suffix(1);
  // An odd digit count is refused before anything is appended.
  if (value.size() % 2 != 0) return false;
  const unsigned start = out.size();
  for (std::size_t i = 0; i < value.size(); i += 2) {
    const int high = hexDigitValue(value[i]);
    const int low = hexDigitValue(value[i + 1]);
    if (high < 0 || low < 0) {
      // On a bad digit, out is cut back to its earlier size so no partial chunk stays: "4G"
      // returns false.
      out.resize(start);
      return false;
    }
    // Example: "4a" gives 4 * 16 + 10 = 74.
    out.append(static_cast<OdUInt8>(high * 16 + low));
  }
  return true;
}

}  // namespace dxf

// UTF-8 encoding and decoding of the kit's wide text (UTF-32 in wchar_t).
#include <string>
#include <type_traits>

#include "od_string.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isHighSurrogate(char32_t value) { return value >= 0xD800 && value <= 0xDBFF; }
bool isLowSurrogate(char32_t value) { return value >= 0xDC00 && value <= 0xDFFF; }

void appendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = kReplacement;
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

// For a lead byte: the number of continuation bytes and the allowed range of the first one
// (the ranges of well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF).
struct LeadInfo {
  int continuations;  // -1: not a valid lead byte
  unsigned char low;
  unsigned char high;
};

LeadInfo leadInfo(unsigned char lead) {
  if (lead < 0x80) return {0, 0, 0};
  if (lead < 0xC2) return {-1, 0, 0};
  if (lead < 0xE0) return {1, 0x80, 0xBF};
  if (lead == 0xE0) return {2, 0xA0, 0xBF};
  if (lead == 0xED) return {2, 0x80, 0x9F};
  if (lead < 0xF0) return {2, 0x80, 0xBF};
  if (lead == 0xF0) return {3, 0x90, 0xBF};
  if (lead < 0xF4) return {3, 0x80, 0xBF};
  if (lead == 0xF4) return {3, 0x80, 0x8F};
  return {-1, 0, 0};
}

}  // namespace

std::string odUtf8FromWide(const OdChar* text, std::size_t length) {
  std::string out;
  if (!text) return out;
  out.reserve(length);
  for (std::size_t i = 0; i < length; ++i) {
    const char32_t value = static_cast<char32_t>(static_cast<std::make_unsigned_t<OdChar>>(text[i]));
    // A surrogate pair (text that came from UTF-16) is one character; a lone half is not.
    if (isHighSurrogate(value) && i + 1 < length) {
      const char32_t next = static_cast<char32_t>(static_cast<std::make_unsigned_t<OdChar>>(text[i + 1]));
      if (isLowSurrogate(next)) {
        appendUtf8(out, 0x10000 + ((value - 0xD800) << 10) + (next - 0xDC00));
        ++i;
        continue;
      }
    }
    appendUtf8(out, value);
  }
  return out;
}

std::wstring odWideFromUtf8(const char* bytes, std::size_t length) {
  std::wstring out;
  if (!bytes) return out;
  out.reserve(length);
  const auto* data = reinterpret_cast<const unsigned char*>(bytes);
  std::size_t i = 0;
  while (i < length) {
    const unsigned char lead = data[i];
    const LeadInfo info = leadInfo(lead);
    if (info.continuations == 0) {
      out += static_cast<OdChar>(lead);
      ++i;
      continue;
    }
    if (info.continuations < 0) {
      out += static_cast<OdChar>(kReplacement);
      ++i;
      continue;
    }
    char32_t codePoint = lead & (0x3F >> info.continuations);
    std::size_t next = i + 1;
    int taken = 0;
    for (; taken < info.continuations && next < length; ++taken, ++next) {
      const unsigned char byte = data[next];
      const unsigned char low = taken == 0 ? info.low : 0x80;
      const unsigned char high = taken == 0 ? info.high : 0xBF;
      if (byte < low || byte > high) break;
      codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    // A broken sequence is one U+FFFD for its maximal valid prefix; the breaking byte starts
    // the next sequence.
    out += static_cast<OdChar>(taken == info.continuations ? codePoint : kReplacement);
    i = next;
  }
  return out;
}

// printf-style formatting of OdString. Written by hand rather than with vswprintf so that %s
// takes UTF-8 text in any locale (vswprintf converts %s with the C locale and fails on bytes
// above 0x7F) and so that a bad argument list cannot make the whole result vanish.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "od_string.h"

namespace {

// Length modifiers as recognised by readLength; kNone means a plain int, unsigned or double
// argument.
enum class Length { kNone, kChar, kShort, kLong, kLongLong, kIntMax, kSize, kPtrDiff, kLongDouble };

// One parsed conversion. A width or precision of -1 means it was not given.
struct Directive {
  // Flag characters exactly as written, narrowed to char and copied unchanged into the snprintf
  // format.
  std::string flags;
  int width = -1;
  int precision = -1;
  Length length = Length::kNone;
  wchar_t conversion = 0;
};

// Reads a number of the format text or a '*' argument. Returns -1 when there is none.
int readCount(const OdChar*& cursor, va_list& args, bool& leftFromStar) {
  // A '*' takes the next int argument. A negative value sets leftFromStar and returns its
  // magnitude, as printf reads a negative width as '-' plus the width.
  if (*cursor == L'*') {
    ++cursor;
    const int value = va_arg(args, int);
    if (value < 0) {
      leftFromStar = true;
      return -value;
    }
    return value;
  }
  if (*cursor < L'0' || *cursor > L'9') return -1;
  int value = 0;
  while (*cursor >= L'0' && *cursor <= L'9') {
    // Digits after the cap are still consumed, so the cursor always ends past the number.
    if (value < 100000) value = value * 10 + (*cursor - L'0');  // absurd widths are capped
    ++cursor;
  }
  return value;
}

// Recognises hh, h, l, ll, q, j, z, t and L; any other character is left for the conversion
// letter.
Length readLength(const OdChar*& cursor) {
  switch (*cursor) {
    case L'h':
      ++cursor;
      if (*cursor == L'h') { ++cursor; return Length::kChar; }
      return Length::kShort;
    case L'l':
      ++cursor;
      if (*cursor == L'l') { ++cursor; return Length::kLongLong; }
      return Length::kLong;
    case L'q': ++cursor; return Length::kLongLong;
    case L'j': ++cursor; return Length::kIntMax;
    case L'z': ++cursor; return Length::kSize;
    case L't': ++cursor; return Length::kPtrDiff;
    case L'L': ++cursor; return Length::kLongDouble;
    default: return Length::kNone;
  }
}

// Truncates to the precision first, then pads with spaces to the width on the side leftAlign
// picks. For example, "abcdef" with precision 3 and width 5, right-aligned, becomes "  abc".
void appendPadded(std::wstring& out, const std::wstring& text, const Directive& directive, bool leftAlign) {
  std::wstring body = text;
  if (directive.precision >= 0 && static_cast<std::size_t>(directive.precision) < body.size()) body.resize(directive.precision);
  const std::size_t width = directive.width > 0 ? static_cast<std::size_t>(directive.width) : 0;
  const std::size_t padding = body.size() < width ? width - body.size() : 0;
  if (!leftAlign) out.append(padding, L' ');
  out += body;
  if (leftAlign) out.append(padding, L' ');
}

// Formats one numeric value with the C library into ASCII and appends it as wide text.
template <class Value>
void appendNumber(std::wstring& out, const Directive& directive, const char* lengthText, Value value) {
  // Rebuilds a narrow format for this one conversion from the parsed flags, width, precision, the
  // caller's length text and the conversion letter, so snprintf does the numeric work.
  std::string narrowFormat = "%" + directive.flags;
  if (directive.width >= 0) narrowFormat += std::to_string(directive.width);
  if (directive.precision >= 0) narrowFormat += "." + std::to_string(directive.precision);
  narrowFormat += lengthText;
  narrowFormat += static_cast<char>(directive.conversion);
  char small[128];
  // A 128-byte buffer is tried first. needed is the full length snprintf wants, and a negative
  // result appends nothing.
  const int needed = std::snprintf(small, sizeof small, narrowFormat.c_str(), value);
  if (needed < 0) return;
  std::string text;
  if (static_cast<std::size_t>(needed) < sizeof small) {
    text.assign(small, static_cast<std::size_t>(needed));
  } else {
    // Longer output is formatted again into needed + 1 bytes to leave room for the terminator,
    // then trimmed back to needed.
    text.resize(static_cast<std::size_t>(needed) + 1);
    std::snprintf(&text[0], text.size(), narrowFormat.c_str(), value);
    text.resize(static_cast<std::size_t>(needed));
  }
  // Numeric output is ASCII, so each byte widens directly; going through unsigned char avoids sign
  // extension.
  for (char ch : text) out += static_cast<OdChar>(static_cast<unsigned char>(ch));
}

void appendSigned(std::wstring& out, const Directive& directive, va_list& args) {
  switch (directive.length) {
    // char and short arguments arrive promoted to int, so they are read as int and narrowed back
    // to honour hh and h.
    case Length::kChar: appendNumber(out, directive, "", static_cast<int>(static_cast<signed char>(va_arg(args, int)))); return;
    case Length::kShort: appendNumber(out, directive, "", static_cast<int>(static_cast<short>(va_arg(args, int)))); return;
    case Length::kLong: appendNumber(out, directive, "l", va_arg(args, long)); return;
    case Length::kLongLong: appendNumber(out, directive, "ll", va_arg(args, long long)); return;
    // intmax_t, size_t and ptrdiff_t are widened to long long and printed with "ll", so the built
    // format never needs j, z or t.
    case Length::kIntMax: appendNumber(out, directive, "ll", static_cast<long long>(va_arg(args, intmax_t))); return;
    case Length::kSize: appendNumber(out, directive, "ll", static_cast<long long>(va_arg(args, std::size_t))); return;
    case Length::kPtrDiff: appendNumber(out, directive, "ll", static_cast<long long>(va_arg(args, std::ptrdiff_t))); return;
    default: appendNumber(out, directive, "", va_arg(args, int)); return;
  }
}

void appendUnsigned(std::wstring& out, const Directive& directive, va_list& args) {
  switch (directive.length) {
    // Unsigned counterparts are read as promoted unsigned and narrowed to unsigned char or
    // unsigned short.
    case Length::kChar: appendNumber(out, directive, "", static_cast<unsigned>(static_cast<unsigned char>(va_arg(args, unsigned)))); return;
    case Length::kShort: appendNumber(out, directive, "", static_cast<unsigned>(static_cast<unsigned short>(va_arg(args, unsigned)))); return;
    case Length::kLong: appendNumber(out, directive, "l", va_arg(args, unsigned long)); return;
    case Length::kLongLong: appendNumber(out, directive, "ll", va_arg(args, unsigned long long)); return;
    case Length::kIntMax: appendNumber(out, directive, "ll", static_cast<unsigned long long>(va_arg(args, uintmax_t))); return;
    case Length::kSize: appendNumber(out, directive, "ll", static_cast<unsigned long long>(va_arg(args, std::size_t))); return;
    case Length::kPtrDiff: appendNumber(out, directive, "ll", static_cast<unsigned long long>(va_arg(args, std::ptrdiff_t))); return;
    default: appendNumber(out, directive, "", va_arg(args, unsigned)); return;
  }
}

void appendFloating(std::wstring& out, const Directive& directive, va_list& args) {
  if (directive.length == Length::kLongDouble) {
    // long double must be read as long double and printed with "L"; every other floating length
    // reads a double.
    appendNumber(out, directive, "L", va_arg(args, long double));
    return;
  }
  appendNumber(out, directive, "", va_arg(args, double));
}

void appendNarrowText(std::wstring& out, const Directive& directive, bool leftAlign, const char* text) {
  // A null pointer prints as "(null)", truncated and padded like any other text.
  if (!text) {
    appendPadded(out, L"(null)", directive, leftAlign);
    return;
  }
  // The precision counts bytes of the argument, as in printf: never read past it.
  std::size_t byteCount = 0;
  if (directive.precision >= 0) {
    while (byteCount < static_cast<std::size_t>(directive.precision) && text[byteCount]) ++byteCount;
  } else {
    byteCount = std::strlen(text);
  }
  // The precision has already been applied in bytes, so it must not cut the decoded wide text a
  // second time.
  Directive widthOnly = directive;
  widthOnly.precision = -1;
  appendPadded(out, odWideFromUtf8(text, byteCount), widthOnly, leftAlign);
}

void appendWideText(std::wstring& out, const Directive& directive, bool leftAlign, const wchar_t* text) {
  if (!text) {
    appendPadded(out, L"(null)", directive, leftAlign);
    return;
  }
  std::size_t count = 0;
  if (directive.precision >= 0) {
    while (count < static_cast<std::size_t>(directive.precision) && text[count]) ++count;
  } else {
    count = std::wcslen(text);
  }
  // The precision has already limited count, so only the width applies from here on.
  Directive widthOnly = directive;
  widthOnly.precision = -1;
  appendPadded(out, std::wstring(text, count), widthOnly, leftAlign);
}

// Formats one conversion starting after '%'; cursor ends after the conversion character.
void formatOne(std::wstring& out, const OdChar*& cursor, va_list& args) {
  // Parsing follows printf order: flags, width, an optional '.' with precision, length, then the
  // conversion letter.
  Directive directive;
  while (*cursor && std::wcschr(L"-+ #0'", *cursor)) directive.flags += static_cast<char>(*cursor++);
  bool leftFromStar = false;
  directive.width = readCount(cursor, args, leftFromStar);
  // A negative '*' width becomes a '-' flag, so both appendPadded and snprintf align left.
  if (leftFromStar) directive.flags += '-';
  if (*cursor == L'.') {
    ++cursor;
    bool negativePrecision = false;
    directive.precision = readCount(cursor, args, negativePrecision);
    if (negativePrecision) directive.precision = -1;          // a negative '*' precision is "none"
    else if (directive.precision < 0) directive.precision = 0;     // "%.f" means precision 0
  }
  directive.length = readLength(cursor);
  directive.conversion = *cursor;
  if (!directive.conversion) return;  // a lone '%' at the end prints nothing
  ++cursor;
  // Left alignment comes from a written '-' flag or from a negative '*' width.
  const bool leftAlign = directive.flags.find('-') != std::string::npos;

  switch (directive.conversion) {
    // '%%' consumes no argument.
    case L'%': out += L'%'; return;
    case L'd': case L'i': appendSigned(out, directive, args); return;
    case L'u': case L'x': case L'X': case L'o': appendUnsigned(out, directive, args); return;
    case L'f': case L'F': case L'e': case L'E': case L'g': case L'G': case L'a': case L'A':
      appendFloating(out, directive, args);
      return;
    case L'p': {
      Directive pointer = directive;
      // The pointer case drops the precision but keeps the flags and width.
      pointer.precision = -1;
      appendNumber(out, pointer, "", va_arg(args, void*));
      return;
    }
    case L'c':
    case L'C': {
      // %lc reads a wint_t like %C. Plain %c reads an int and keeps only its low byte as an
      // unsigned char.
      const bool wide = directive.conversion == L'C' || directive.length == Length::kLong;
      const OdChar ch = wide ? static_cast<OdChar>(va_arg(args, wint_t))
                             : static_cast<OdChar>(static_cast<unsigned char>(va_arg(args, int)));
      Directive noPrecision = directive;
      noPrecision.precision = -1;
      appendPadded(out, std::wstring(1, ch), noPrecision, leftAlign);
      return;
    }
    case L's':
      // %ls takes wide text, and plain %s takes UTF-8 bytes.
      if (directive.length == Length::kLong) appendWideText(out, directive, leftAlign, va_arg(args, const wchar_t*));
      else appendNarrowText(out, directive, leftAlign, va_arg(args, const char*));
      return;
    case L'S': appendWideText(out, directive, leftAlign, va_arg(args, const wchar_t*)); return;
    case L'n':
      // Writing through an argument pointer is never done; the argument is consumed.
      (void)va_arg(args, void*);
      return;
    default:
      // Unknown conversion: shown as written, no argument consumed.
      out += L'%';
      out += directive.conversion;
      return;
  }
}

}  // namespace

// Output is built in a local string and swapped in at the end, so a null fmt clears the string.
// Working on a va_copy leaves the caller's va_list unconsumed.
OdString& OdString::formatV(const OdChar* fmt, va_list args) {
  std::wstring out;
  if (fmt) {
    va_list work;
    va_copy(work, args);
    const OdChar* cursor = fmt;
    while (*cursor) {
      if (*cursor != L'%') {
        out += *cursor++;
        continue;
      }
      ++cursor;
      formatOne(out, cursor, work);
    }
    va_end(work);
  }
  m_text.swap(out);
  return *this;
}

// Variadic front end: formatV must run between va_start and va_end.
OdString& OdString::format(const OdChar* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  formatV(fmt, args);
  va_end(args);
  return *this;
}

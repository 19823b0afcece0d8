/*
 * Splits a DXF file held in memory into groups, one per call of next, for both the ASCII and the
 * binary format. The constructor detects the binary sentinel, and whether binary codes take one or
 * two bytes, or skips a UTF-8 mark; each group's value type comes from a table computed at compile
 * time from the code ranges. A value that does not parse or is out of range only marks its group
 * invalid, while broken structure ends the stream with an error that every later call repeats.
 * Group text is a view into the tokenizer's bytes, so those bytes must outlive the groups.
 */
#include "dxf_tokenizer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace dxf {
namespace {

constexpr std::string_view kBinarySentinel("AutoCAD Binary DXF\r\n\x1a\0", 22);
constexpr std::string_view kUtf8Mark("\xEF\xBB\xBF", 3);

constexpr ValueType computeType(int code) {
  // Negative codes carry text values.
  if (code < 0) return ValueType::kString;
  if (code <= 9) return ValueType::kString;
  if (code <= 59) return ValueType::kReal;
  if (code <= 79) return ValueType::kInt16;
  if (code >= 90 && code <= 99) return ValueType::kInt32;
  if (code >= 110 && code <= 149) return ValueType::kReal;
  if (code >= 160 && code <= 169) return ValueType::kInt64;
  if (code >= 170 && code <= 179) return ValueType::kInt16;
  if (code >= 210 && code <= 239) return ValueType::kReal;
  if (code >= 270 && code <= 289) return ValueType::kInt16;
  if (code >= 290 && code <= 299) return ValueType::kBool;
  if (code >= 310 && code <= 319) return ValueType::kBinary;
  if (code >= 370 && code <= 389) return ValueType::kInt16;
  if (code >= 400 && code <= 409) return ValueType::kInt16;
  if (code >= 420 && code <= 429) return ValueType::kInt32;
  if (code >= 440 && code <= 459) return ValueType::kInt32;
  if (code >= 460 && code <= 469) return ValueType::kReal;
  if (code == 1004) return ValueType::kBinary;
  if (code >= 1010 && code <= 1059) return ValueType::kReal;
  if (code >= 1060 && code <= 1070) return ValueType::kInt16;
  if (code == 1071) return ValueType::kInt32;
  return ValueType::kString;  // names, handles, and the ranges the format leaves undefined
}

struct TypeTable {
  // Filled in a constexpr constructor, so kTypes is computed at compile time and valueTypeOf is a
  // single index.
  std::array<ValueType, kMaxGroupCode + 1> types{};
  constexpr TypeTable() {
    for (int code = 0; code <= kMaxGroupCode; ++code) types[code] = computeType(code);
  }
};
constexpr TypeTable kTypes;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trim(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Group code text: optional blanks, optional '-', 1-5 digits, optional blanks.
bool parseCode(std::string_view line, int& code) {
  line = trim(line);
  // More than six characters cannot be an optional sign and at most five digits, so the loop below
  // cannot overflow.
  if (line.empty() || line.size() > 6) return false;
  bool negative = false;
  if (line.front() == '-') {
    negative = true;
    line.remove_prefix(1);
  }
  if (line.empty()) return false;
  int value = 0;
  for (char c : line) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  code = negative ? -value : value;
  // A number outside kMinGroupCode..kMaxGroupCode is refused like a non-number.
  return code >= kMinGroupCode && code <= kMaxGroupCode;
}

// Plain decimals ("-12.375", "300", "0.5"), by far the most common reals of a file, without the
// general parser: when the digits fit in 2^53 and there are at most 22 of them after the point,
// both operands of mantissa / 10^k are exact doubles and the one division rounds correctly.
#if defined(__FLT_EVAL_METHOD__) && __FLT_EVAL_METHOD__ != 0
// x87 arithmetic (32-bit x86) would round the division twice: the general parser does it all.
bool parsePlainDecimal(std::string_view, double&) { return false; }
#else
bool parsePlainDecimal(std::string_view text, double& value) {
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const char* p = text.data();
  const char* end = p + text.size();
  const bool negative = *p == '-';
  if (negative) ++p;
  std::uint64_t mantissa = 0;
  int digits = 0;
  int fractionDigits = -1;  // -1: no point seen
  for (; p != end; ++p) {
    const char c = *p;
    if (c >= '0' && c <= '9') {
      // At most 19 digits keeps the value below 2^64, so the mantissa cannot wrap.
      if (++digits > 19) return false;
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
      if (fractionDigits >= 0) ++fractionDigits;
    } else if (c == '.' && fractionDigits < 0) {
      fractionDigits = 0;
    } else {
      return false;
    }
  }
  // Worked case: -12.375 gives mantissa 12375 and 3 fraction digits, so 12375 / 1e3 = 12.375, then
  // negated. Exponents, a second point or no digits fall through to from_chars.
  if (digits == 0 || mantissa > (std::uint64_t(1) << 53) || fractionDigits > 22) return false;
  double result = static_cast<double>(mantissa);
  if (fractionDigits > 0) result /= kPowersOfTen[fractionDigits];
  value = negative ? -result : result;
  return true;
}
#endif

template <class T>
T loadLittleEndian(const char* bytes) {
  // The bytes are copied, so unaligned positions are fine; the host is little-endian (x86).
  T value;
  std::memcpy(&value, bytes, sizeof(T));
  return value;
}

}  // namespace

bool integerFits(ValueType type, std::int64_t value) {
  switch (type) {
    // kInt16 accepts both the signed and the unsigned reading, so 40000 passes while 70000 marks
    // the group invalid; kInt32 likewise runs up to UINT32_MAX.
    case ValueType::kInt16: return value >= -32768 && value <= 65535;
    case ValueType::kInt32: return value >= INT32_MIN && value <= static_cast<std::int64_t>(UINT32_MAX);
    case ValueType::kBool: return value >= -255 && value <= 255;
    default: return true;
  }
}

bool realIsSane(double value) { return std::isfinite(value) && std::fabs(value) <= kMaxRealMagnitude; }

ValueType valueTypeOf(int code) {
  if (code < 0 || code > kMaxGroupCode) return ValueType::kString;
  return kTypes.types[static_cast<std::size_t>(code)];
}

bool parseReal(std::string_view text, double& value) {
  text = trim(text);
  // std::from_chars takes no leading '+', so one is removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  if (parsePlainDecimal(text, value)) return true;
  const char* end = text.data() + text.size();
  auto result = std::from_chars(text.data(), end, value);
  return result.ec == std::errc() && result.ptr == end;
}

bool parseInteger(std::string_view text, std::int64_t& value) {
  text = trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto result = std::from_chars(text.data(), end, value);
  if (result.ec == std::errc() && result.ptr == end) return true;
  // Some writers put integers in real form ("1.0"); take them when they are whole.
  double real = 0.0;
  // Real-form fallback: 1.0 becomes 1 and 1.5 is refused; the 9e18 bound keeps the cast within
  // std::int64_t.
  if (!parseReal(text, real) || !std::isfinite(real) || std::trunc(real) != real) return false;
  if (std::fabs(real) > 9.0e18) return false;
  value = static_cast<std::int64_t>(real);
  return true;
}

bool parseHandle(std::string_view text, std::uint64_t& value) {
  text = trim(text);
  // Handles are hexadecimal, at most 16 digits (64 bits): 1F gives 31. Zero is refused, so
  // handleValue can use 0 for a missing or broken handle.
  if (text.empty() || text.size() > 16) return false;
  const char* end = text.data() + text.size();
  auto result = std::from_chars(text.data(), end, value, 16);
  return result.ec == std::errc() && result.ptr == end && value != 0;
}

std::uint64_t handleValue(std::string_view text) {
  std::uint64_t handle = 0;
  return parseHandle(text, handle) ? handle : 0;
}

Tokenizer::Tokenizer(std::string_view bytes) : m_bytes(bytes) {
  if (m_bytes.substr(0, kBinarySentinel.size()) == kBinarySentinel) {
    m_format = Format::kBinary;
    m_position = kBinarySentinel.size();
    // The first group is "0 SECTION": a zero byte then 'S' means 1-byte codes (R12).
    if (m_bytes.size() > m_position + 1 && m_bytes[m_position] == '\0' &&
        m_bytes[m_position + 1] != '\0') {
      m_wideBinaryCodes = false;
    }
    return;
  }
  // A UTF-8 byte order mark is skipped; any other file is read as ASCII from its first byte.
  if (m_bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark) m_position = kUtf8Mark.size();
}

Step Tokenizer::fail(const char* message) {
  m_error = message;
  // Setting m_finished and m_finalStep makes every later next return kError without reading.
  m_finished = true;
  m_finalStep = Step::kError;
  return Step::kError;
}

Step Tokenizer::next(Group& group) {
  if (m_finished) return m_finalStep;
  return m_format == Format::kAscii ? nextAscii(group) : nextBinary(group);
}

bool Tokenizer::readLine(std::string_view& line) {
  if (m_position >= m_bytes.size()) return false;
  const char* start = m_bytes.data() + m_position;
  std::size_t left = m_bytes.size() - m_position;
  const void* newline = std::memchr(start, '\n', left);
  // The last line may lack a newline and then runs to the end of the buffer; one trailing carriage
  // return is cut, so CRLF files split the same way.
  std::size_t length = newline ? static_cast<std::size_t>(static_cast<const char*>(newline) - start) : left;
  m_position += newline ? length + 1 : length;
  if (length > 0 && start[length - 1] == '\r') --length;
  line = std::string_view(start, length);
  return true;
}

void Tokenizer::parseAsciiValue(std::string_view line, Group& group) const {
  // An over-long value is invalid but still consumed, keeping code and value lines paired; strings
  // and binary keep the whole line as text.
  group.valid = line.size() <= kMaxValueLength;
  group.text = line;
  group.integer = 0;
  if (!group.valid) return;
  switch (group.type) {
    case ValueType::kString:
    case ValueType::kBinary:
      return;
    case ValueType::kReal:
      // group.real is only set for reals and group.integer for the integer types, each meaningful
      // only when group.valid holds.
      group.valid = parseReal(line, group.real) && realIsSane(group.real);
      return;
    case ValueType::kInt16:
    case ValueType::kInt32:
    case ValueType::kInt64:
    case ValueType::kBool:
      group.valid = parseInteger(line, group.integer) && integerFits(group.type, group.integer);
      return;
  }
}

Step Tokenizer::nextAscii(Group& group) {
  std::string_view codeLine;
  if (!readLine(codeLine)) {
    m_finished = true;
    return Step::kEnd;
  }
  int code = 0;
  if (!parseCode(codeLine, code)) {
    // Blank lines after the last group are tolerated.
    if (trim(codeLine).empty()) {
      std::string_view rest = m_bytes.substr(m_position);
      if (rest.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        m_position = m_bytes.size();
        m_finished = true;
        return Step::kEnd;
      }
    }
    return fail("group code is not a number in the DXF range");
  }
  std::string_view valueLine;
  // A code line at the end of the file with no value line is a cut-off file, not a clean end.
  if (!readLine(valueLine)) return fail("group code without a value at the end of the file");
  group.code = code;
  group.type = valueTypeOf(code);
  parseAsciiValue(valueLine, group);
  return Step::kGroup;
}

Step Tokenizer::nextBinary(Group& group) {
  const std::size_t size = m_bytes.size();
  if (m_position >= size) {
    m_finished = true;
    return Step::kEnd;
  }
  const char* bytes = m_bytes.data();
  int code = 0;
  if (m_wideBinaryCodes) {
    if (size - m_position < 2) return fail("binary group code cut off");
    code = loadLittleEndian<std::int16_t>(bytes + m_position);
    m_position += 2;
  } else {
    code = static_cast<unsigned char>(bytes[m_position]);
    m_position += 1;
    // In the one-byte form 255 is an escape: the real code follows as two little-endian bytes.
    if (code == 255) {
      if (size - m_position < 2) return fail("binary group code cut off");
      code = loadLittleEndian<std::int16_t>(bytes + m_position);
      m_position += 2;
    }
  }
  // Two-byte codes are signed, so negative codes are read too; anything beyond the group code
  // range stops the stream.
  if (code < kMinGroupCode || code > kMaxGroupCode) return fail("binary group code out of range");
  group.code = code;
  group.type = valueTypeOf(code);
  group.valid = true;
  group.text = std::string_view();
  group.integer = 0;
  const std::size_t left = size - m_position;
  auto need = [&](std::size_t count) { return left >= count; };
  switch (group.type) {
    case ValueType::kString: {
      // Strings end at a NUL byte; one longer than kMaxValueLength is invalid but skipped whole,
      // terminator included.
      const void* terminator = std::memchr(bytes + m_position, '\0', left);
      if (!terminator) return fail("binary string without terminator");
      std::size_t length = static_cast<std::size_t>(static_cast<const char*>(terminator) - (bytes + m_position));
      group.text = std::string_view(bytes + m_position, length);
      group.valid = length <= kMaxValueLength;
      m_position += length + 1;
      return Step::kGroup;
    }
    case ValueType::kBinary: {
      if (!need(1)) return fail("binary chunk cut off");
      // A binary chunk is a length byte then that many bytes, so at most 255.
      std::size_t length = static_cast<unsigned char>(bytes[m_position]);
      if (!need(1 + length)) return fail("binary chunk cut off");
      group.text = std::string_view(bytes + m_position + 1, length);
      m_position += 1 + length;
      return Step::kGroup;
    }
    case ValueType::kReal:
      if (!need(8)) return fail("binary real cut off");
      group.real = loadLittleEndian<double>(bytes + m_position);
      group.valid = realIsSane(group.real);
      m_position += 8;
      return Step::kGroup;
    // Integers take their width from the type, so no range check is made as for ASCII values.
    case ValueType::kInt16:
      if (!need(2)) return fail("binary integer cut off");
      group.integer = loadLittleEndian<std::int16_t>(bytes + m_position);
      m_position += 2;
      return Step::kGroup;
    case ValueType::kInt32:
      if (!need(4)) return fail("binary integer cut off");
      group.integer = loadLittleEndian<std::int32_t>(bytes + m_position);
      m_position += 4;
      return Step::kGroup;
    case ValueType::kInt64:
      if (!need(8)) return fail("binary integer cut off");
      group.integer = loadLittleEndian<std::int64_t>(bytes + m_position);
      m_position += 8;
      return Step::kGroup;
    case ValueType::kBool:
      if (!need(1)) return fail("binary boolean cut off");
      // A boolean is one byte, 0 to 255.
      group.integer = static_cast<unsigned char>(bytes[m_position]);
      m_position += 1;
      return Step::kGroup;
  }
  return fail("unknown value type");
}

}  // namespace dxf

#pragma once
// Splits the bytes of a DXF file (ASCII or binary) into groups.
//
// Works on one contiguous buffer that outlives the tokenizer; string values are views into it.
// Never allocates per group, never reads outside the buffer, and always advances, so any byte
// sequence ends in kEnd or kError after at most one step per byte.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dxf_group.h"

namespace dxf {

// Values longer than this are refused (the group is returned with valid = false).
constexpr std::size_t kMaxValueLength = 64 * 1024;
// Reals whose magnitude is above this are refused as absurd (valid = false).
constexpr double kMaxRealMagnitude = 1e100;

enum class Step { kGroup, kEnd, kError };

class Tokenizer {
 public:
  enum class Format { kAscii, kBinary };

  // Detects the format from the first bytes (binary sentinel or text).
  explicit Tokenizer(std::string_view bytes);

  Format format() const { return m_format; }
  // Byte offset of the next group.
  std::size_t position() const { return m_position; }
  std::size_t size() const { return m_bytes.size(); }

  // Reads the next group into `group`. kEnd at the end of the bytes (no partial group left);
  // kError for bytes that are not a group (a code that is not a number or out of range, a
  // binary value cut off by the end). After kError or kEnd every call returns the same.
  Step next(Group& group);

  // Text of an error for diagnostics ("" when none).
  const char* error() const { return m_error; }

 private:
  Step nextAscii(Group& group);
  Step nextBinary(Group& group);
  Step fail(const char* message);
  bool readLine(std::string_view& line);
  void parseAsciiValue(std::string_view line, Group& group) const;

  std::string_view m_bytes;
  std::size_t m_position = 0;
  Format m_format = Format::kAscii;
  bool m_wideBinaryCodes = true;  // R13 and later: 2-byte codes; R12: 1 byte with 255 escape
  bool m_finished = false;
  Step m_finalStep = Step::kEnd;
  const char* m_error = "";
};

// The value rules every reader applies: an integer must fit its group's type, a real must be
// finite and within kMaxRealMagnitude; a value that breaks them makes its group invalid.
bool integerFits(ValueType type, std::int64_t value);
bool realIsSane(double value);

// Number parsing shared with the readers (whitespace around the number is allowed).
bool parseReal(std::string_view text, double& value);
bool parseInteger(std::string_view text, std::int64_t& value);
// Hexadecimal handle text ("1F", up to 16 digits); 0 is not a handle.
bool parseHandle(std::string_view text, std::uint64_t& value);
// The handle text holds, or 0 when it holds none.
std::uint64_t handleValue(std::string_view text);

}  // namespace dxf

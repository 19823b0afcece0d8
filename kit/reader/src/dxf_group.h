#pragma once
// One DXF group: a group code and its value, typed by the code's range.
#include <cstdint>
#include <string_view>

namespace dxf {

enum class ValueType : std::uint8_t {
  kString,   // text, names, handles (hexadecimal text)
  kReal,     // 64-bit floating point
  kInt16,
  kInt32,
  kInt64,
  kBool,     // one byte in binary files
  kBinary,   // binary chunk (hexadecimal text in ASCII files)
};

// Group codes outside this range are not DXF; a file holding one is rejected.
constexpr int kMinGroupCode = -5;
constexpr int kMaxGroupCode = 1071;

// The value type a group code carries (the public DXF group-code ranges).
ValueType valueTypeOf(int code);

// 32 bytes, so a record of many groups (a long polyline) stays small next to its file bytes.
struct Group {
  std::int32_t code = 0;
  ValueType type = ValueType::kString;
  // False when the value did not parse, was not finite, was out of range or too long: the
  // group is present but its value must not be used.
  bool valid = true;
  std::string_view text;   // string and binary values (bytes of the file, not decoded)
  union {
    double real = 0.0;       // kReal
    std::int64_t integer;    // kInt16, kInt32, kInt64, kBool
  };
};

}  // namespace dxf

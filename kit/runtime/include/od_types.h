#pragma once
// Fixed-width integer names and the kit's character type.
#include <cstddef>
#include <cstdint>

using OdInt8 = std::int8_t;
using OdUInt8 = std::uint8_t;
using OdInt16 = std::int16_t;
using OdUInt16 = std::uint16_t;
using OdInt32 = std::int32_t;
using OdUInt32 = std::uint32_t;
using OdInt64 = std::int64_t;
using OdUInt64 = std::uint64_t;

// Wide text of the kit is wchar_t: 32-bit UTF-32 on Linux, so "%ls" formats c_str() directly.
using OdChar = wchar_t;

namespace Oda {
enum FileAccessMode : OdUInt32 {
  kFileRead = 0x80000000u,
  kFileWrite = 0x40000000u,
};
enum FileShareMode : OdUInt32 {
  kShareDenyReadWrite = 0x10,
  kShareDenyWrite = 0x20,
  kShareDenyRead = 0x30,
  kShareDenyNo = 0x40,
};
enum FileCreationDisposition : OdUInt32 {
  kCreateNew = 1,
  kCreateAlways = 2,
  kOpenExisting = 3,
  kOpenAlways = 4,
  kTruncateExisting = 5,
};
}  // namespace Oda

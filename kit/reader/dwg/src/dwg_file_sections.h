#pragma once
// What a container stage hands to the section and object stages: the drawing's version and code
// page and its named sections as bytes, whatever the file's organisation (R13-R15 sections at
// file offsets; R2004 and later pages decompressed into logical sections).
//
// Each section buffer holds the section as the file keeps it once un-paged and decompressed:
//   header    AcDb:Header: start sentinel, RL size, (R2010+ with maintenance version > 3: RL
//             high size), the variables, RS CRC, end sentinel.
//   classes   AcDb:Classes: start sentinel, RL size, the class data, RS CRC, end sentinel.
//   objectMap AcDb:Handles: its chunks (big-endian RS size, MC pairs, big-endian CRC), the last
//             chunk of size 2.
//   templateSection  AcDb:Template (R13-R15 locator 4, optional): RS description length, the
//             description, RS MEASUREMENT. Empty when the file has none.
//   objects   where the object map's locations point: for R13-R15 the whole file (locations
//             are file offsets); for R2004 and later the AcDb:AcDbObjects section (locations are
//             offsets into it). `objectsAddressing` says which.
// The views point into the file's bytes or into `storage`, which the record owns; move the
// record, never copy it, while views point into its storage.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "dwg_section_bytes.h"
#include "dwg_version.h"

namespace dwg {

enum class ObjectsAddressing {
  kFileOffset,     // R13-R15
  kSectionOffset,  // R2004 and later
};

struct FileSections {
  Version version = Version::kUnknown;
  std::string versionText;             // the first six bytes, "AC1015"
  std::uint8_t maintenanceVersion = 0;  // byte 0x0B of the file header
  std::uint16_t codePage = 0;          // the file header's code page number (0x13 in R13-R15)
  std::size_t damagedPages = 0;        // pages left as zeros: their checks failed

  std::string_view header;
  std::string_view classes;
  std::string_view objectMap;
  std::string_view templateSection;
  std::string_view objects;
  ObjectsAddressing objectsAddressing = ObjectsAddressing::kFileOffset;

  // Buffers the views may point into (decompressed sections); a deque keeps them in place.
  std::deque<SectionBytes> storage;
  std::string_view keep(SectionBytes bytes) {
    storage.push_back(std::move(bytes));
    return std::string_view(reinterpret_cast<const char*>(storage.back().data()), storage.back().size());
  }
};

}  // namespace dwg

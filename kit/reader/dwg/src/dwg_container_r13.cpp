// R13-R15 files: a fixed file header with section locators (record number, seeker, size), its
// CRC and sentinel; the sections lie at the seekers, the objects at the object map's offsets.
#include <cstdint>
#include <cstring>

#include "dwg_containers.h"
#include "dwg_crc.h"

namespace dwg {

namespace {

constexpr std::size_t kLocatorCountOffset = 0x15;
constexpr std::size_t kLocatorSize = 9;
constexpr std::uint32_t kMaxLocators = 64;
constexpr std::uint8_t kFileHeaderSentinel[16] = {0x95, 0xA0, 0x4E, 0x28, 0x99, 0x82, 0x1A, 0xE5,
                                                  0x5E, 0x41, 0xE0, 0x5F, 0x9D, 0x3A, 0x4D, 0x00};

enum Record : std::uint8_t { kHeaderRecord = 0, kClassesRecord = 1, kObjectMapRecord = 2, kTemplateRecord = 4 };

std::uint32_t rawLong(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
         (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

std::uint16_t rawShort(const std::uint8_t* bytes) {
  return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

// The value the file header's CRC is XORed with, by number of locators.
bool crcMagic(std::uint32_t locators, std::uint16_t& magic) {
  switch (locators) {
    case 3: magic = 0xA598; return true;
    case 4: magic = 0x8101; return true;
    case 5: magic = 0x3CC4; return true;
    case 6: magic = 0x8461; return true;
    default: return false;
  }
}

// The section a locator points to, if it lies within the file.
bool slice(std::string_view file, std::uint32_t seeker, std::uint32_t size, std::string_view& out) {
  if (seeker > file.size() || size > file.size() - seeker || size == 0) return false;
  out = file.substr(seeker, size);
  return true;
}

}  // namespace

bool readR13Container(std::string_view file, FileSections& sections) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.data());
  if (file.size() < kLocatorCountOffset + 4) return false;
  const std::uint32_t locators = rawLong(bytes + kLocatorCountOffset);
  if (locators < 3 || locators > kMaxLocators) return false;
  const std::size_t locatorsEnd = kLocatorCountOffset + 4 + locators * kLocatorSize;
  if (file.size() < locatorsEnd + 2 + sizeof kFileHeaderSentinel) return false;
  if (std::memcmp(bytes + locatorsEnd + 2, kFileHeaderSentinel, sizeof kFileHeaderSentinel) != 0) return false;
  std::uint16_t magic = 0;
  if (crcMagic(locators, magic) && (crc8(0, bytes, locatorsEnd) ^ magic) != rawShort(bytes + locatorsEnd)) {
    return false;
  }

  sections.version = versionOf(file);
  sections.versionText = std::string(file.substr(0, 6));
  sections.maintenanceVersion = bytes[0x0B];
  sections.codePage = rawShort(bytes + 0x13);
  bool found[3] = {false, false, false};
  for (std::uint32_t i = 0; i < locators; ++i) {
    const std::uint8_t* locator = bytes + kLocatorCountOffset + 4 + i * kLocatorSize;
    std::string_view* target = nullptr;
    switch (locator[0]) {
      case kHeaderRecord: target = &sections.header; break;
      case kClassesRecord: target = &sections.classes; break;
      case kObjectMapRecord: target = &sections.objectMap; break;
      case kTemplateRecord:
        // Optional: a template locator that points nowhere useful is ignored.
        slice(file, rawLong(locator + 1), rawLong(locator + 5), sections.templateSection);
        continue;
      default: continue;
    }
    if (!slice(file, rawLong(locator + 1), rawLong(locator + 5), *target)) return false;
    found[locator[0]] = true;
  }
  sections.objects = file;
  sections.objectsAddressing = ObjectsAddressing::kFileOffset;
  return found[kHeaderRecord] && found[kClassesRecord] && found[kObjectMapRecord];
}

}  // namespace dwg

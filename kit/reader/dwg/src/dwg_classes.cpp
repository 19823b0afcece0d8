#include "dwg_classes.h"

#include "dwg_section_frame.h"

namespace dwg {

namespace {

constexpr std::uint8_t kClassesSentinel[16] = {0x8D, 0xA1, 0xC4, 0xB8, 0xC4, 0xA9, 0xF8, 0xC5,
                                               0xC0, 0xDC, 0xF4, 0x5F, 0xE7, 0xCF, 0xB6, 0x8A};
constexpr std::uint16_t kFirstClassNumber = 500;
constexpr std::uint16_t kLastClassNumber = 0x7FFF;
constexpr std::uint16_t kEntityClass = 0x1F2;

}  // namespace

std::string_view ClassMap::dxfName(std::uint16_t classNumber) const {
  if (classNumber < kFirstClassNumber || static_cast<std::size_t>(classNumber - kFirstClassNumber) >= m_entries.size()) return {};
  return m_entries[classNumber - kFirstClassNumber].dxfName;
}

bool ClassMap::isEntity(std::uint16_t classNumber) const {
  if (classNumber < kFirstClassNumber || static_cast<std::size_t>(classNumber - kFirstClassNumber) >= m_entries.size()) return false;
  return m_entries[classNumber - kFirstClassNumber].entity;
}

void ClassMap::add(std::uint16_t classNumber, std::string dxfName, bool entity) {
  const std::size_t index = classNumber - kFirstClassNumber;
  if (index >= m_entries.size()) m_entries.resize(index + 1);
  m_entries[index] = Entry{std::move(dxfName), entity};
}

bool readClasses(std::string_view section, Version version, std::uint8_t maintenanceVersion, ClassMap& classes) {
  BitStream data;
  if (!openFramedSection(section, kClassesSentinel, version, maintenanceVersion, data)) return false;
  if (version >= Version::kR2004) {  // version-dependent: the class count and three fixed values
    data.readBitShort();
    data.readRawChar();
    data.readRawChar();
    data.readBit();
  }
  std::string text, dxfName;
  // Each class takes well over 32 bits, so the loop ends with the data.
  while (data.remainingBits() > 32 && !data.overrun()) {
    const std::uint16_t number = static_cast<std::uint16_t>(data.readBitShort());
    data.readBitShort();  // proxy flags
    data.readText(text);  // application name
    data.readText(text);  // C++ class name
    data.readText(dxfName);
    data.readBit();  // was a zombie
    const std::uint16_t itemClass = static_cast<std::uint16_t>(data.readBitShort());
    if (version >= Version::kR2004) {
      data.readBitLong();
      data.readBitShort();
      data.readBitShort();
      data.readBitLong();
      data.readBitLong();
    }
    if (data.overrun()) break;
    if (number < kFirstClassNumber || number > kLastClassNumber) return false;
    classes.add(number, dxfName, itemClass == kEntityClass);
  }
  return !data.overrun();
}

}  // namespace dwg

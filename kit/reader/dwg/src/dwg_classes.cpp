#include "dwg_classes.h"

#include "dwg_section_frame.h"
#include "dwg_string_stream.h"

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

namespace {

// The class list: numbers and flags from `data`, names from `texts` (the string stream from
// R2007, `data` itself before).
bool readClassList(BitStream& data, BitStream& texts, Version version, ClassMap& classes) {
  if (version >= Version::kR2004) {  // the largest class number and three fixed values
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
    texts.readText(text);  // application name
    texts.readText(text);  // C++ class name
    texts.readText(dxfName);
    data.readBit();  // was a zombie
    const std::uint16_t itemClass = static_cast<std::uint16_t>(data.readBitShort());
    if (version >= Version::kR2004) {
      // Objects of the class, the version and maintenance version that made it, two unknowns.
      for (int i = 0; i < 5; ++i) data.readBitLong();
    }
    if (data.overrun() || texts.overrun()) break;
    if (number < kFirstClassNumber || number > kLastClassNumber) return false;
    classes.add(number, dxfName, itemClass == kEntityClass);
  }
  return !data.overrun() && !texts.overrun();
}

}  // namespace

bool readClasses(std::string_view section, Version version, std::uint8_t maintenanceVersion, ClassMap& classes) {
  BitStream data;
  if (!openFramedSection(section, kClassesSentinel, version, maintenanceVersion, data)) return false;
  if (version < Version::kR2007) return readClassList(data, data, version, classes);
  // R2007+: the data part's size in bits, then the classes with their names at the end.
  const auto endBit = static_cast<std::uint32_t>(data.readRawLong());
  SplitStreams streams;
  if (data.overrun() || !splitStringStream(data, endBit, streams)) return false;
  return readClassList(streams.data, streams.strings, version, classes);
}

}  // namespace dwg

#include "dwg_object_location.h"

#include <cstdint>

#include "dwg_classes.h"
#include "dwg_containers.h"
#include "dwg_crc.h"
#include "dwg_object_context.h"

namespace dwg_test {

bool findObject(const std::string& file, std::string_view name, ObjectSpot& spot) {
  dwg::FileSections sections;
  if (!dwg::readR13Container(file, sections)) return false;
  dwg::ClassMap classes;
  if (!dwg::readClasses(sections.classes, sections.version, sections.maintenanceVersion, classes)) return false;
  dwg::ObjectContext context(sections.objects, sections.version, classes);
  if (!context.map.read(sections.objectMap, sections.objects.size())) return false;
  for (const dwg::ObjectLocation& location : context.map.locations()) {
    dwg::ObjectFrame frame;
    if (!context.reader.open(location.offset, frame) || dwg::entityName(frame.type, classes) != name) continue;
    const auto* start = reinterpret_cast<const std::uint8_t*>(sections.objects.data()) + location.offset;
    const auto* fileStart = reinterpret_cast<const std::uint8_t*>(file.data());
    if (start < fileStart || start >= fileStart + file.size()) return false;  // not a view of the file
    spot.objectOffset = static_cast<std::size_t>(start - fileStart);
    spot.dataBit = static_cast<std::size_t>(frame.data.data() - start) * 8 + frame.data.position();
    spot.handleBit = static_cast<std::size_t>(frame.handles.data() - start) * 8 + frame.handles.position();
    return true;
  }
  return false;
}

void sealObject(std::string& file, std::size_t objectOffset) {
  auto* bytes = reinterpret_cast<std::uint8_t*>(&file[0]);
  dwg::BitStream prefix(bytes + objectOffset, file.size() - objectOffset, dwg::Version::kR2000);
  const std::size_t size = prefix.readModularShort();
  const std::size_t length = prefix.position() / 8 + size;
  const std::uint16_t crc = dwg::crc8(0xC0C1, bytes + objectOffset, length);
  bytes[objectOffset + length] = static_cast<std::uint8_t>(crc & 0xFF);
  bytes[objectOffset + length + 1] = static_cast<std::uint8_t>(crc >> 8);
}

}  // namespace dwg_test

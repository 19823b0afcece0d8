/*
 * Finds the first object of a named type in a drawing and, for R13-R2000 files, turns its place
 * into file offsets so that tests can edit its fields and rewrite its CRC. FileObjects::open reads
 * the container, classes and object map, and keeps the sections, classes and object context that
 * openObject and findObject use afterwards. findObject opens a FileObjects, then measures bit
 * positions from the object's first byte. sealObject runs after the edits and relies on the
 * object's size prefix still being intact.
 */
#include "dwg_object_location.h"

#include <cstdint>

#include "dwg_containers.h"
#include "dwg_crc.h"

namespace dwg_test {

bool FileObjects::open(const std::string& file, std::string_view name) {
  const dwg::ContainerReader container = dwg::containerReaderFor(dwg::versionOf(file));
  if (!container || !container(file, m_sections)) return false;
  if (!dwg::readClasses(m_sections.classes, m_sections.version, m_sections.maintenanceVersion, m_classes)) {
    return false;
  }
  m_context = std::make_unique<dwg::ObjectContext>(m_sections.objects, m_sections.version, m_classes);
  if (!m_context->map.read(m_sections.objectMap, m_sections.objects.size())) return false;
  // Locations are tried in map order; one whose frame does not open is passed over, and the first
  // whose type name matches wins.
  for (const dwg::ObjectLocation& location : m_context->map.locations()) {
    dwg::ObjectFrame frame;
    if (m_context->reader.open(location.offset, frame) && dwg::entityName(frame.type, m_classes) == name) {
      m_offset = location.offset;
      return true;
    }
  }
  return false;
}

bool findObject(const std::string& file, std::string_view name, ObjectSpot& spot) {
  FileObjects objects;
  dwg::ObjectFrame frame;
  if (!objects.open(file, name) || !objects.openObject(frame)) return false;
  // When the objects section was assembled into its own buffer, this pointer falls outside `file`
  // and the range check returns false.
  const auto* start = reinterpret_cast<const std::uint8_t*>(objects.sections().objects.data()) + objects.offset();
  const auto* fileStart = reinterpret_cast<const std::uint8_t*>(file.data());
  if (start < fileStart || start >= fileStart + file.size()) return false;  // not a view of the file
  spot.objectOffset = static_cast<std::size_t>(start - fileStart);
  // Byte distance of the stream times 8 plus its bit position; e.g. data 3 bytes in at bit 5 gives
  // 29.
  spot.dataBit = static_cast<std::size_t>(frame.data.data() - start) * 8 + frame.data.position();
  spot.handleBit = static_cast<std::size_t>(frame.handles.data() - start) * 8 + frame.handles.position();
  return true;
}

void sealObject(std::string& file, std::size_t objectOffset) {
  auto* bytes = reinterpret_cast<std::uint8_t*>(&file[0]);
  dwg::BitStream prefix(bytes + objectOffset, file.size() - objectOffset, dwg::Version::kR2000);
  const std::size_t size = prefix.readModularShort();
  // The CRC covers the size prefix plus `size` bytes; e.g. a 2-byte prefix holding 40 gives 42
  // bytes, and the CRC lands at bytes 42 and 43, low byte first.
  const std::size_t length = prefix.position() / 8 + size;
  const std::uint16_t crc = dwg::crc8(0xC0C1, bytes + objectOffset, length);
  bytes[objectOffset + length] = static_cast<std::uint8_t>(crc & 0xFF);
  bytes[objectOffset + length + 1] = static_cast<std::uint8_t>(crc >> 8);
}

}  // namespace dwg_test

#pragma once
// One object of the objects section: its size, CRC and type, the common object or entity data,
// and the two streams its type's reader goes on with (data after the common data; handles after
// the common handles). Version-dependent framing lives here only.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "dwg_bit_stream.h"
#include "dwg_classes.h"
#include "dwg_version.h"

namespace dwg {

struct EntityCommon {
  std::uint8_t entityMode = 0;  // 0: owner handle stored; 1: paper space; 2: model space
  Color color;
  double linetypeScale = 1.0;
  std::uint8_t linetypeFlags = 0;  // 0 by layer, 1 by block, 2 continuous, 3 handle stored
  std::int16_t invisible = 0;
  std::uint8_t lineweight = 29;  // as stored (29 by layer, 30 by block, 31 default)
  std::uint64_t layer = 0;
  std::uint64_t linetype = 0;
  std::uint64_t previous = 0, next = 0;  // R13-R2000 links (0 when absent)
  bool hasGraphics = false;
  std::size_t graphicsPosition = 0;  // bit position of the proxy graphics in the data stream
  std::size_t graphicsBytes = 0;     // their size (0 without graphics)
};

struct ObjectFrame {
  std::uint16_t type = 0;
  std::uint64_t handle = 0;
  std::uint64_t owner = 0;
  bool entity = false;
  EntityCommon common;  // entities only
  BitStream data;       // after the common data
  BitStream handles;    // after the common handles
  std::vector<std::uint64_t> reactors;
  std::size_t extendedDataPosition = 0;  // bit position of the extended data in `data`
};

// The proxy graphics stored with an entity (empty when it has none).
std::string proxyGraphics(const ObjectFrame& frame);

// Where an object lies: `objects` is FileSections::objects, `offset` the object map's.
class ObjectReader {
 public:
  ObjectReader(std::string_view objects, Version version, const ClassMap& classes)
      : m_objects(objects), m_version(version), m_classes(classes) {}

  // Reads the frame and the common data. False for a frame that does not hold together (size
  // past the end, CRC, overrun in the common data).
  bool open(std::uint64_t offset, ObjectFrame& frame) const;
  // The type only, the CRC not checked (for sorting objects out before reading them: objects
  // never read cost no CRC).
  bool peekType(std::uint64_t offset, std::uint16_t& type) const;

 private:
  bool readCommonEntity(ObjectFrame& frame, std::size_t handleStart) const;
  bool readCommonObject(ObjectFrame& frame, std::size_t handleStart) const;
  void skipExtendedData(BitStream& data) const;

  bool frame(std::uint64_t offset, BitStream& data, std::size_t& sizeBits, std::uint64_t& handleBits,
             bool checkCrc) const;
  bool splitData(BitStream& data, std::size_t handleStart) const;
  bool crcMatches(std::uint64_t offset, std::size_t length) const;

  std::string_view m_objects;
  Version m_version;
  const ClassMap& m_classes;
  // Offsets whose CRC matched: an object is opened more than once (indexed, then read), its
  // CRC is computed once.
  mutable std::unordered_set<std::uint64_t> m_crcChecked;
};

}  // namespace dwg

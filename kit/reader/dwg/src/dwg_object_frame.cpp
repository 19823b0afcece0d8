/*
 * Opens one object of the objects section in steps. frame checks the size prefix, the bounds and
 * optionally the CRC, then hands back a stream over the object's bytes. open reads the type, the
 * handle start and the handle, and skips the extended data. The entity or object reader then
 * consumes the common data, copies the stream as the handle stream at handleStart, and cuts the
 * data stream there. Fields must be read in stored order, since each bit position depends on every
 * earlier one.
 */
#include "dwg_object_frame.h"

#include "dwg_crc.h"
#include "dwg_object_types.h"
#include "dwg_string_stream.h"

namespace dwg {

namespace {

// Caps the reactor count so a damaged count cannot grow the reactor list past 65536 entries, even
// when the handle stream is long enough.
constexpr std::size_t kMaxReactors = 1 << 16;

}  // namespace

// The object's size (MS), its CRC, and a stream over its data. From R2010 the handle stream's
// size in bits (MC) follows MS: MS does not count it, the CRC covers it.
bool ObjectReader::frame(std::uint64_t offset, BitStream& data, std::size_t& sizeBits, std::uint64_t& handleBits,
                         bool checkCrc) const {
  if (offset >= m_objects.size()) return false;
  const auto* base = reinterpret_cast<const std::uint8_t*>(m_objects.data());
  BitStream prefix(base + offset, m_objects.size() - offset, m_version);
  const std::uint64_t size = prefix.readModularShort();
  handleBits = m_version >= Version::kR2010 ? prefix.readModularChar() : 0;
  if (prefix.overrun()) return false;
  const std::size_t start = prefix.position() / 8;
  const std::size_t available = m_objects.size() - offset;
  // There must be room for the prefix, the data and two CRC bytes. With 100 bytes available and a
  // 2-byte prefix, size 96 passes (100 - 96 = 4) and size 97 fails (3 < 4).
  if (size == 0 || size > available || available - size < start + 2) return false;
  // The CRC runs over the prefix and the data together, which is start + size bytes from offset.
  if (checkCrc && !crcMatches(offset, start + size)) return false;
  data = BitStream(base + offset + start, size, m_version);
  sizeBits = size * 8;
  return handleBits <= sizeBits;
}

// `length` bytes from `offset`, then their stored CRC (the caller checked that both are there).
bool ObjectReader::crcMatches(std::uint64_t offset, std::size_t length) const {
  // Only matches are cached, so a mismatching object is checked again each time it is opened.
  if (m_crcChecked.count(offset) != 0) return true;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(m_objects.data()) + offset;
  const std::uint16_t stored = static_cast<std::uint16_t>(bytes[length] | (bytes[length + 1] << 8));
  if (crc8(0xC0C1, bytes, length) != stored) return false;
  m_crcChecked.insert(offset);
  return true;
}

bool ObjectReader::peekType(std::uint64_t offset, std::uint16_t& type) const {
  BitStream data;
  std::size_t sizeBits = 0;
  std::uint64_t handleBits = 0;
  if (!frame(offset, data, sizeBits, handleBits, false)) return false;
  type = data.readObjectType();
  return !data.overrun();
}

void ObjectReader::skipExtendedData(BitStream& data) const {
  for (;;) {
    // Each block is a size in bytes, an application handle and that many bytes; a zero size ends
    // the list.
    const std::uint16_t size = static_cast<std::uint16_t>(data.readBitShort());
    if (size == 0 || data.overrun()) return;
    data.readHandle();  // the application
    if (!data.canHold(size, 8)) return;
    data.seek(data.position() + static_cast<std::size_t>(size) * 8);
  }
}

// The data ends where the handles start; from R2007 its texts are split off its end.
bool ObjectReader::splitData(BitStream& data, std::size_t handleStart) const {
  if (m_version < Version::kR2007) {
    data.setEnd(handleStart);
    return true;
  }
  return attachStringStream(data, handleStart);
}

bool ObjectReader::open(std::uint64_t offset, ObjectFrame& frame) const {
  std::size_t sizeBits = 0;
  std::uint64_t handleBits = 0;
  if (!this->frame(offset, frame.data, sizeBits, handleBits, true)) return false;
  BitStream& data = frame.data;
  frame.type = data.readObjectType();
  // Where the handles start: R2000-R2007 store it; R2010+ put the handles last, of known size.
  std::size_t handleStart = 0;
  // Before R2000 handleStart stays 0 here, and the common readers read it later (after the proxy
  // graphics for entities).
  if (m_version >= Version::kR2010) {
    // Example: a 40-byte object has 320 bits, so with 72 handle bits the handles start at bit 248.
    handleStart = sizeBits - static_cast<std::size_t>(handleBits);
  } else if (m_version >= Version::kR2000) {
    handleStart = static_cast<std::uint32_t>(data.readRawLong());
  }
  frame.handle = data.readHandle().value;
  // The position is kept before skipping so a type's writer can go back to the extended data.
  frame.extendedDataPosition = data.position();
  skipExtendedData(data);
  frame.entity = isEntityType(frame.type, m_classes);
  frame.reactors.clear();
  if (data.overrun()) return false;
  return frame.entity ? readCommonEntity(frame, handleStart) : readCommonObject(frame, handleStart);
}

bool ObjectReader::readCommonEntity(ObjectFrame& frame, std::size_t handleStart) const {
  BitStream& data = frame.data;
  EntityCommon& common = frame.common;
  // The reset makes fields this version does not store (links, linetype, lineweight) keep the
  // struct's defaults rather than a previous object's values.
  common = EntityCommon();
  common.hasGraphics = data.readBit();
  if (common.hasGraphics) {
    // version-dependent: R2010+ gives the size as BLL.
    const std::uint64_t size = m_version >= Version::kR2010 ? data.readBitLongLong()
                                                            : static_cast<std::uint32_t>(data.readRawLong());
    // The graphics are skipped by their byte count, and a count larger than what remains fails
    // rather than seeking past the end.
    if (!data.canHold(size, 8)) return false;
    common.graphicsPosition = data.position();
    common.graphicsBytes = static_cast<std::size_t>(size);
    data.seek(data.position() + static_cast<std::size_t>(size) * 8);
  }
  // Before R2000 the handle start follows the graphics instead of the type.
  if (m_version < Version::kR2000) handleStart = static_cast<std::uint32_t>(data.readRawLong());
  common.entityMode = data.readBitPair();
  const std::uint32_t reactors = static_cast<std::uint32_t>(data.readBitLong());
  bool hasXDictionary = true;
  // From R2004 a set bit means the object has no extension dictionary, so no handle for it is
  // read.
  if (m_version >= Version::kR2004) hasXDictionary = !data.readBit();
  if (m_version >= Version::kR2013) data.readBit();
  bool linetypeByLayer = false;
  if (m_version < Version::kR2000) linetypeByLayer = data.readBit();
  // R2004+ entities have no links to their neighbours, nor the bit that flags them.
  const bool noLinks = m_version >= Version::kR2004 || data.readBit();
  common.color = data.readEntityColor();
  common.linetypeScale = data.readBitDouble();
  std::uint8_t plotStyleFlags = 0, materialFlags = 0;
  bool fullStyle = false, faceStyle = false, edgeStyle = false;
  if (m_version >= Version::kR2000) {
    common.linetypeFlags = data.readBitPair();
    plotStyleFlags = data.readBitPair();
  } else {
    // Before R2000 only two cases exist: the linetype bit set means by layer (0), otherwise a
    // handle is stored (3).
    common.linetypeFlags = linetypeByLayer ? 0 : 3;
  }
  if (m_version >= Version::kR2007) {
    materialFlags = data.readBitPair();
    data.readRawChar();  // shadow flags
  }
  if (m_version >= Version::kR2010) {
    fullStyle = data.readBit();
    faceStyle = data.readBit();
    edgeStyle = data.readBit();
  }
  common.invisible = data.readBitShort();
  if (m_version >= Version::kR2000) common.lineweight = data.readRawChar();
  // The handle stream must start inside the data and after the common fields just read; otherwise
  // the frame is damaged.
  if (data.overrun() || handleStart > data.end() || handleStart < data.position()) return false;

  // The handle stream: the same bytes from handleStart; the data ends there.
  frame.handles = data;
  // The handle stream is a copy positioned at handleStart, taken before the data stream is cut so
  // the cut does not shorten it.
  frame.handles.seek(handleStart);
  if (!splitData(data, handleStart)) return false;
  BitStream& handles = frame.handles;
  // Only entity mode 0 stores an owner, so paper-space and model-space entities read none.
  if (common.entityMode == 0) frame.owner = handles.readHandle().absolute(frame.handle);
  // Every handle takes at least a byte, so the count must fit in the remaining handle bits before
  // any is read.
  if (!handles.canHold(reactors, 8) || reactors > kMaxReactors) return false;
  for (std::uint32_t i = 0; i < reactors; ++i) frame.reactors.push_back(handles.readHandle().absolute(frame.handle));
  if (hasXDictionary) handles.readHandle();
  if (m_version < Version::kR2000) {
    common.layer = handles.readHandle().absolute(frame.handle);
    if (!linetypeByLayer) common.linetype = handles.readHandle().absolute(frame.handle);
  }
  // The previous and next links exist only before R2004, and only when the no-links bit is clear.
  if (m_version < Version::kR2004 && !noLinks) {
    common.previous = handles.readHandle().absolute(frame.handle);
    common.next = handles.readHandle().absolute(frame.handle);
  }
  // Handles that are not kept still have to be read so the following ones line up.
  if (m_version >= Version::kR2004 && common.color.hasColorHandle) handles.readHandle();
  if (m_version >= Version::kR2000) {
    common.layer = handles.readHandle().absolute(frame.handle);
    if (common.linetypeFlags == 3) common.linetype = handles.readHandle().absolute(frame.handle);
  }
  if (m_version >= Version::kR2007 && materialFlags == 3) handles.readHandle();
  if (m_version >= Version::kR2000 && plotStyleFlags == 3) handles.readHandle();
  if (m_version >= Version::kR2010) {
    if (fullStyle) handles.readHandle();
    if (faceStyle) handles.readHandle();
    if (edgeStyle) handles.readHandle();
  }
  return !handles.overrun();
}

bool ObjectReader::readCommonObject(ObjectFrame& frame, std::size_t handleStart) const {
  BitStream& data = frame.data;
  if (m_version < Version::kR2000) handleStart = static_cast<std::uint32_t>(data.readRawLong());
  const std::uint32_t reactors = static_cast<std::uint32_t>(data.readBitLong());
  bool hasXDictionary = true;
  if (m_version >= Version::kR2004) hasXDictionary = !data.readBit();
  if (m_version >= Version::kR2013) data.readBit();
  if (data.overrun() || handleStart > data.end() || handleStart < data.position()) return false;
  frame.handles = data;
  frame.handles.seek(handleStart);
  if (!splitData(data, handleStart)) return false;
  BitStream& handles = frame.handles;
  frame.owner = handles.readHandle().absolute(frame.handle);
  if (!handles.canHold(reactors, 8) || reactors > kMaxReactors) return false;
  for (std::uint32_t i = 0; i < reactors; ++i) frame.reactors.push_back(handles.readHandle().absolute(frame.handle));
  if (hasXDictionary) handles.readHandle();
  return !handles.overrun();
}

std::string proxyGraphics(const ObjectFrame& frame) {
  // Reads from a copy of the data stream, so the frame's position is unchanged. Without graphics
  // the size is 0 and the result is empty.
  std::string bytes(frame.common.graphicsBytes, '\0');
  BitStream data = frame.data;
  data.seek(frame.common.graphicsPosition);
  data.readBytes(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size());
  if (data.overrun()) bytes.clear();
  return bytes;
}

}  // namespace dwg

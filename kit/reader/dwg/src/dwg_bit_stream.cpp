/*
 * Decodes DWG's bit-packed field encodings from a byte buffer addressed by bit position, up to an
 * end bit that setEnd can lower. Primitive readers (raw, bit-coded, modular, handle) build on
 * readBits and readBytes, and compound readers (points, colours, texts, object types) combine
 * them, choosing layouts by the stream's version. Reads past the end set the overrun flag instead
 * of failing. Raw readers then return their zero-initialised buffers.
 */
#include "dwg_bit_stream.h"

#include <cstring>

#include "od_string.h"

namespace dwg {

// Codes 6 and 8 step one from the reference handle, and 0xA and 0xC add or subtract the stored
// offset. Every other code is absolute: with code 0xA, value 3 and reference 0x20 the result is
// 0x23.
std::uint64_t HandleReference::absolute(std::uint64_t reference) const {
  switch (code) {
    case 0x6: return reference + 1;
    case 0x8: return reference - 1;
    case 0xA: return reference + value;
    case 0xC: return reference - value;
    default: return value;
  }
}

BitStream::BitStream(const std::uint8_t* data, std::size_t size, Version version)
    : m_data(data), m_size(size), m_end(size * 8), m_version(version) {}

// Clamping to the end leaves no bits to read after a bad seek.
void BitStream::seek(std::size_t bitPosition) {
  if (bitPosition > m_end) {
    m_overrun = true;
    m_position = m_end;
    return;
  }
  m_position = bitPosition;
}

void BitStream::alignToByte() {
  // Rounds up to the next multiple of eight: bit 13 becomes 16, while bit 16 stays.
  const std::size_t aligned = (m_position + 7) & ~static_cast<std::size_t>(7);
  seek(aligned);
}

void BitStream::setEnd(std::size_t bitEnd) {
  // The end never extends past the buffer, and the position is pulled back so it never lies beyond
  // the end.
  m_end = bitEnd < m_size * 8 ? bitEnd : m_size * 8;
  if (m_position > m_end) m_position = m_end;
}

// Dividing the remaining bits, rather than multiplying count, keeps a huge count from overflowing.
// With 100 bits left and 8 bits per item, 12 items fit and 13 fail. A minimum of zero counts as
// one to avoid dividing by zero.
bool BitStream::canHold(std::uint64_t count, std::size_t minimumBits) {
  if (minimumBits == 0) minimumBits = 1;
  if (count <= remainingBits() / minimumBits) return true;
  m_overrun = true;
  return false;
}

bool BitStream::readBit() { return readBits(1) != 0; }

std::uint8_t BitStream::readBitPair() { return static_cast<std::uint8_t>(readBits(2)); }

// Reads up to three bits and stops at the first 0: 0 gives 0, 10 gives 2, 110 gives 6, 111 gives
// 7.
std::uint8_t BitStream::readBitTriplet() {
  unsigned value = 0;
  for (int i = 0; i < 3; ++i) {
    const unsigned bit = readBits(1);
    value = (value << 1) | bit;
    if (bit == 0) break;
  }
  return static_cast<std::uint8_t>(value);
}

std::uint8_t BitStream::readRawChar() { return static_cast<std::uint8_t>(readBits(8)); }

void BitStream::readBytes(std::uint8_t* out, std::size_t count) {
  // If the claim fails, out is left untouched.
  if (!take(count * 8)) return;
  // On a byte boundary the bytes are copied directly. A null out skips them but still advances.
  if ((m_position & 7) == 0) {
    if (out) std::memcpy(out, m_data + (m_position >> 3), count);
    m_position += count * 8;
    return;
  }
  // Each byte straddles two stored bytes; the claim above covers the second of the last one.
  const std::uint8_t* in = m_data + (m_position >> 3);
  const unsigned shift = static_cast<unsigned>(m_position & 7);
  if (out) {
    for (std::size_t i = 0; i < count; ++i) {
      // With shift 3, each byte is the low five bits of in[i] moved up, joined with the top three
      // bits of in[i + 1].
      out[i] = static_cast<std::uint8_t>((in[i] << shift) | (in[i + 1] >> (8 - shift)));
    }
  }
  m_position += count * 8;
}

std::int16_t BitStream::readRawShort() {
  std::uint8_t bytes[2] = {};
  readBytes(bytes, 2);
  return static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8));
}

std::int32_t BitStream::readRawLong() {
  std::uint8_t bytes[4] = {};
  readBytes(bytes, 4);
  const std::uint32_t value = static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
                              (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
  return static_cast<std::int32_t>(value);
}

double BitStream::readRawDouble() {
  std::uint8_t bytes[8] = {};
  readBytes(bytes, 8);
  double value;
  std::memcpy(&value, bytes, sizeof value);  // little-endian hosts only (x86)
  return value;
}

// Pair 0 is a full raw short, 1 an unsigned byte, 2 zero and 3 the constant 256, with no data read
// for the last two.
std::int16_t BitStream::readBitShort() {
  switch (readBitPair()) {
    case 0: return readRawShort();
    case 1: return readRawChar();
    case 2: return 0;
    default: return 256;
  }
}

std::int32_t BitStream::readBitLong() {
  switch (readBitPair()) {
    case 0: return readRawLong();
    case 1: return readRawChar();
    default: return 0;  // 3 is unused
  }
}

std::uint64_t BitStream::readBitLongLong() {
  // The byte count is three plain bits (0-7), not a bit triplet: R2013+ header variables
  // only decode this way.
  const unsigned length = readBits(3);
  std::uint64_t value = 0;
  for (unsigned i = 0; i < length; ++i) value |= static_cast<std::uint64_t>(readRawChar()) << (8 * i);
  return value;
}

double BitStream::readBitDouble() {
  switch (readBitPair()) {
    case 0: return readRawDouble();
    case 1: return 1.0;
    default: return 0.0;  // 3 is unused
  }
}

// Seven value bits per byte, lowest group first, with the high bit meaning more follows: 0x81 0x01
// gives 1 + (1 << 7) = 129. Shifts 0 to 63 allow ten bytes.
std::uint64_t BitStream::readModularChar() {
  std::uint64_t value = 0;
  for (unsigned shift = 0; shift < 64; shift += 7) {
    const std::uint8_t byte = readRawChar();
    value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
    if (!(byte & 0x80) || m_overrun) return value;
  }
  m_overrun = true;  // more than ten bytes: not a number of this stream
  return 0;
}

// The last byte carries six value bits and the sign in 0x40, so a single byte 0x45 gives -5.
std::int64_t BitStream::readSignedModularChar() {
  std::uint64_t value = 0;
  for (unsigned shift = 0; shift < 64; shift += 7) {
    const std::uint8_t byte = readRawChar();
    if (!(byte & 0x80) || m_overrun) {
      value |= static_cast<std::uint64_t>(byte & 0x3F) << shift;
      const std::int64_t magnitude = static_cast<std::int64_t>(value);
      return (byte & 0x40) ? -magnitude : magnitude;
    }
    value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
  }
  m_overrun = true;
  return 0;
}

// The same scheme as readModularChar, with 15 value bits per little-endian 16-bit unit.
std::uint64_t BitStream::readModularShort() {
  std::uint64_t value = 0;
  for (unsigned shift = 0; shift < 64; shift += 15) {
    const std::uint16_t unit = static_cast<std::uint16_t>(readRawShort());
    value |= static_cast<std::uint64_t>(unit & 0x7FFF) << shift;
    if (!(unit & 0x8000) || m_overrun) return value;
  }
  m_overrun = true;
  return 0;
}

// The high nibble is the code and the low nibble the byte count, with bytes most significant
// first: 0x51 0x2A gives code 5, value 0x2A.
HandleReference BitStream::readHandle() {
  HandleReference handle;
  const std::uint8_t first = readRawChar();
  handle.code = first >> 4;
  const unsigned counter = first & 0x0F;
  if (counter > 8) {
    m_overrun = true;  // a handle has at most eight bytes
    return handle;
  }
  for (unsigned i = 0; i < counter; ++i) handle.value = (handle.value << 8) | readRawChar();
  return handle;
}

// The default's bytes are overwritten in memory order, so this relies on little-endian doubles
// like readRawDouble. Pair 1 replaces the first four bytes, and pair 2 replaces bytes 4 and 5 and
// then 0 to 3.
double BitStream::readDefaultDouble(double defaultValue) {
  std::uint8_t bytes[8];
  std::memcpy(bytes, &defaultValue, sizeof bytes);
  switch (readBitPair()) {
    case 0: return defaultValue;
    case 1: readBytes(bytes, 4); break;
    case 2:
      readBytes(bytes + 4, 2);
      readBytes(bytes, 4);
      break;
    default: return readRawDouble();
  }
  double value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

Point3 BitStream::readExtrusion() {
  // From R2000, one flag bit ahead of any coordinates selects the default extrusion 0, 0, 1.
  if (m_version >= Version::kR2000 && readBit()) return Point3{0.0, 0.0, 1.0};
  return readBitPoint3();
}

// From R2000 a set flag bit means zero thickness with no double stored.
double BitStream::readThickness() {
  if (m_version >= Version::kR2000 && readBit()) return 0.0;
  return readBitDouble();
}

Color BitStream::readColor() {
  Color color;
  color.index = readBitShort();
  if (m_version < Version::kR2004) return color;
  // From R2004 a method-and-colour long and name flags follow the index.
  const std::uint32_t rgb = static_cast<std::uint32_t>(readBitLong());
  color.nameFlags = readRawChar();
  // The colour's name and its book's name, not kept.
  std::string name;
  // Both names are read into one discarded string only to move past them.
  if (color.nameFlags & 1) readText(name);
  if (color.nameFlags & 2) readText(name);
  // The top byte is the method: 0xC0 by layer, 0xC1 by block (the index then says 0 or
  // anything), 0xC2 a true colour, 0xC3 an index kept in the low byte.
  switch (rgb >> 24) {
    case 0xC0: color.index = 256; break;
    case 0xC1: color.index = 0; break;
    case 0xC2:
      color.hasRgb = true;
      color.rgb = rgb & 0xFFFFFF;
      break;
    case 0xC3: color.index = static_cast<std::int16_t>(rgb & 0xFF); break;
    default: break;
  }
  return color;
}

Color BitStream::readEntityColor() {
  Color color;
  // Below R2004 the whole number is the index. From R2004 the low nine bits are the index, and
  // 0x4000, 0x8000 and 0x2000 flag a colour handle, a true-colour long and a transparency long.
  const std::uint16_t number = static_cast<std::uint16_t>(readBitShort());
  if (m_version < Version::kR2004) {
    color.index = static_cast<std::int16_t>(number);
    return color;
  }
  color.index = static_cast<std::int16_t>(number & 0x1FF);
  // A colour of a colour book is kept in the colour object the handle refers to: no true
  // colour follows here, though the true-colour flag is set with it.
  if (number & 0x4000) {
    color.hasColorHandle = true;
  } else if (number & 0x8000) {
    const std::uint32_t rgb = static_cast<std::uint32_t>(readBitLong());
    color.hasRgb = true;
    color.rgb = rgb & 0xFFFFFF;
    if ((rgb >> 24) == 0xC3) {
      color.hasRgb = false;
      color.index = static_cast<std::int16_t>(rgb & 0xFF);
    }
  }
  if (number & 0x2000) color.transparency = static_cast<std::uint32_t>(readBitLong());
  return color;
}

// From R2010, pair 0 gives one byte, pair 1 a byte offset by 0x1F0 (0x02 gives 0x1F2), and
// otherwise a raw short.
std::uint16_t BitStream::readObjectType() {
  if (m_version < Version::kR2010) return static_cast<std::uint16_t>(readBitShort());
  switch (readBitPair()) {
    case 0: return readRawChar();
    case 1: return static_cast<std::uint16_t>(0x1F0 + readRawChar());
    default: return static_cast<std::uint16_t>(readRawShort());
  }
}

void BitStream::readText(std::string& out) {
  // An attached text reader takes every text; otherwise the version picks UTF-16 or code-page
  // text.
  if (m_texts) {
    m_texts->readText(out);
  } else if (m_version >= Version::kR2007) {
    readUnicodeText(out);
  } else {
    readCodePageText(out);
  }
}

void BitStream::readCodePageText(std::string& out) {
  out.clear();
  const std::uint16_t length = static_cast<std::uint16_t>(readBitShort());
  // The length is checked against the remaining bits before resizing, so a damaged length cannot
  // allocate beyond the data.
  if (!canHold(length, 8)) return;
  out.resize(length);
  readBytes(reinterpret_cast<std::uint8_t*>(&out[0]), length);
  // Texts are stored with their terminating zero at times: the text ends there.
  const std::size_t zero = out.find('\0');
  if (zero != std::string::npos) out.resize(zero);
}

void BitStream::readUnicodeText(std::string& out) {
  out.clear();
  const std::uint16_t length = static_cast<std::uint16_t>(readBitShort());
  if (!canHold(length, 16)) return;
  readUnicodeUnits(length, out);
}

void BitStream::readUnicodeUnits(std::size_t count, std::string& out) {
  // All count units are read, even after a zero, so the position passes the whole field. Only the
  // units before the first zero are converted.
  std::wstring units(count, L'\0');
  std::size_t used = count;
  for (std::size_t i = 0; i < count; ++i) {
    units[i] = static_cast<wchar_t>(static_cast<std::uint16_t>(readRawShort()));
    if (units[i] == L'\0' && used == count) used = i;
  }
  out = odUtf8FromWide(units.data(), used);  // joins surrogate pairs, replaces lone halves
}

Point2 BitStream::readRawPoint2() {
  Point2 point;
  point.x = readRawDouble();
  point.y = readRawDouble();
  return point;
}

Point3 BitStream::readRawPoint3() {
  Point3 point;
  point.x = readRawDouble();
  point.y = readRawDouble();
  point.z = readRawDouble();
  return point;
}

Point2 BitStream::readBitPoint2() {
  Point2 point;
  point.x = readBitDouble();
  point.y = readBitDouble();
  return point;
}

Point3 BitStream::readBitPoint3() {
  Point3 point;
  point.x = readBitDouble();
  point.y = readBitDouble();
  point.z = readBitDouble();
  return point;
}

Point2 BitStream::readDefaultPoint2(const Point2& defaults) {
  Point2 point;
  point.x = readDefaultDouble(defaults.x);
  point.y = readDefaultDouble(defaults.y);
  return point;
}

}  // namespace dwg

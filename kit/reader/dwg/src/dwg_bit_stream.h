#pragma once
// Reads the bit codes of DWG data from a byte buffer.
//
// Every read is bounds-checked against the end of the stream (the buffer, or a shorter end set
// with setEnd, e.g. the end of one object's data). A read past the end returns zero bits and
// marks the stream overrun; the mark stays, so a parser reads on and checks overrun() once when
// the object is done: an overrun is an error of the object being read, never a crash. Counts
// read from the file are checked with canHold() before anything is allocated for them.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "dwg_version.h"

namespace dwg {

struct Point2 {
  double x = 0.0, y = 0.0;
};
struct Point3 {
  double x = 0.0, y = 0.0, z = 0.0;
};

// A handle reference as stored: CODE (4 bits), then COUNTER bytes of handle or offset.
struct HandleReference {
  std::uint8_t code = 0;
  std::uint64_t value = 0;
  // The handle referred to: codes 2-5 are absolute; 6, 8, 0xA and 0xC are offsets from
  // `reference` (the handle of the object being read). 0 for the null reference.
  std::uint64_t absolute(std::uint64_t reference) const;
};

// A colour (CMC/ENC): the index, and for R2004+ the true colour and flags.
struct Color {
  std::int16_t index = 256;  // 256 by layer, 0 by block
  std::uint32_t rgb = 0;     // valid when hasRgb
  bool hasRgb = false;
  std::uint32_t transparency = 0;  // 0: by layer (R2004+ entity colours only)
  bool hasColorHandle = false;     // a DBCOLOR handle follows in the handle stream
  std::uint8_t nameFlags = 0;      // CMC: 1 colour name, 2 book name follow as text
};

class BitStream {
 public:
  BitStream() = default;
  BitStream(const std::uint8_t* data, std::size_t size, Version version);

  Version version() const { return m_version; }
  void setVersion(Version version) { m_version = version; }

  // Position and end in bits from the start of the buffer.
  std::size_t position() const { return m_position; }
  std::size_t end() const { return m_end; }
  std::size_t remainingBits() const { return m_position < m_end ? m_end - m_position : 0; }
  // Moves to a bit position; a position past the end marks the stream overrun.
  void seek(std::size_t bitPosition);
  // Moves to the next byte boundary (no-op on one).
  void alignToByte();
  // Makes `bitEnd` the end (clamped to the buffer).
  void setEnd(std::size_t bitEnd);
  // Also true when the attached text stream overran.
  bool overrun() const { return m_overrun || (m_texts && m_texts->overrun()); }
  void markOverrun() { m_overrun = true; }
  const std::uint8_t* data() const { return m_data; }

  // True when `count` items of at least `minimumBits` each fit in what remains; otherwise
  // marks the stream overrun and returns false.
  bool canHold(std::uint64_t count, std::size_t minimumBits);

  // B, BB, 3B.
  bool readBit();
  std::uint8_t readBitPair();
  std::uint8_t readBitTriplet();
  // BS, BL, BLL, BD.
  std::int16_t readBitShort();
  std::int32_t readBitLong();
  std::uint64_t readBitLongLong();
  double readBitDouble();
  // RC, RS, RL, RD (not byte-aligned in general).
  std::uint8_t readRawChar();
  std::int16_t readRawShort();
  std::int32_t readRawLong();
  double readRawDouble();
  // MC (unsigned and signed: the high bit of the last byte's 0x40 is the sign) and MS.
  std::uint64_t readModularChar();
  std::int64_t readSignedModularChar();
  std::uint64_t readModularShort();
  // H.
  HandleReference readHandle();
  // DD: the default is the previous value of the same field.
  double readDefaultDouble(double defaultValue);
  // BE: R13-R14 3BD; R2000+ one bit for (0,0,1), else 3BD.
  Point3 readExtrusion();
  // BT: R13-R14 BD; R2000+ one bit for 0.0, else BD.
  double readThickness();
  // CMC: R13-R15 a BS index; R2004+ index, RGB and the name flags (the names that follow are
  // read past, not kept).
  Color readColor();
  // ENC (entity colour, R2004+; R13-R15 a BS index).
  Color readEntityColor();
  // OT: R2010+ a bit pair and one or two bytes; before, a BS.
  std::uint16_t readObjectType();
  // T (R13-R2004: BS length and bytes in the drawing's code page) or TU (R2007+: BS length and
  // UTF-16 units, given back as UTF-8). `out` receives the bytes of the text.
  void readText(std::string& out);
  // From R2007 an object's texts lie in a string stream of their own: once attached, readText
  // reads from it (copies of this stream share it and its position).
  void attachTextStream(std::shared_ptr<BitStream> texts) { m_texts = std::move(texts); }
  // The same with the format fixed: T and TU (never redirected).
  void readCodePageText(std::string& out);
  void readUnicodeText(std::string& out);
  // `count` UTF-16 units (RS each) given back as UTF-8; a stored terminator ends the text (the
  // units after it are still read). The caller has checked that they can be there.
  void readUnicodeUnits(std::size_t count, std::string& out);

  // 2RD, 3RD, 2BD, 3BD.
  Point2 readRawPoint2();
  Point3 readRawPoint3();
  Point2 readBitPoint2();
  Point3 readBitPoint3();
  // 2DD / 3DD with the previous point as default.
  Point2 readDefaultPoint2(const Point2& defaults);

  // `count` raw bytes (skipped when `out` is null).
  void readBytes(std::uint8_t* out, std::size_t count);

 private:
  // Up to 8 bits, the first read bit the most significant. Inline: every bit code goes through
  // it, and the call costs more than the read.
  unsigned readBits(unsigned count) {
    if (!take(count)) return 0;
    const std::size_t byte = m_position >> 3;
    const unsigned shift = static_cast<unsigned>(m_position & 7);
    unsigned window = static_cast<unsigned>(m_data[byte]) << 8;
    if (shift + count > 8) window |= m_data[byte + 1];
    m_position += count;
    return (window >> (16 - shift - count)) & ((1u << count) - 1);
  }
  // Claims `bits` bits at the position; false (and overrun) when they are not there.
  bool take(std::size_t bits) {
    if (bits <= remainingBits()) return true;
    m_overrun = true;
    m_position = m_end;
    return false;
  }

  const std::uint8_t* m_data = nullptr;
  std::size_t m_size = 0;      // bytes
  std::size_t m_position = 0;  // bits
  std::size_t m_end = 0;       // bits
  Version m_version = Version::kR2000;
  bool m_overrun = false;
  std::shared_ptr<BitStream> m_texts;
};

}  // namespace dwg

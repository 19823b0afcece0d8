// The bit codes on hand-made bits, the CRCs on known values, and reads past the end.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dwg_bit_stream.h"
#include "dwg_crc.h"

namespace {

using dwg::BitStream;
using dwg::Version;

// Bytes from a text of '0' and '1' (other characters are spacing), padded with zero bits.
std::vector<std::uint8_t> bitsToBytes(const std::string& bits) {
  std::vector<std::uint8_t> bytes;
  int count = 0;
  for (char c : bits) {
    if (c != '0' && c != '1') continue;
    if (count % 8 == 0) bytes.push_back(0);
    if (c == '1') bytes.back() |= static_cast<std::uint8_t>(0x80 >> (count % 8));
    ++count;
  }
  return bytes;
}

struct IntegerCase {
  const char* name;
  const char* bits;
  Version version;
  std::function<long long(BitStream&)> read;
  long long expected;
  std::size_t bitsUsed;
};

TEST(DwgBitStream, IntegerCodesReadTheirValues) {
  const std::vector<IntegerCase> cases = {
      {"B 1", "1", Version::kR2000, [](BitStream& s) { return s.readBit(); }, 1, 1},
      {"BB", "10", Version::kR2000, [](BitStream& s) { return s.readBitPair(); }, 2, 2},
      {"3B one bit", "0", Version::kR2000, [](BitStream& s) { return s.readBitTriplet(); }, 0, 1},
      {"3B two bits", "10", Version::kR2000, [](BitStream& s) { return s.readBitTriplet(); }, 2, 2},
      {"3B three bits", "111", Version::kR2000, [](BitStream& s) { return s.readBitTriplet(); }, 7, 3},
      {"BS short", "00 00000001 00000001", Version::kR2000, [](BitStream& s) { return s.readBitShort(); }, 257, 18},
      {"BS negative", "00 11111111 11111111", Version::kR2000, [](BitStream& s) { return s.readBitShort(); }, -1, 18},
      {"BS char", "01 00001111", Version::kR2000, [](BitStream& s) { return s.readBitShort(); }, 15, 10},
      {"BS zero", "10", Version::kR2000, [](BitStream& s) { return s.readBitShort(); }, 0, 2},
      {"BS 256", "11", Version::kR2000, [](BitStream& s) { return s.readBitShort(); }, 256, 2},
      {"BL long", "00 00000001 00000001 00000000 00000000", Version::kR2000,
       [](BitStream& s) { return s.readBitLong(); }, 257, 34},
      {"BL char", "01 00001111", Version::kR2000, [](BitStream& s) { return s.readBitLong(); }, 15, 10},
      {"BL zero", "10", Version::kR2000, [](BitStream& s) { return s.readBitLong(); }, 0, 2},
      // BLL: a count of bytes in three plain bits (not a bit triplet), the low byte first.
      {"BLL two bytes", "010 00000010 00000001", Version::kR2000,
       [](BitStream& s) { return static_cast<long long>(s.readBitLongLong()); }, 0x102, 19},
      {"BLL zero", "000 1", Version::kR2000, [](BitStream& s) { return static_cast<long long>(s.readBitLongLong()); },
       0, 3},
      {"RC unaligned", "1 10100101", Version::kR2000,
       [](BitStream& s) { s.readBit(); return s.readRawChar(); }, 0xA5, 9},
      {"RS", "00000001 10000000", Version::kR2000, [](BitStream& s) { return s.readRawShort(); }, -32767, 16},
      {"RL", "01111000 01010110 00110100 00010010", Version::kR2000,
       [](BitStream& s) { return s.readRawLong(); }, 0x12345678, 32},
      {"MC two bytes", "10000010 00100100", Version::kR2000,
       [](BitStream& s) { return static_cast<long long>(s.readModularChar()); }, 4610, 16},
      {"MC four bytes", "11101001 10010111 11100110 00110101", Version::kR2000,
       [](BitStream& s) { return static_cast<long long>(s.readModularChar()); }, 112823273, 32},
      {"MC signed negative", "10000001 01000001", Version::kR2000,
       [](BitStream& s) { return s.readSignedModularChar(); }, -(1 + (1 << 7)), 16},
      {"MC signed positive", "00000101", Version::kR2000, [](BitStream& s) { return s.readSignedModularChar(); }, 5, 8},
      {"MS two shorts", "00110001 11110100 10001101 00000000", Version::kR2000,
       [](BitStream& s) { return static_cast<long long>(s.readModularShort()); }, 4650033, 32},
      {"OT before R2010 is a BS", "01 00010011", Version::kR2000,
       [](BitStream& s) { return s.readObjectType(); }, 19, 10},
      {"OT R2010 one byte", "00 00010011", Version::kR2010, [](BitStream& s) { return s.readObjectType(); }, 19, 10},
      {"OT R2010 plus 0x1F0", "01 00000010", Version::kR2010,
       [](BitStream& s) { return s.readObjectType(); }, 0x1F2, 10},
      {"OT R2010 raw short", "10 11110011 00000001", Version::kR2010,
       [](BitStream& s) { return s.readObjectType(); }, 0x1F3, 18},
      {"CMC R2000 index", "01 00000001", Version::kR2000, [](BitStream& s) { return s.readColor().index; }, 1, 10},
      // CMC R2004+: the method in the value's high byte decides, whatever the index says.
      {"CMC R2004 by layer", "10 00 00000000 00000000 00000000 11000000 00000000", Version::kR2004,
       [](BitStream& s) { return s.readColor().index; }, 256, 44},
      {"CMC R2004 by block", "01 00000111 00 00000000 00000000 00000000 11000001 00000000", Version::kR2004,
       [](BitStream& s) { return s.readColor().index; }, 0, 52},
      // ENC: 0x8000 a true colour BL follows; 0x4000 a colour-book colour whose value is in the
      // colour object (no BL follows though 0x8000 is set too); 0x2000 a transparency BL.
      {"ENC true colour", "00 00000001 10000000 00 00000000 10010000 11100010 11000010", Version::kR2004,
       [](BitStream& s) { return s.readEntityColor().rgb; }, 0xE29000, 52},
      {"ENC book colour", "00 00101010 11000000", Version::kR2018,
       [](BitStream& s) { const dwg::Color c = s.readEntityColor(); return c.index + 1000 * c.hasColorHandle; }, 1042, 18},
      {"ENC transparency", "00 00000101 00100000 01 00000111", Version::kR2004,
       [](BitStream& s) { return s.readEntityColor().transparency; }, 7, 28},
      {"BT R2000 zero bit", "1", Version::kR2000, [](BitStream& s) { return static_cast<long long>(s.readThickness()); }, 0, 1},
      {"BT R14 is a BD", "01", Version::kR14, [](BitStream& s) { return static_cast<long long>(s.readThickness()); }, 1, 2},
  };
  for (const IntegerCase& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    const std::vector<std::uint8_t> bytes = bitsToBytes(testCase.bits);
    BitStream stream(bytes.data(), bytes.size(), testCase.version);
    EXPECT_EQ(testCase.read(stream), testCase.expected);
    EXPECT_EQ(stream.position(), testCase.bitsUsed);
    EXPECT_FALSE(stream.overrun());
  }
}

TEST(DwgBitStream, DoublesAndDefaults) {
  // BD: 01 is 1.0, 10 is 0.0, 00 a raw double (2.5 = 0x4004000000000000).
  const std::vector<std::uint8_t> bytes = bitsToBytes(
      "01 10 00 00000000 00000000 00000000 00000000 00000000 00000000 00000100 01000000");
  BitStream stream(bytes.data(), bytes.size(), Version::kR2000);
  EXPECT_EQ(stream.readBitDouble(), 1.0);
  EXPECT_EQ(stream.readBitDouble(), 0.0);
  EXPECT_EQ(stream.readBitDouble(), 2.5);
  EXPECT_FALSE(stream.overrun());

  // DD: 00 keeps the default; 01 patches the low four bytes; 10 bytes 5-6 then the low four.
  const std::vector<std::uint8_t> dd = bitsToBytes(
      "00 01 00000001 00000000 00000000 00000000 "
      "10 00001000 01000000 00000000 00000000 00000000 00000000");
  BitStream defaults(dd.data(), dd.size(), Version::kR2000);
  EXPECT_EQ(defaults.readDefaultDouble(2.5), 2.5);
  double patched = defaults.readDefaultDouble(0.0);
  std::uint64_t patchedBits;
  std::memcpy(&patchedBits, &patched, sizeof patched);
  EXPECT_EQ(patchedBits, 1u);
  patched = defaults.readDefaultDouble(1.0);  // 1.0 is 0x3FF0000000000000
  std::memcpy(&patchedBits, &patched, sizeof patched);
  EXPECT_EQ(patchedBits, 0x3FF0400800000000u);
  EXPECT_FALSE(defaults.overrun());

  // BE: R2000 one bit for (0,0,1).
  const std::vector<std::uint8_t> be = bitsToBytes("1");
  BitStream extrusion(be.data(), be.size(), Version::kR2000);
  EXPECT_EQ(extrusion.readExtrusion().z, 1.0);
}

TEST(DwgBitStream, HandlesResolveTheirOffsets) {
  // 5.2.05E7 (absolute), 6.0 (+1), C.1.03 (-3).
  const std::vector<std::uint8_t> bytes = bitsToBytes("0101 0010 00000101 11100111 0110 0000 1100 0001 00000011");
  BitStream stream(bytes.data(), bytes.size(), Version::kR2000);
  const dwg::HandleReference absolute = stream.readHandle();
  EXPECT_EQ(absolute.code, 5);
  EXPECT_EQ(absolute.absolute(0x100), 0x5E7u);
  EXPECT_EQ(stream.readHandle().absolute(0x100), 0x101u);
  EXPECT_EQ(stream.readHandle().absolute(0x100), 0xFDu);
  EXPECT_FALSE(stream.overrun());
}

TEST(DwgBitStream, TextsInBothForms) {
  // T: BS length 3, "AB" and a stored terminator. TU: length 2, U+00E9 and U+4E2D as UTF-8.
  const std::vector<std::uint8_t> bytes =
      bitsToBytes("01 00000011 01000001 01000010 00000000 "
                  "01 00000010 11101001 00000000 00101101 01001110");
  BitStream stream(bytes.data(), bytes.size(), Version::kR2000);
  std::string text;
  stream.readCodePageText(text);
  EXPECT_EQ(text, "AB");
  stream.readUnicodeText(text);
  EXPECT_EQ(text, "\xC3\xA9\xE4\xB8\xAD");
  EXPECT_FALSE(stream.overrun());
}

TEST(DwgBitStream, ReadsPastTheEndMarkOverrunAndGiveZero) {
  const std::vector<std::uint8_t> bytes = bitsToBytes("00 000000");  // a BS that needs 16 more bits
  BitStream stream(bytes.data(), bytes.size(), Version::kR2000);
  EXPECT_EQ(stream.readBitShort(), 0);
  EXPECT_TRUE(stream.overrun());
  EXPECT_EQ(stream.readRawLong(), 0);

  // A text length beyond the bytes allocates nothing and overruns.
  const std::vector<std::uint8_t> text = bitsToBytes("00 11111111 11111111 01000001");
  BitStream texts(text.data(), text.size(), Version::kR2000);
  std::string out;
  texts.readCodePageText(out);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(texts.overrun());

  // A shorter end stops reads inside the buffer; counts are checked against it.
  const std::vector<std::uint8_t> wide = bitsToBytes("11111111 11111111");
  BitStream limited(wide.data(), wide.size(), Version::kR2000);
  limited.setEnd(4);
  EXPECT_FALSE(limited.canHold(5, 1));
  EXPECT_TRUE(limited.overrun());
  // A handle counter above eight is not a handle.
  const std::vector<std::uint8_t> handle = bitsToBytes("0101 1001");
  BitStream handles(handle.data(), handle.size(), Version::kR2000);
  handles.readHandle();
  EXPECT_TRUE(handles.overrun());
}

TEST(DwgCrc, KnownValues) {
  const std::string digits = "123456789";
  const auto* data = reinterpret_cast<const std::uint8_t*>(digits.data());
  EXPECT_EQ(dwg::crc8(0, data, digits.size()), 0xBB3D);  // the reflected 0x8005 CRC of "123456789"
  EXPECT_EQ(dwg::crc32(0, data, digits.size()), 0xCBF43926u);
  // Feeding in two blocks gives the same value.
  EXPECT_EQ(dwg::crc8(dwg::crc8(0xC0C1, data, 4), data + 4, 5), dwg::crc8(0xC0C1, data, 9));
}

// The table CRC (eight bytes a step) against the polynomial worked bit by bit, for every length
// up to a few steps and every start within a step.
TEST(DwgCrc, AgreesWithTheBitwiseDefinition) {
  const auto bitwise = [](std::uint16_t value, const std::uint8_t* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
      value ^= bytes[i];
      for (int bit = 0; bit < 8; ++bit) value = (value & 1) ? (value >> 1) ^ 0xA001 : value >> 1;
    }
    return value;
  };
  std::vector<std::uint8_t> bytes(64);
  std::uint32_t state = 7;
  for (std::uint8_t& byte : bytes) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<std::uint8_t>(state >> 16);
  }
  for (std::size_t start = 0; start < 8; ++start) {
    for (std::size_t size = 0; start + size <= bytes.size(); ++size) {
      ASSERT_EQ(dwg::crc8(0xC0C1, bytes.data() + start, size), bitwise(0xC0C1, bytes.data() + start, size))
          << "start " << start << ", size " << size;
    }
  }
}

}  // namespace

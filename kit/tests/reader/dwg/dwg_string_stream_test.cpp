// The string stream of R2007 and later data: located from the end of the data part.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dwg_bit_writer.h"
#include "dwg_string_stream.h"

namespace {

using dwg_test::BitWriter;

dwg::BitStream streamOf(const BitWriter& writer) {
  return dwg::BitStream(writer.bytes().data(), writer.bytes().size(), dwg::Version::kR2007);
}

TEST(DwgStringStream, SplitsTextsFromData) {
  // Present bit clear: no texts, the data ends before the bit.
  BitWriter plain;
  plain.bits(0xA, 4);
  plain.bit(0);
  dwg::SplitStreams split;
  ASSERT_TRUE(dwg::splitStringStream(streamOf(plain), plain.count(), split));
  EXPECT_EQ(split.data.end(), 4u);
  EXPECT_EQ(split.strings.remainingBits(), 0u);

  // Texts, their size in bits, the present bit.
  BitWriter texts;
  texts.bits(0xA, 4);
  texts.unicodeText("ab");
  texts.rawShort(static_cast<std::uint16_t>(texts.count() - 4));
  texts.bit(1);
  ASSERT_TRUE(dwg::splitStringStream(streamOf(texts), texts.count(), split));
  EXPECT_EQ(split.data.end(), 4u);
  std::string text;
  split.strings.readUnicodeText(text);
  EXPECT_EQ(text, "ab");
  EXPECT_FALSE(split.strings.overrun());
  EXPECT_EQ(split.strings.remainingBits(), 0u);
}

TEST(DwgStringStream, LargeSizesCarryAHighPart) {
  BitWriter writer;
  writer.unicodeText("first");
  while (writer.count() < 40000) writer.bit(0);  // texts of 40000 bits
  const std::size_t size = writer.count();
  writer.rawShort(static_cast<std::uint16_t>(size >> 15));
  writer.rawShort(static_cast<std::uint16_t>((size & 0x7FFF) | 0x8000));
  writer.bit(1);
  dwg::SplitStreams split;
  ASSERT_TRUE(dwg::splitStringStream(streamOf(writer), writer.count(), split));
  std::string text;
  split.strings.readUnicodeText(text);
  EXPECT_EQ(text, "first");
  EXPECT_EQ(split.data.end(), 0u);
}

TEST(DwgStringStream, SizesOutsideTheDataAreDamage) {
  BitWriter tooLarge;
  tooLarge.bits(0xA, 4);
  tooLarge.rawShort(5);  // five bits of texts, but only four bits of data before
  tooLarge.bit(1);
  dwg::SplitStreams split;
  EXPECT_FALSE(dwg::splitStringStream(streamOf(tooLarge), tooLarge.count(), split));

  BitWriter noRoom;
  noRoom.bits(0x3, 3);
  noRoom.bit(1);  // present, but no room for the size
  EXPECT_FALSE(dwg::splitStringStream(streamOf(noRoom), noRoom.count(), split));
  // An end beyond the stream.
  EXPECT_FALSE(dwg::splitStringStream(streamOf(noRoom), noRoom.count() + 64, split));
}

}  // namespace

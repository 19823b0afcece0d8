// The page decompressors of R2004-family and R2007 files on hand-made streams.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "dwg_r2004_decompressor.h"
#include "dwg_r2007_decompressor.h"
#include "dwg_reed_solomon.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Decompress = bool (*)(const std::uint8_t*, std::size_t, std::uint8_t*, std::size_t, std::size_t&);

struct Outcome {
  bool ok = false;
  Bytes output;
};

Outcome run(Decompress decompress, const Bytes& input, std::size_t capacity) {
  Outcome outcome;
  outcome.output.assign(capacity, 0xEE);
  std::size_t produced = 0;
  outcome.ok = decompress(input.data(), input.size(), outcome.output.data(), capacity, produced);
  EXPECT_LE(produced, capacity);
  outcome.output.resize(produced);
  return outcome;
}

Bytes text(const std::string& value) { return Bytes(value.begin(), value.end()); }

struct Case {
  const char* name;
  Bytes input;
  std::size_t capacity;
  bool ok;
  Bytes output;
};

template <std::size_t N>
void expectCases(Decompress decompress, const Case (&cases)[N]) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = run(decompress, c.input, c.capacity);
    EXPECT_EQ(outcome.ok, c.ok);
    if (c.ok) {
      EXPECT_EQ(outcome.output, c.output);
    }
  }
}

TEST(DwgR2004Decompressor, DecodesLiteralsAndReferences) {
  const Case cases[] = {
      // Literal length 0x01-0x0F is the value plus 3; 0x11 ends the data.
      {"literal run", {0x01, 'a', 'b', 'c', 'd', 0x11}, 64, true, text("abcd")},
      // 0x40-0xFF: length (op >> 4) - 1, offset from the next byte; a stored 3 is 4 back.
      {"short reference", {0x01, 'a', 'b', 'c', 'd', 0x4C, 0x00, 0x11}, 64, true, text("abcdabc")},
      // A length beyond the offset repeats what was just written.
      {"overlapping reference", {0x01, 'a', 'b', 'c', 'd', 0x70, 0x00, 0x11}, 64, true, text("abcddddddd")},
      // Literal count in the low bits of the opcode: one more literal byte after the copy.
      {"trailing literal", {0x01, 'a', 'b', 'c', 'd', 0x41, 0x00, 'x', 0x11}, 64, true, text("abcddddx")},
      // 0x21-0x3F: length op - 0x1E, two-byte offset ((b0 >> 2) | (b1 << 6)) plus one.
      {"two-byte offset", {0x01, 'a', 'b', 'c', 'd', 0x22, 0x0C, 0x00, 0x11}, 64, true, text("abcdabcd")},
      // Literal length 0: 0x0F plus a running total, plus 3.
      {"long literal", [] { Bytes b{0x00, 0x01}; for (int i = 0; i < 0x13; ++i) b.push_back('a' + i % 26); b.push_back(0x11); return b; }(),
       64, true, [] { Bytes b; for (int i = 0; i < 0x13; ++i) b.push_back('a' + i % 26); return b; }()},
      // 0x20 with a long count: 0x21 + count bytes.
      {"long count", {0x01, 'a', 'b', 'c', 'd', 0x20, 0x01, 0x00, 0x00, 0x11}, 64, true,
       [] { Bytes b = text("abcd"); b.insert(b.end(), 0x22, 'd'); return b; }()},
      // The end of the data ends it as well as 0x11.
      {"no terminator", {0x01, 'a', 'b', 'c', 'd'}, 64, true, text("abcd")},
      {"reference before start", {0x01, 'a', 'b', 'c', 'd', 0x40 | 0x30 | 0x0C, 0x01, 0x11}, 64, false, text("abcd")},
      {"output beyond capacity", {0x01, 'a', 'b', 'c', 'd', 0x70, 0x00, 0x11}, 6, false, text("abcd")},
      {"literal beyond capacity", {0x01, 'a', 'b', 'c', 'd', 0x11}, 3, false, {}},
      {"literal beyond input", {0x05, 'a', 'b'}, 64, false, {}},
      {"instruction cut off", {0x01, 'a', 'b', 'c', 'd', 0x22, 0x0C}, 64, false, text("abcd")},
      {"opcode below 0x10", {0x01, 'a', 'b', 'c', 'd', 0x05}, 64, false, text("abcd")},
  };
  expectCases(dwg::decompressR2004, cases);
}

// A literal run of n bytes in the R2007 stream: the opcode n - 8 (n in 8..0x16) and the bytes
// as stored.
Bytes r2007Literal(const Bytes& stored) {
  Bytes input(stored.size() + 1);
  input[0] = static_cast<std::uint8_t>(stored.size() - 8);
  std::copy(stored.begin(), stored.end(), input.begin() + 1);
  return input;
}

Bytes sequence(std::size_t count) {
  Bytes bytes;
  for (std::size_t i = 0; i < count; ++i) bytes.push_back(static_cast<std::uint8_t>(i));
  return bytes;
}

TEST(DwgR2007Decompressor, StoresLiteralsInBlockOrder) {
  // 8 bytes are stored as they are; 16 bytes as their two halves swapped; 9 bytes as the
  // last byte, then the first eight.
  EXPECT_EQ(run(dwg::decompressR2007, r2007Literal(sequence(8)), 64).output, sequence(8));
  Bytes swapped = sequence(16);
  std::rotate(swapped.begin(), swapped.begin() + 8, swapped.end());
  EXPECT_EQ(run(dwg::decompressR2007, r2007Literal(sequence(16)), 64).output, swapped);
  EXPECT_EQ(run(dwg::decompressR2007, r2007Literal(sequence(9)), 64).output,
            (Bytes{8, 0, 1, 2, 3, 4, 5, 6, 7}));
  // A block's pieces follow their own rules (23 bytes: three from 20 reversed, four from 16
  // as stored, then 16 as two swapped halves).
  Bytes input{0x0F, 0x00};
  const Bytes stored = sequence(0x17);
  input.insert(input.end(), stored.begin(), stored.end());
  const Outcome long_run = run(dwg::decompressR2007, input, 64);
  ASSERT_TRUE(long_run.ok);
  ASSERT_EQ(long_run.output.size(), 0x17u);
  EXPECT_EQ((Bytes(long_run.output.begin(), long_run.output.begin() + 7)), (Bytes{22, 21, 20, 16, 17, 18, 19}));
  // 70 bytes: two whole blocks of 32 (each its four 8-byte groups, last first), then a block of
  // six (the sixth byte, four from the second, the first).
  Bytes run70{0x0F, 70 - 0x17};
  const Bytes stored70 = sequence(70);
  run70.insert(run70.end(), stored70.begin(), stored70.end());
  Bytes expected70;
  for (std::size_t block = 0; block < 64; block += 32) {
    for (std::size_t group = 32; group > 0; group -= 8) {
      for (std::size_t i = 0; i < 8; ++i) expected70.push_back(static_cast<std::uint8_t>(block + group - 8 + i));
    }
  }
  expected70.insert(expected70.end(), {69, 65, 66, 67, 68, 64});
  EXPECT_EQ(run(dwg::decompressR2007, run70, 128).output, expected70);
}

TEST(DwgR2007Decompressor, DecodesReferencesAndRejectsDamage) {
  const Bytes eight = sequence(8);
  auto with = [&](Bytes tail) {
    Bytes input = r2007Literal(eight);
    input.insert(input.end(), tail.begin(), tail.end());
    return input;
  };
  const Case cases[] = {
      // Opcodes 0x30-0xEF: length op >> 4, offset (op & 0xF) + ((next & 0xF8) << 1) + 1; the
      // next byte's low bits give a following literal run (here none: the data ends).
      {"short reference", with({0x33, 0x00}), 64, true, [&] { Bytes b = eight; b.insert(b.end(), {4, 5, 6}); return b; }()},
      {"overlapping reference", with({0x50, 0x00}), 64, true, [&] { Bytes b = eight; b.insert(b.end(), 5, 7); return b; }()},
      {"reference repeating a three-byte pattern", with({0x72, 0x00}), 64, true,
       [&] { Bytes b = eight; b.insert(b.end(), {5, 6, 7, 5, 6, 7, 5}); return b; }()},
      {"literal after reference", with({0x50, 0x01, 0xAA}), 64, true,
       [&] { Bytes b = eight; b.insert(b.end(), 5, 7); b.push_back(0xAA); return b; }()},
      // First opcode 0x2_: the fourth byte gives the first literal run's length.
      {"leading 0x2_ opcode", {0x20, 0x00, 0x00, 0x02, 'a', 'b'}, 64, true, text("ba")},
      {"reference before start", with({0x3F, 0xF8}), 64, false, eight},
      {"output beyond capacity", with({0x50, 0x00}), 10, false, eight},
      {"literal beyond input", {0x00, 1, 2, 3}, 64, false, {}},
      {"instruction cut off", with({0x33}), 64, false, eight},
      {"literal opcode with a high nibble", {0x40, 1, 2}, 64, false, {}},
  };
  expectCases(dwg::decompressR2007, cases);
}

// De-interleaving against its definition (byte i of codeword j stored at j + i * codewords), for
// codeword counts and data sizes around the 8x8 blocks the fast form moves.
TEST(DwgReedSolomon, DeinterleavingGivesEachCodewordsBytesInOrder) {
  for (const std::size_t dataSize : {dwg::kDataPageDataSize, dwg::kSystemPageDataSize, std::size_t{8}, std::size_t{3}}) {
    for (const std::size_t codewords : {1, 7, 8, 9, 16, 23, 118}) {
      SCOPED_TRACE(testing::Message() << dataSize << " bytes x " << codewords << " codewords");
      Bytes encoded(codewords * dwg::kCodewordSize);
      for (std::size_t i = 0; i < encoded.size(); ++i) encoded[i] = static_cast<std::uint8_t>(i * 131 + i / 251);
      Bytes expected;
      for (std::size_t codeword = 0; codeword < codewords; ++codeword) {
        for (std::size_t i = 0; i < dataSize; ++i) expected.push_back(encoded[codeword + i * codewords]);
      }
      const auto bytes = [](const dwg::SectionBytes& data) { return Bytes(data.begin(), data.end()); };
      EXPECT_EQ(bytes(dwg::reedSolomonData(encoded.data(), codewords, dataSize, true)), expected);
      EXPECT_EQ(bytes(dwg::reedSolomonData(encoded.data(), codewords, dataSize, false)),
                Bytes(encoded.begin(), encoded.begin() + codewords * dataSize));
    }
  }
}

}  // namespace

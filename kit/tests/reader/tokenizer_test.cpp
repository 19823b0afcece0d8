// The tokenizer splits ASCII and binary group streams and refuses what is not DXF.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "dxf_record_reader.h"
#include "dxf_tokenizer.h"

namespace {

// Holds the fields of one group that the tests check. The text is copied into a std::string so
// each Token keeps its own storage, apart from the single Group object that every call of next
// writes into.
struct Token {
  int code;
  bool valid;
  std::string text;
};

// Calls next until it returns something other than kGroup and collects one Token per group. The
// assignment sits inside the loop condition, so on return last holds the step that ended the loop.
// In these tests that is kEnd or kError.
std::vector<Token> tokens(const std::string& bytes, dxf::Step& last) {
  dxf::Tokenizer tokenizer(bytes);
  std::vector<Token> out;
  dxf::Group group;
  while ((last = tokenizer.next(group)) == dxf::Step::kGroup) {
    out.push_back({group.code, group.valid, std::string(group.text)});
  }
  return out;
}

// One ASCII input with the expected final step and group count. lastGroupValid is checked only
// when at least one group came out.
struct AsciiCase {
  const char* name;
  std::string bytes;
  dxf::Step last;
  std::size_t groups;
  bool lastGroupValid;
};

TEST(DxfTokenizer, AsciiCases) {
  // A bad value does not stop the stream. The group still comes out, flagged invalid, and the
  // stream still ends in kEnd. Examples are nan, 1e300 (which fits in a double but is refused),
  // 70000 for an int16 code, or 1.5 for an integer code. A bad code or a missing value line stops
  // it with kError. For example, "0\nSECTION\n0\n" yields the SECTION group and then kError,
  // because the second code 0 has no value line.
  const std::vector<AsciiCase> cases = {
      {"crlf and padded codes", "  0\r\nSECTION\r\n  2\r\nHEADER\r\n", dxf::Step::kEnd, 2, true},
      {"no newline at the end", "0\nEOF", dxf::Step::kEnd, 1, true},
      {"blank lines after the end", "0\nEOF\n\n  \r\n", dxf::Step::kEnd, 1, true},
      {"real", "10\n-1.5e3\n", dxf::Step::kEnd, 1, true},
      {"real in integer form", "40\n7\n", dxf::Step::kEnd, 1, true},
      {"real that is not a number", "10\nabc\n", dxf::Step::kEnd, 1, false},
      {"nan", "10\nnan\n", dxf::Step::kEnd, 1, false},
      {"infinity", "20\ninf\n", dxf::Step::kEnd, 1, false},
      {"absurd real", "30\n1e300\n", dxf::Step::kEnd, 1, false},
      {"real out of double range", "30\n1e400\n", dxf::Step::kEnd, 1, false},
      {"int16 out of range", "70\n70000\n", dxf::Step::kEnd, 1, false},
      {"integer in real form", "70\n1.0\n", dxf::Step::kEnd, 1, true},
      {"integer with a fraction", "70\n1.5\n", dxf::Step::kEnd, 1, false},
      {"oversize string", "1\n" + std::string(dxf::kMaxValueLength + 1, 'x') + "\n", dxf::Step::kEnd, 1, false},
      {"code that is not a number", "0\nSECTION\nabc\nvalue\n", dxf::Step::kError, 1, true},
      {"code out of range", "0\nSECTION\n5000\nvalue\n", dxf::Step::kError, 1, true},
      {"code without value", "0\nSECTION\n0\n", dxf::Step::kError, 1, true},
      {"binary garbage as text", std::string("\x01\x02\xff\xfe\n\x00\n", 7), dxf::Step::kError, 0, true},
  };
  // SCOPED_TRACE adds the case name to every failure reported inside this iteration.
  for (const AsciiCase& c : cases) {
    SCOPED_TRACE(c.name);
    dxf::Step last = dxf::Step::kGroup;
    std::vector<Token> got = tokens(c.bytes, last);
    EXPECT_EQ(last, c.last);
    // ASSERT_EQ returns from the whole test function. A count mismatch therefore skips every later
    // case, not only this one.
    ASSERT_EQ(got.size(), c.groups);
    // The binary-garbage case yields no groups, and calling back() on an empty vector is
    // undefined, so the validity check is guarded.
    if (!got.empty()) {
      EXPECT_EQ(got.back().valid, c.lastGroupValid);
    }
  }
}

// The value type follows the group code: 10 gives real, 70 gives int16, 5 gives string, 290 gives
// bool. Spaces around a code or value are accepted, as in " 2.5 " and "  -3".
TEST(DxfTokenizer, ValuesAreTypedByCode) {
  dxf::Tokenizer tokenizer(" 10\n 2.5 \n 70\n  -3\n  5\n1A\n290\n1\n1001\nACAD\n");
  dxf::Group group;
  ASSERT_EQ(tokenizer.next(group), dxf::Step::kGroup);
  EXPECT_EQ(group.type, dxf::ValueType::kReal);
  EXPECT_DOUBLE_EQ(group.real, 2.5);
  ASSERT_EQ(tokenizer.next(group), dxf::Step::kGroup);
  EXPECT_EQ(group.type, dxf::ValueType::kInt16);
  EXPECT_EQ(group.integer, -3);
  ASSERT_EQ(tokenizer.next(group), dxf::Step::kGroup);
  EXPECT_EQ(group.type, dxf::ValueType::kString);
  EXPECT_EQ(group.text, "1A");
  std::uint64_t handle = 0;
  // parseHandle reads the string-typed handle text as hexadecimal, so "1A" becomes 26.
  EXPECT_TRUE(dxf::parseHandle(group.text, handle));
  EXPECT_EQ(handle, 0x1Au);
  ASSERT_EQ(tokenizer.next(group), dxf::Step::kGroup);
  EXPECT_EQ(group.type, dxf::ValueType::kBool);
  ASSERT_EQ(tokenizer.next(group), dxf::Step::kGroup);
  EXPECT_EQ(group.code, 1001);
  EXPECT_EQ(tokenizer.next(group), dxf::Step::kEnd);
  // Once the end is reached, further calls keep returning kEnd.
  EXPECT_EQ(tokenizer.next(group), dxf::Step::kEnd);
}

// The explicit length of 22 covers the text, CR LF, the 0x1A byte and the final zero byte. Built
// from the literal alone, the string would stop before that zero.
std::string binaryHeader() { return std::string("AutoCAD Binary DXF\r\n\x1a\0", 22); }

// Wide mode writes every code as two bytes, low byte first. Narrow mode writes one byte for codes
// below 255, and otherwise 0xFF followed by the two-byte code. Example: 1071 is 0x042F, so it is
// 2F 04 in wide mode and FF 2F 04 in narrow mode.
void putCode(std::string& out, int code, bool wide) {
  if (wide) {
    out.push_back(static_cast<char>(code & 0xFF));
    out.push_back(static_cast<char>((code >> 8) & 0xFF));
  } else if (code < 255) {
    out.push_back(static_cast<char>(code));
  } else {
    out.push_back(static_cast<char>(0xFF));
    out.push_back(static_cast<char>(code & 0xFF));
    out.push_back(static_cast<char>((code >> 8) & 0xFF));
  }
}

// Builds four groups after the header. Code 0 is a zero-terminated string, code 10 an 8-byte
// double in the host's byte order, code 70 a 2-byte integer and code 1071 a 4-byte integer, the
// last two low byte first.
std::string binaryStream(bool wide) {
  std::string out = binaryHeader();
  putCode(out, 0, wide);
  // The explicit length keeps the zero byte that ends a binary string value.
  out += std::string("SECTION\0", 8);
  putCode(out, 10, wide);
  double value = 12.25;
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
  putCode(out, 70, wide);
  out += std::string("\x05\x00", 2);
  putCode(out, 1071, wide);
  out += std::string("\x01\x00\x00\x00", 4);
  return out;
}

TEST(DxfTokenizer, BinaryStreamsOfBothCodeWidths) {
  for (bool wide : {true, false}) {
    SCOPED_TRACE(wide ? "2-byte codes" : "1-byte codes (R12)");
    const std::string stream = binaryStream(wide);  // the tokenizer keeps a view of it
    dxf::Tokenizer tokenizer(stream);
    // The format is decided from the header alone, before any group is read.
    EXPECT_EQ(tokenizer.format(), dxf::Tokenizer::Format::kBinary);
    dxf::Group group;
    ASSERT_EQ(tokenizer.next(group), dxf::Step::kGroup);
    EXPECT_EQ(group.code, 0);
    EXPECT_EQ(group.text, "SECTION");
    ASSERT_EQ(tokenizer.next(group), dxf::Step::kGroup);
    EXPECT_DOUBLE_EQ(group.real, 12.25);
    ASSERT_EQ(tokenizer.next(group), dxf::Step::kGroup);
    EXPECT_EQ(group.integer, 5);
    ASSERT_EQ(tokenizer.next(group), dxf::Step::kGroup);
    EXPECT_EQ(group.code, 1071);
    EXPECT_EQ(group.integer, 1);
    EXPECT_EQ(tokenizer.next(group), dxf::Step::kEnd);
  }
}

// Each cut from the end of the header up to one byte short of the full stream is fed separately. A
// prefix can hold at most the 4 groups of the whole stream.
TEST(DxfTokenizer, BinaryValuesCutOffAreErrors) {
  const std::string whole = binaryStream(true);
  // Every cut inside the stream ends in an error or (at a group boundary) the end, never more.
  for (std::size_t cut = binaryHeader().size(); cut < whole.size(); ++cut) {
    dxf::Step last = dxf::Step::kGroup;
    std::vector<Token> got = tokens(whole.substr(0, cut), last);
    EXPECT_LE(got.size(), 4u);
    EXPECT_NE(last, dxf::Step::kGroup);
  }
  // A NaN real in a binary stream still yields its group, flagged invalid, as in the ASCII nan
  // case.
  std::string nanValue = binaryHeader();
  putCode(nanValue, 10, true);
  double nan = std::nan("");
  nanValue.append(reinterpret_cast<const char*>(&nan), sizeof nan);
  dxf::Step last = dxf::Step::kGroup;
  std::vector<Token> got = tokens(nanValue, last);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_FALSE(got[0].valid);
}

// Records start at a code-0 group and take its text as name. The 999 group before the first code 0
// produces no record of its own, since the first record read is SECTION. The code-0 group is not
// counted in groups, so LINE holds two (codes 8 and 10). text and real look groups up by code, and
// "1" for code 10 reads as 1.0.
TEST(DxfRecordReader, GroupsRecordsAndFlagsBrokenStreams) {
  dxf::RecordReader reader("999\ncomment\n0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n1\n0\nENDSEC\n");
  dxf::Record record;
  ASSERT_TRUE(reader.next(record));
  EXPECT_EQ(record.name, "SECTION");
  EXPECT_EQ(record.text(2), "ENTITIES");
  ASSERT_TRUE(reader.next(record));
  EXPECT_EQ(record.name, "LINE");
  EXPECT_EQ(record.groups.size(), 2u);
  EXPECT_DOUBLE_EQ(record.real(10), 1.0);
  ASSERT_TRUE(reader.next(record));
  EXPECT_EQ(record.name, "ENDSEC");
  // A stream that ends right after a complete record finishes with next false and broken false.
  EXPECT_FALSE(reader.next(record));
  EXPECT_FALSE(reader.broken());

  // A stream whose first group is not code 0 gives no record and marks the reader broken.
  dxf::RecordReader notDxf("8\n0\n0\nLINE\n");
  EXPECT_FALSE(notDxf.next(record));
  EXPECT_TRUE(notDxf.broken());

  // A value line missing at the end still returns the open record, marked incomplete, and the
  // reader is marked broken.
  dxf::RecordReader cut("0\nLINE\n10\n");
  ASSERT_TRUE(cut.next(record));
  EXPECT_FALSE(record.complete);
  EXPECT_TRUE(cut.broken());
}

}  // namespace

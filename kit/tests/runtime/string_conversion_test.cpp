// UTF-8 conversions of the kit's strings: round trips, invalid input, the 4-byte bound.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "od_array.h"
#include "od_char_mapper.h"
#include "od_string.h"

namespace {

// One text given both as wide characters and as its exact UTF-8 bytes.
struct RoundTripCase {
  const char* name;
  std::wstring wide;
  std::string utf8;
};

// Test names show the case name, not the bytes of the case.
void PrintTo(const RoundTripCase& c, std::ostream* out) { *out << c.name; }

class Utf8RoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// Checks both directions with the free functions and then with the string classes.
TEST_P(Utf8RoundTrip, EncodesAndDecodesExactly) {
  const RoundTripCase& c = GetParam();
  EXPECT_EQ(odUtf8FromWide(c.wide.data(), c.wide.size()), c.utf8);
  EXPECT_EQ(odWideFromUtf8(c.utf8.data(), c.utf8.size()), c.wide);
  // Through the string classes: CP_CNT (default) and CP_UTF_8 are both UTF-8.
  EXPECT_EQ(OdString(c.utf8.c_str()).str(), c.wide);
  EXPECT_EQ(OdString(c.utf8.c_str(), CP_UTF_8).str(), c.wide);
  EXPECT_EQ(OdAnsiString(OdString(c.wide)).str(), c.utf8);
  EXPECT_EQ(OdAnsiString(OdString(c.wide), CP_CNT).str(), c.utf8);
}

// The name generator uses each case name as the test name, so names must consist of letters,
// digits and underscores. two_byte_edge covers both ends of the 2-byte and 3-byte ranges; highest
// is the largest code point.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8RoundTrip,
    ::testing::Values(RoundTripCase{"empty", L"", ""},
                      RoundTripCase{"ascii", L"Model/Layout1 A-3", "Model/Layout1 A-3"},
                      RoundTripCase{"accents", L"caf\u00e9 \u00c4\u00df", "caf\xc3\xa9 \xc3\x84\xc3\x9f"},
                      RoundTripCase{"cjk", L"\u56fe\u7eb8", "\xe5\x9b\xbe\xe7\xba\xb8"},
                      RoundTripCase{"emoji", L"\U0001F600", "\xf0\x9f\x98\x80"},
                      RoundTripCase{"highest", L"\U0010FFFF", "\xf4\x8f\xbf\xbf"},
                      RoundTripCase{"two_byte_edge", L"\u0080\u07ff\u0800\uffff",
                                    "\xc2\x80\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf"}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

struct EncodeCase {
  const char* name;
  std::wstring wide;
  std::string utf8;
};

void PrintTo(const EncodeCase& c, std::ostream* out) { *out << c.name; }

class Utf8EncodeInvalid : public ::testing::TestWithParam<EncodeCase> {};

// An invalid unit becomes U+FFFD, which is three bytes. The size check bounds any output at 4
// bytes per input unit.
TEST_P(Utf8EncodeInvalid, ReplacesWithFffdAndNeverExceedsFourBytes) {
  const EncodeCase& c = GetParam();
  const std::string bytes = odUtf8FromWide(c.wide.data(), c.wide.size());
  EXPECT_EQ(bytes, c.utf8);
  EXPECT_LE(bytes.size(), 4 * c.wide.size());
}

// Adjacent literals such as "a\xef\xbf\xbd" "b" keep b from being read as part of the hex escape.
// A high surrogate followed by a low one combines into a single 4-byte sequence. Reversed or
// unpaired surrogates each give their own U+FFFD.
INSTANTIATE_TEST_SUITE_P(
    Values, Utf8EncodeInvalid,
    ::testing::Values(
        EncodeCase{"above_max", std::wstring(1, static_cast<wchar_t>(0x110000)), "\xef\xbf\xbd"},
        EncodeCase{"huge", std::wstring(1, static_cast<wchar_t>(0x7FFFFFFF)), "\xef\xbf\xbd"},
        EncodeCase{"negative", std::wstring(1, static_cast<wchar_t>(-1)), "\xef\xbf\xbd"},
        EncodeCase{"lone_high", std::wstring{L'a', static_cast<wchar_t>(0xD800), L'b'}, "a\xef\xbf\xbd" "b"},
        EncodeCase{"lone_low", std::wstring{static_cast<wchar_t>(0xDC00)}, "\xef\xbf\xbd"},
        EncodeCase{"high_at_end", std::wstring{L'x', static_cast<wchar_t>(0xDBFF)}, "x\xef\xbf\xbd"},
        EncodeCase{"reversed_pair", std::wstring{static_cast<wchar_t>(0xDC00), static_cast<wchar_t>(0xD800)},
                   "\xef\xbf\xbd\xef\xbf\xbd"},
        EncodeCase{"utf16_pair", std::wstring{static_cast<wchar_t>(0xD83D), static_cast<wchar_t>(0xDE00)},
                   "\xf0\x9f\x98\x80"}),
    [](const ::testing::TestParamInfo<EncodeCase>& info) { return std::string(info.param.name); });

struct DecodeCase {
  const char* name;
  std::string utf8;
  std::wstring wide;
};

void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.name; }

class Utf8DecodeInvalid : public ::testing::TestWithParam<DecodeCase> {};

// Bytes that cannot start or continue a valid sequence give one U+FFFD each: C0 AF and ED A0 80
// give two and three. A valid start cut short gives a single U+FFFD for the whole prefix: E5 9B
// gives one, and F0 9F 98 before z gives one followed by z.
TEST_P(Utf8DecodeInvalid, GivesOneFffdPerMaximalBadSubsequence) {
  const DecodeCase& c = GetParam();
  EXPECT_EQ(odWideFromUtf8(c.utf8.data(), c.utf8.size()), c.wide);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, Utf8DecodeInvalid,
    ::testing::Values(DecodeCase{"lone_continuation", "a\x80" "b", L"a\uFFFD" L"b"},
                      DecodeCase{"overlong_slash", "\xc0\xaf", L"\uFFFD\uFFFD"},
                      DecodeCase{"encoded_surrogate", "\xed\xa0\x80", L"\uFFFD\uFFFD\uFFFD"},
                      DecodeCase{"above_max", "\xf4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
                      DecodeCase{"truncated_three", "\xe5\x9b", L"\uFFFD"},
                      DecodeCase{"truncated_then_ascii", "\xf0\x9f\x98z", L"\uFFFDz"},
                      DecodeCase{"invalid_lead", "\xff\xfe", L"\uFFFD\uFFFD"}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

// In 8859-1 a byte maps to the same code point, and 1252 maps 0x80 to U+20AC. ASCII turns a high
// byte into U+FFFD. Encoding to 1252 writes '?' for a character the code page lacks.
TEST(NarrowCodePages, SingleByteCodePagesMapTheirOwnBytes) {
  EXPECT_EQ(OdString("caf\xe9", CP_8859_1), OdString(L"caf\u00e9"));
  EXPECT_EQ(OdString("\x80", CP_ANSI_1252), OdString(L"\u20ac"));
  EXPECT_EQ(OdString("a\xe9", CP_ASCII), OdString(L"a\uFFFD"));
  EXPECT_EQ(OdAnsiString(OdString(L"\u20ac\u56fe"), CP_ANSI_1252).str(), "\x80?");
}

// A null narrow pointer yields an empty string instead of being read.
TEST(NarrowCodePages, NullNarrowTextIsEmpty) {
  EXPECT_TRUE(OdString(static_cast<const char*>(nullptr)).isEmpty());
  EXPECT_TRUE(OdAnsiString(static_cast<const char*>(nullptr)).isEmpty());
}

// The conversion appends to what the array already holds, keeping the '>', and adds one zero byte
// at the end.
TEST(CharMapperUtf8, AppendsBytesAndOneTerminatingZero) {
  OdAnsiCharArray out;
  out.append('>');
  const std::wstring text = L"A\u00e9\U0001F600";
  EXPECT_EQ(OdCharMapper::unicodeToUtf8(text.c_str(), static_cast<int>(text.size()), out), eOk);
  const std::string expected = std::string(">A\xc3\xa9\xf0\x9f\x98\x80") + '\0';
  ASSERT_EQ(out.size(), expected.size());
  EXPECT_EQ(std::string(out.asArrayPtr(), out.size()), expected);
}

// A length of -1 reads up to the terminating zero and encodes it as the single final zero. Three
// input units allow at most 3 × 4 + 1 = 13 bytes.
TEST(CharMapperUtf8, NegativeLengthReadsToTheTerminatorAndStaysWithinFourBytesEach) {
  OdBinaryData out;
  const wchar_t text[] = {static_cast<wchar_t>(0x110000), static_cast<wchar_t>(0xD800), L'z', 0};
  EXPECT_EQ(OdCharMapper::unicodeToUtf8(text, -1, out), eOk);
  const std::string expected = std::string("\xef\xbf\xbd\xef\xbf\xbdz") + '\0';
  ASSERT_EQ(out.size(), expected.size());
  EXPECT_LE(out.size(), 3u * 4u + 1u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.asArrayPtr()), out.size()), expected);
}

// Null text returns eInvalidInput, yet the terminating zero is still appended.
TEST(CharMapperUtf8, NullTextAppendsOnlyTheTerminator) {
  OdBinaryData out;
  EXPECT_EQ(OdCharMapper::unicodeToUtf8(nullptr, 3, out), eInvalidInput);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], 0);
}

}  // namespace

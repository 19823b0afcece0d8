// OdString::format: each conversion, and %s with UTF-8 text whatever the C locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "od_string.h"

namespace {

// One parameter per case: actual is produced by the formatting call while the case list is built,
// so the test body only compares.
struct FormatCase {
  const char* name;
  OdString actual;
  const wchar_t* expected;
};

// Test names show the case name, not the bytes of the case.
void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }

// Variadic front end for formatV, so each case can be written as one expression; va_end runs after
// formatV has consumed the arguments and before the result is returned.
OdString fmt(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  OdString text;
  text.formatV(format, args);
  va_end(args);
  return text;
}

class FormatConversion : public ::testing::TestWithParam<FormatCase> {};

// Both sides are compared as std::wstring, which gtest can print when they differ.
TEST_P(FormatConversion, MatchesPrintf) { EXPECT_EQ(GetParam().actual.str(), std::wstring(GetParam().expected)); }

// Built lazily: the instantiation runs before main, after the locale of the process is "C".
std::vector<FormatCase> formatCases() {
  // Some expectations follow from printf's rules: %hd of 70000 keeps the low 16 bits, 70000 -
  // 65536 = 4464, and %hhu of 300 gives 300 - 256 = 44; %.*f with precision 1 rounds the exact tie
  // 2.25 to 2.2; %.3s counts bytes, so cutting a two-byte sequence after its lead byte leaves one
  // replacement character; an unknown conversion such as %y is copied through.
  return {
      {"wide_text", fmt(L"[%ls]", L"Layout\u00e9"), L"[Layout\u00e9]"},
      {"narrow_ascii", fmt(L"[%s]", "abc"), L"[abc]"},
      {"narrow_utf8", fmt(L"[%s]", "\xe5\x9b\xbe caf\xc3\xa9 \xf0\x9f\x98\x80"), L"[\u56fe caf\u00e9 \U0001F600]"},
      {"narrow_invalid_utf8", fmt(L"%s", "a\xff" "b"), L"a\uFFFD" L"b"},
      {"null_texts", fmt(L"%s %ls", static_cast<const char*>(nullptr), static_cast<const wchar_t*>(nullptr)),
       L"(null) (null)"},
      {"text_width_precision", fmt(L"[%5ls|%-4s|%.2ls|%.3s]", L"ab", "c", L"wxyz", "\xc3\xa9\xc3\xa9"),
       L"[   ab|c   |wx|\u00e9\uFFFD]"},
      {"decimal", fmt(L"%d %i %d", 42, -7, INT32_MIN), L"42 -7 -2147483648"},
      {"unsigned", fmt(L"%u", 4294967295u), L"4294967295"},
      {"hex", fmt(L"%x %X %#x %08x", 255u, 255u, 255u, 0xBEEFu), L"ff FF 0xff 0000beef"},
      {"long_long", fmt(L"%lld %llu", -9007199254740993LL, 18446744073709551615ULL),
       L"-9007199254740993 18446744073709551615"},
      {"long", fmt(L"%ld %lu", -5L, 5UL), L"-5 5"},
      {"size_t", fmt(L"%zu", static_cast<std::size_t>(123)), L"123"},
      {"short_and_char", fmt(L"%hd %hhu", 70000, 300), L"4464 44"},
      {"fixed", fmt(L"%f %.2f %8.3f", 1.5, 2.345678, -3.14159), L"1.500000 2.35   -3.142"},
      {"general", fmt(L"%g %g %G", 0.0001, 123456789.0, 1e-10), L"0.0001 1.23457e+08 1E-10"},
      {"exponent", fmt(L"%e", 1234.5), L"1.234500e+03"},
      {"star_width", fmt(L"[%*d|%-*d|%.*f]", 4, 7, 3, 8, 1, 2.25), L"[   7|8  |2.2]"},
      {"characters", fmt(L"%c%lc%c", 'A', static_cast<wint_t>(0x56fe), 'z'), L"A\u56fez"},
      {"percent", fmt(L"100%% done"), L"100% done"},
      {"mixed", fmt(L"%ls_OvrinTempPage_%d", L"Layout1", 3), L"Layout1_OvrinTempPage_3"},
      {"unknown_conversion", fmt(L"%y"), L"%y"},
  };
}

// The case name becomes the test name, so each name must be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Conversions, FormatConversion, ::testing::ValuesIn(formatCases()),
                         [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST(FormatLocale, NarrowUtf8IsDecodedInTheCLocale) {
  // The name returned by setlocale is copied at once because a later setlocale call may overwrite
  // the buffer it points into.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  std::setlocale(LC_ALL, "C");
  OdString text;
  text.format(L"%s|%d", "\xd0\x96", 5);
  // The saved locale is restored straight after the call, so only the format runs under "C".
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(text.str(), L"\u0416|5");
}

TEST(FormatLocale, ResultReplacesPreviousContent) {
  OdString text(L"old content");
  text.format(L"%d", 1);
  EXPECT_EQ(text, OdString(L"1"));
  // format returns the string itself, so the check chains; a null format leaves the string empty.
  EXPECT_TRUE(OdString(L"x").format(nullptr).isEmpty());
}

TEST(FormatLocale, LongResultsAreNotCut) {
  const std::string longText(5000, 'q');
  OdString text;
  text.format(L"%s%.1f", longText.c_str(), 1e300);
  // %.1f of 1e300 prints 301 integer digits plus ".0", so 5000 + 303 characters show that no fixed
  // buffer truncates the result.
  EXPECT_EQ(text.getLength(), 5000 + 303);
}

}  // namespace

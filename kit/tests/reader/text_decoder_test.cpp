// Text values: code pages through iconv, UTF-8, and \U+XXXX escapes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dxf_text_decoder.h"
#include "od_char_mapper.h"

namespace {

// One decoding expectation: the code page name given to useCodePage (nullptr selects useUtf8
// instead), the raw input bytes, and the wide text decode must yield.
struct DecodeCase {
  const char* name;
  const char* codePage;  // nullptr: UTF-8
  std::string bytes;
  std::wstring expected;
};

TEST(DxfTextDecoder, DecodesCodePagesUtf8AndEscapes) {
  const std::vector<DecodeCase> cases = {
      {"plain ASCII", "ANSI_1252", "Layer 0", L"Layer 0"},
      {"ANSI_1252", "ANSI_1252", "Gr\xF6\xDF" "e \xB1" "5 \xB0" "C", L"Gr\u00F6\u00DFe \u00B15 \u00B0C"},
      {"ANSI_1251", "ANSI_1251", "\xCF\xF0\xE8", L"\u041F\u0440\u0438"},
      {"ANSI_936", "ANSI_936", "\xCD\xBC\xD6\xBD", L"\u56FE\u7EB8"},
      {"ANSI_936 cut inside a character", "ANSI_936", "A\xCD", L"A\uFFFD"},
      {"UTF-8", nullptr, "\xC3\xA9t\xC3\xA9", L"\u00E9t\u00E9"},
      {"escape upper case", "ANSI_1252", "a\\U+4E2Db", L"a\u4E2Db"},
      {"escape lower-case digits", "ANSI_1252", "\\U+4e2d", L"\u4E2D"},
      {"escape in UTF-8 text", nullptr, "x\\U+00E9", L"x\u00E9"},
      {"surrogate pair", nullptr, "\\U+D83D\\U+DE00", L"\U0001F600"},
      {"lone surrogate", nullptr, "\\U+D800z", L"\uFFFDz"},
      {"short escape left alone", "ANSI_1252", "\\U+12", L"\\U+12"},
      {"other codes left alone", "ANSI_1252", "\\P\\fArial;", L"\\P\\fArial;"},
  };
  for (const DecodeCase& c : cases) {
    // All cases run in one test, so the trace labels any failure with its case name; building a
    // fresh decoder per case keeps one case's code page out of the next.
    SCOPED_TRACE(c.name);
    dxf::TextDecoder decoder;
    if (c.codePage) {
      EXPECT_TRUE(decoder.useCodePage(c.codePage));
    } else {
      decoder.useUtf8();
    }
    EXPECT_EQ(decoder.decode(c.bytes).str(), c.expected);
  }
}

TEST(DxfTextDecoder, UnknownCodePageFallsBackToAnsi1252) {
  dxf::TextDecoder decoder;
  // The false result does not leave the decoder unusable: the next line expects byte 0xE9 to come
  // out as U+00E9, as under ANSI_1252.
  EXPECT_FALSE(decoder.useCodePage("NO_SUCH_PAGE"));
  EXPECT_EQ(decoder.decode("\xE9").str(), L"\u00E9");
  bool utf8 = false;
  EXPECT_STREQ(odIconvNameOfCodePage("dos437", utf8), "CP437");
  // A UTF-8 name maps to an empty iconv name and sets the out flag instead.
  EXPECT_EQ(odIconvNameOfCodePage("UTF8", utf8), std::string(""));
  EXPECT_TRUE(utf8);
}

}  // namespace

/*
 * Checks how text control codes are decoded. Single-line text turns its %% specials and \U+ and
 * \M+ escapes into characters carrying underline and overline flags. MTEXT contents become
 * paragraphs of runs, each run with its own format, font name, bold and italic flags, or stack
 * parts. The tests also check that malformed or unbalanced codes are kept as text or ignored,
 * never applied. plain and paragraphText flatten the results into one u32string, so each case
 * compares against a single expected string.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ft_text_codes.h"

using namespace TD_FONT;

namespace {

// Keeps only the characters, in order, and drops their underline and overline flags.
std::u32string plain(const std::vector<SingleLineCharacter>& characters) {
  std::u32string text;
  for (const SingleLineCharacter& c : characters) text.push_back(c.character);
  return text;
}

// Plain text of a paragraph, stacks written as [top|divider|bottom].
std::u32string paragraphText(const MTextParagraph& paragraph) {
  // A stack is written with its divider between bars, so \S1^2; reads [1|^|2]; the text of other
  // runs is joined without separators.
  std::u32string text;
  for (const MTextRun& run : paragraph.runs) {
    if (run.stacked) {
      text += U"[" + run.stackTop + U"|" + std::u32string(1, run.stackDivider) + U"|" + run.stackBottom + U"]";
      continue;
    }
    text += run.text;
  }
  return text;
}

TEST(SingleLineCodes, SpecialsBecomeCharacters) {
  const struct {
    const wchar_t* raw;
    std::u32string expected;
  } cases[] = {
      {L"%%c50", U"\u230050"},
      {L"90%%d", U"90\u00B0"},
      {L"%%p0.5", U"\u00B10.5"},
      {L"%%C%%D%%P", U"\u2300\u00B0\u00B1"},
      {L"100%%%", U"100%"},
      {L"%%065BC", U"ABC"},
      {L"5%", U"5%"},
      {L"%%", U"%%"},
      {L"%%x", U"%%x"},
      {L"\\U+4E2D\\U+6587", U"\u4E2D\u6587"},
      {L"20\\U+00B0C", U"20\u00B0C"},  // exactly four digits
      {L"\\u+00b1", U"\u00B1"},
      {L"\\U+D83D\\U+DE00", U"\U0001F600"},  // a surrogate pair
      {L"\\U+D83Dx", U"\uFFFDx"},
      {L"\\U+12", U"\\U+12"},
      {L"\\U+12G4", U"\\U+12G4"},
      {L"\\M+5B0A1", U"\u554A"},      // GBK
      {L"\\M+182A0", U"\u3042"},      // Shift-JIS
      {L"\\M+2A440", U"\u4E00"},      // Big5
      {L"\\M+3B0A1", U"\uAC00"},      // Korean
      {L"\\M+5FFFF", U"\uFFFD"},      // not a character of the code page
      {L"\\M+9B0A1", U"\\M+9B0A1"},  // unknown code page: kept as text
      {L"a\\b", U"a\\b"},
  };
  // The cases show the decoding rules. %% takes one letter or three decimal digits (%%065 is 'A').
  // A lone %% or an unknown letter stays literal, and %%% gives one %. \U+ needs exactly four hex
  // digits in either case. A high and low surrogate combine into one character, and a lone high
  // surrogate becomes U+FFFD. After \M+ the first digit picks the code page, and an unknown page
  // leaves the text as it was.
  for (const auto& c : cases) {
    // The raw text is narrowed to a plain string so a failure names the case.
    SCOPED_TRACE(OdAnsiString(OdString(c.raw)).c_str());
    EXPECT_EQ(plain(decodeSingleLineText(OdString(c.raw))), c.expected);
  }
}

TEST(SingleLineCodes, UnderlineAndOverlineToggle) {
  // Each code toggles its flag, in either case. a has neither, b is underlined, c has both, and at
  // d %%U has turned the underline off while the overline stays on.
  std::vector<SingleLineCharacter> characters = decodeSingleLineText(OdString(L"a%%ub%%oc%%Ud"));
  ASSERT_EQ(plain(characters), U"abcd");
  const bool underline[] = {false, true, true, false};
  const bool overline[] = {false, false, true, true};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(characters[i].underline, underline[i]) << i;
    EXPECT_EQ(characters[i].overline, overline[i]) << i;
  }
}

TEST(MTextCodes, ParagraphsAndLiteralCharacters) {
  const struct {
    const wchar_t* raw;
    std::vector<std::u32string> paragraphs;
  } cases[] = {
      {L"one\\Ptwo", {U"one", U"two"}},
      {L"one\ntwo\\P", {U"one", U"two", U""}},
      {L"a\\~b", {U"a\u00A0b"}},
      {L"\\\\ \\{x\\}", {U"\\ {x}"}},
      {L"{\\H2;big}small", {U"bigsmall"}},
      {L"\\S1^2;\"", {U"[1|^|2]\""}},
      {L"\\S3#4;", {U"[3|#|4]"}},
      {L"\\S+0.1^-0.2;mm", {U"[+0.1|^|-0.2]mm"}},
      {L"x\\S2^;", {U"x[2|^|]"}},
      {L"\\S1\\/2/3;", {U"[1/2|/|3]"}},
      {L"\\S12;", {U"12"}},  // no divider: inline
      {L"\\A1;\\pxqc;mid", {U"mid"}},
      {L"%%c10 \\U+00B0", {U"\u230010 \u00B0"}},
      {L"\\M+5B0A1\\M+5B0A1", {U"\u554A\u554A"}},
      {L"\\J?", {U"J?"}},
      {L"end\\", {U"end\\"}},
      {L"", {U""}},
  };
  // \P and a newline both end a paragraph. A trailing \P leaves an empty last paragraph, and empty
  // contents still give one empty paragraph. ^, # and / divide stacks, \/ puts a slash inside a
  // part, and a stack with no divider is plain text. \A and \p codes are consumed. An unknown code
  // such as \J keeps only its letter, and a trailing backslash stays.
  for (const auto& c : cases) {
    SCOPED_TRACE(OdAnsiString(OdString(c.raw)).c_str());
    std::vector<MTextParagraph> paragraphs = parseMTextContents(OdString(c.raw), MTextFormat());
    ASSERT_EQ(paragraphs.size(), c.paragraphs.size());
    for (std::size_t i = 0; i < paragraphs.size(); ++i)
      EXPECT_EQ(paragraphText(paragraphs[i]), c.paragraphs[i]);
  }
}

TEST(MTextCodes, FormatChangesAndGroups) {
  MTextFormat initial;
  initial.height = 2.0;
  // \H0.5x is relative: half of the current 3 gives 1.5. Colour 255 as stored turns into rgb
  // 0xFF0000. \Q is in degrees and stored in radians. \L turns underline on and \l turns it off.
  // Every format change starts a new run, which makes seven.
  std::vector<MTextParagraph> paragraphs = parseMTextContents(
      OdString(L"a{\\H3;b{\\H0.5x;\\C1;c}d}\\fArial|b1|i0;\\c255;e\\W0.8;\\Q15;\\T1.5;\\Lf\\lg"), initial);
  ASSERT_EQ(paragraphs.size(), 1u);
  const std::vector<MTextRun>& runs = paragraphs[0].runs;
  ASSERT_EQ(runs.size(), 7u);
  EXPECT_EQ(runs[0].text, U"a");
  EXPECT_EQ(runs[0].format.height, 2.0);
  EXPECT_EQ(runs[1].text, U"b");
  EXPECT_EQ(runs[1].format.height, 3.0);
  EXPECT_EQ(runs[2].text, U"c");
  EXPECT_EQ(runs[2].format.height, 1.5);
  EXPECT_EQ(runs[2].format.color.kind, TextColor::Kind::kIndex);
  EXPECT_EQ(runs[2].format.color.index, 1);
  // The outer group still holds \H3 and has no colour, so d is back to height 3 and the default
  // colour.
  EXPECT_EQ(runs[3].text, U"d");  // the inner group's colour and height end with it
  EXPECT_EQ(runs[3].format.height, 3.0);
  EXPECT_EQ(runs[3].format.color.kind, TextColor::Kind::kDefault);
  EXPECT_EQ(runs[4].text, U"e");
  // Both groups are closed, so e has the initial height again.
  EXPECT_EQ(runs[4].format.height, 2.0);
  EXPECT_EQ(runs[4].format.fontName, OdString(L"Arial"));
  EXPECT_EQ(runs[4].format.color.kind, TextColor::Kind::kTrueColor);
  EXPECT_EQ(runs[4].format.color.rgb, 0xFF0000u);  // red is the low byte of the stored value
  EXPECT_EQ(runs[5].text, U"f");
  EXPECT_EQ(runs[5].format.widthFactor, 0.8);
  EXPECT_NEAR(runs[5].format.obliqueAngle, 15.0 * M_PI / 180.0, 1e-12);
  EXPECT_EQ(runs[5].format.tracking, 1.5);
  EXPECT_TRUE(runs[5].format.underline);
  EXPECT_EQ(runs[6].text, U"g");
  EXPECT_FALSE(runs[6].format.underline);
}

TEST(MTextCodes, FontCodesNameFacesAndShapeFiles) {
  const struct {
    const wchar_t* raw;
    const wchar_t* fontName;
  } cases[] = {
      {L"\\fArial|b1|i0|c0|p34;x", L"Arial"},
      {L"\\fSimSun;x", L"SimSun"},
      {L"\\Ftxt;x", L"txt.shx"},
      {L"\\Fromans.shx|c0;x", L"romans.shx"},
      {L"\\Fhztxt.shx,gbcbig.shx;x", L"hztxt.shx"},
      {L"\\Fhztxt,gbcbig;x", L"hztxt.shx"},
  };
  // \F is a shape file, and .shx is added when missing. Only the first file of a comma-separated
  // pair becomes the font name, and options after | are dropped from it.
  for (const auto& c : cases) {
    std::vector<MTextParagraph> paragraphs = parseMTextContents(OdString(c.raw), MTextFormat());
    ASSERT_EQ(paragraphs[0].runs.size(), 1u);
    EXPECT_EQ(paragraphs[0].runs[0].format.fontName, OdString(c.fontName))
        << OdAnsiString(OdString(c.raw)).c_str();
  }
}

TEST(MTextCodes, FaceFlagsAskForBoldAndItalic) {
  const struct {
    const wchar_t* raw;
    bool bold, italic;
  } cases[] = {
      {L"\\fArial|b1|i0|c0|p34;x", true, false},
      {L"\\fArial|b0|i1;x", false, true},
      {L"\\fArial|b1|i1;\\fArial;x", false, false},  // a new face without flags is regular
      {L"{\\fArial|b1|i1;}x", false, false},            // the group ends the change
      {L"\\fArial|b1;{\\C1;}x", true, false},
      {L"\\Ftxt|b1;x", false, false},                   // shape fonts have no such flags
      {L"\\fArial|b;x", false, false},
  };
  // The flags come only from |b1 and |i1 on \f. A later \f without flags resets both, and closing
  // a group restores what held before it. \F shape fonts ignore the flags, and a flag with no
  // digit counts as off.
  for (const auto& c : cases) {
    std::vector<MTextParagraph> paragraphs = parseMTextContents(OdString(c.raw), MTextFormat());
    ASSERT_EQ(paragraphs[0].runs.size(), 1u);
    EXPECT_EQ(paragraphs[0].runs[0].format.bold, c.bold) << OdAnsiString(OdString(c.raw)).c_str();
    EXPECT_EQ(paragraphs[0].runs[0].format.italic, c.italic) << OdAnsiString(OdString(c.raw)).c_str();
  }
}

TEST(MTextCodes, MalformedValuesLeaveTheFormatUnchanged) {
  MTextFormat initial;
  initial.height = 2.0;
  // These are an empty value, text, a negative height, nan, colour index 300, a zero width factor,
  // a 90 degree oblique, a negative true colour and an overflowing height. Each leaves the single
  // run "x" with the initial format.
  for (const wchar_t* raw : {L"\\H;x", L"\\Habc;x", L"\\H-1;x", L"\\Hnan;x", L"\\C300;x", L"\\W0;x",
                             L"\\Q90;x", L"\\c-5;x", L"\\H1e999;x"}) {
    SCOPED_TRACE(OdAnsiString(OdString(raw)).c_str());
    std::vector<MTextParagraph> paragraphs = parseMTextContents(OdString(raw), initial);
    ASSERT_EQ(paragraphs.size(), 1u);
    ASSERT_EQ(paragraphs[0].runs.size(), 1u);
    const MTextFormat& format = paragraphs[0].runs[0].format;
    EXPECT_EQ(paragraphs[0].runs[0].text, U"x");
    EXPECT_EQ(format.height, 2.0);
    EXPECT_EQ(format.color.kind, TextColor::Kind::kDefault);
    EXPECT_EQ(format.widthFactor, 1.0);
    EXPECT_EQ(format.obliqueAngle, 0.0);
  }
}

TEST(MTextCodes, UnbalancedGroupsAndUnterminatedCodesAreHarmless) {
  MTextFormat initial;
  initial.height = 2.0;
  // Extra closing braces are ignored and unclosed groups end harmlessly. The trailing \H7 has no
  // semicolon, so it never applies and the last run keeps height 5.
  std::vector<MTextParagraph> paragraphs = parseMTextContents(OdString(L"}}a{{\\H5;b\\H7"), initial);
  ASSERT_EQ(paragraphs.size(), 1u);
  EXPECT_EQ(paragraphText(paragraphs[0]), U"ab");
  EXPECT_EQ(paragraphs[0].runs.back().format.height, 5.0);
}

}  // namespace

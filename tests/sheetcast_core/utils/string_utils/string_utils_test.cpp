/*
 * Tests StringUtils: ASCII-only lowercasing, empty strings in both directions, UTF-8 round trips
 * of OdString text including a character outside the Basic Multilingual Plane, and a zero
 * character ending the conversion.
 */
#include "utils/string_utils.h"

#include <gtest/gtest.h>

using sheetcast::StringUtils;

TEST(StringUtilsTest, ToLowerAsciiLowersOnlyAsciiCapitals) {
  // "ABC" followed by a capital A with umlaut (U+00C4: 0xC3 0x84) and a few other bytes.
  const std::string mixed = "ABCxyz-Z@[\xC3\x84";
  // Bytes at 0x80 and above are left unchanged, as are '@' and '[', which sit next to 'A' and 'Z'
  // in ASCII.
  EXPECT_EQ(StringUtils::ToLowerAscii(mixed), "abcxyz-z@[\xC3\x84");
  EXPECT_EQ(StringUtils::ToLowerAscii(""), "");
}

TEST(StringUtilsTest, EmptyTextsStayEmpty) {
  EXPECT_TRUE(StringUtils::ToOdString("").isEmpty());
  EXPECT_TRUE(StringUtils::ToStdString(OdString()).empty());
}

TEST(StringUtilsTest, Utf8RoundTripKeepsEveryCharacter) {
  const OdString texts[] = {OdString(L"simplex.shx"), OdString(L"\u5b8b\u4f53.ttf"),
                            OdString(L"A\u00c4\U0001F600z")};
  for (const OdString& text : texts) {
    const std::string utf8 = StringUtils::ToStdString(text);
    EXPECT_EQ(StringUtils::ToOdString(utf8), text);
  }
  // U+5B8B needs three bytes in UTF-8.
  EXPECT_EQ(StringUtils::ToStdString(OdString(L"\u5b8b")), "\xE5\xAE\x8B");
  EXPECT_EQ(StringUtils::ToOdString("\xE5\xAE\x8B"), OdString(L"\u5b8b"));
}

TEST(StringUtilsTest, ToStdStringStopsAtAnEmbeddedZero) {
  const OdChar withZero[] = {L'a', L'b', 0, L'c'};
  // The expected text holds only the characters before the zero.
  EXPECT_EQ(StringUtils::ToStdString(OdString(withZero, 4)), "ab");
}

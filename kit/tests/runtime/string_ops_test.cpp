// OdString operations the library uses: comparisons, trimming, search, slicing, checked access.
#include <gtest/gtest.h>

#include "od_error.h"
#include "od_string.h"

namespace {

// iCompare returns a sign as wcscasecmp does: zero for text equal ignoring ASCII case, otherwise
// the order of the first difference, length included.
TEST(StringOps, CaseInsensitiveCompareFoldsAsciiLikeWcscasecmp) {
  EXPECT_EQ(OdString(L"FrameBlock").iCompare(L"FRAMEBLOCK"), 0);
  EXPECT_EQ(OdString(L"abc").iCompare(OdString(L"ABC")), 0);
  EXPECT_LT(OdString(L"abc").iCompare(L"ABD"), 0);
  EXPECT_GT(OdString(L"b").iCompare(L"A"), 0);
  EXPECT_NE(OdString(L"abc").iCompare(L"abcd"), 0);
  // An empty string and a null pointer compare equal.
  EXPECT_EQ(OdString().iCompare(nullptr), 0);
}

TEST(StringOps, TrimRemovesWhiteSpaceAtTheEndsOnly) {
  OdString text(L" \t a b \r\n");
  // Each trim returns the string itself, so the calls chain on one object.
  text.trimLeft().trimRight();
  EXPECT_EQ(text, OdString(L"a b"));
  OdString blank(L"   ");
  EXPECT_TRUE(blank.trimRight().isEmpty());
  OdString slashes(L"//dir//");
  // With a character argument only that character is trimmed, every repetition of it at that end.
  EXPECT_EQ(slashes.trimRight(L'/').trimLeft(L'/'), OdString(L"dir"));
}

TEST(StringOps, FindAndReverseFind) {
  const OdString path(L"/a/b/c.dwg");
  // In "/a/b/c.dwg" the slashes sit at 0, 2 and 4, so the last is 4 and a search from 1 finds 2.
  EXPECT_EQ(path.reverseFind(L'/'), 4);
  EXPECT_EQ(path.find(L'/'), 0);
  EXPECT_EQ(path.find(L'/', 1), 2);
  EXPECT_EQ(path.find(L"c.d"), 5);
  EXPECT_EQ(path.find(L'z'), -1);
  // A start beyond the length yields -1, not an error.
  EXPECT_EQ(path.find(L'/', 99), -1);
  EXPECT_EQ(OdString().reverseFind(L'/'), -1);
}

TEST(StringOps, SlicesClampToTheString) {
  const OdString text(L"abcdef");
  EXPECT_EQ(text.left(2), OdString(L"ab"));
  EXPECT_EQ(text.left(99), text);
  EXPECT_TRUE(text.left(-1).isEmpty());
  EXPECT_EQ(text.right(2), OdString(L"ef"));
  EXPECT_EQ(text.right(99), text);
  EXPECT_EQ(text.mid(4), OdString(L"ef"));
  EXPECT_EQ(text.mid(1, 3), OdString(L"bcd"));
  EXPECT_TRUE(text.mid(6).isEmpty());
  // A negative start clamps to 0 and shortens the count by the same amount: positions -2 to 1
  // leave "ab".
  EXPECT_EQ(text.mid(-2, 4), OdString(L"ab"));
}

TEST(StringOps, CheckedAccessRaisesInvalidIndex) {
  OdString text(L"ab");
  EXPECT_EQ(text.getAt(1), L'b');
  text.setAt(0, L'x');
  EXPECT_EQ(text, OdString(L"xb"));
  // Each of -1, the length 2 and a far index raises an OdError with eInvalidIndex; setAt raises
  // the specific OdError_InvalidIndex type.
  for (int index : {-1, 2, 100}) {
    try {
      (void)text.getAt(index);
      ADD_FAILURE() << "no error for index " << index;
    } catch (const OdError& error) {
      EXPECT_EQ(error.code(), eInvalidIndex);
    }
  }
  EXPECT_THROW(text.setAt(2, L'y'), OdError_InvalidIndex);
}

TEST(StringOps, ConstructionFromWideText) {
  EXPECT_TRUE(OdString(static_cast<const OdChar*>(nullptr)).isEmpty());
  EXPECT_EQ(OdString(L"abcdef", 3), OdString(L"abc"));
  // A count beyond the text stops at its end.
  EXPECT_EQ(OdString(L"ab", 10), OdString(L"ab"));
  EXPECT_EQ(OdString(L'-', 3), OdString(L"---"));
  EXPECT_EQ(OdString(L"a") + L"b" + OdString(L"c"), OdString(L"abc"));
}

TEST(StringOps, ReplaceAndRemove) {
  OdString text(L"a.b.c");
  // replace and remove return how many changes they made; an empty search text changes nothing and
  // returns 0.
  EXPECT_EQ(text.replace(L'.', L'/'), 2);
  EXPECT_EQ(text, OdString(L"a/b/c"));
  EXPECT_EQ(text.replace(L"/", L"::"), 2);
  EXPECT_EQ(text, OdString(L"a::b::c"));
  EXPECT_EQ(text.remove(L':'), 4);
  EXPECT_EQ(text, OdString(L"abc"));
  EXPECT_EQ(text.replace(L"", L"x"), 0);
}

}  // namespace

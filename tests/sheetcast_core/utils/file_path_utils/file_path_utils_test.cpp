/*
 * Table tests for the FilePathUtils string helpers. ExtractDirectory and GetParentDir must agree
 * on every input. JoinPath must replace the base's trailing separators with exactly one slash.
 * TrimQuotedPath must strip outer spaces and quotes, then trailing separators. None of these touch
 * the file system.
 */
#include "utils/file_path_utils.h"

#include <gtest/gtest.h>

struct PathCase {
  const wchar_t* input;
  const wchar_t* expected;
};

TEST(FilePathUtilsTest, ExtractDirectoryAndGetParentDir) {
  // The cases expect the directory to be everything before the later of the last '/' and the last
  // '\\'. A separator at index 0, or no separator at all, gives "", which is why "/b.dwg" gives ""
  // and not "/".
  const PathCase cases[] = {
      {L"/a/b.dwg", L"/a"},
      {L"b.dwg", L""},
      {L"/b.dwg", L""},
      {L"", L""},
      {L"C:\\dir/sub\\x.dwg", L"C:\\dir/sub"},  // the later separator counts
      {L"C:\\dir\\sub/x.dwg", L"C:\\dir\\sub"},
      {L"/a/b/", L"/a/b"},
      {L"dir\\", L"dir"},
  };
  for (const PathCase& c : cases) {
    EXPECT_EQ(FilePathUtils::ExtractDirectory(c.input), OdString(c.expected)) << c.input;
    EXPECT_EQ(FilePathUtils::GetParentDir(c.input), OdString(c.expected)) << c.input;
  }
}

TEST(FilePathUtilsTest, JoinPath) {
  struct JoinCase {
    const wchar_t* base;
    const wchar_t* name;
    const wchar_t* expected;
  };
  // The cases expect trailing backslashes to be removed first and then trailing slashes. An empty
  // base returns the name alone; any other base is followed by one '/' and then the name. Traced:
  // "/fonts/\\\\" loses its two backslashes, then its slash, giving "/fonts/f.shx". A lone "/"
  // strips to nothing yet still gives "/f.shx".
  const JoinCase cases[] = {
      {L"", L"f.shx", L"f.shx"},
      {L"/", L"f.shx", L"/f.shx"},
      {L"/fonts", L"f.shx", L"/fonts/f.shx"},
      {L"/fonts\\\\", L"f.shx", L"/fonts/f.shx"},
      {L"/fonts//", L"f.shx", L"/fonts/f.shx"},
      {L"/fonts/\\\\", L"f.shx", L"/fonts/f.shx"},
      {L"/fonts\\/", L"f.shx", L"/fonts\\/f.shx"},  // only the trailing slash goes
      {L"/fonts", L"", L"/fonts/"},
      {L"/fonts", L"/abs", L"/fonts//abs"},  // the name is not examined
  };
  for (const JoinCase& c : cases) {
    EXPECT_EQ(FilePathUtils::JoinPath(c.base, c.name), OdString(c.expected)) << c.base << " + " << c.name;
  }
}

TEST(FilePathUtilsTest, TrimQuotedPath) {
  const PathCase cases[] = {
      {L"  \" C:\\My Fonts \"  ", L" C:\\My Fonts "},
      {L"\"C:\\Fonts\\\\\"", L"C:\\Fonts"},
      {L"/data/fonts/", L"/data/fonts"},
      {L"dir\\\\/", L"dir\\\\"},  // the slash goes after the backslashes were looked at
      {L"dir/\\\\", L"dir"},      // backslashes, then the slash before them
      {L"", L""},
  };
  for (const PathCase& c : cases) {
    EXPECT_EQ(FilePathUtils::TrimQuotedPath(c.input), OdString(c.expected)) << c.input;
  }
}

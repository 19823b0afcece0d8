/*
 * Exercises FileUtils against a fresh directory tree that SetUp makes with mkdtemp and TearDown
 * removes with rm -rf. The tests expect these probes to follow symbolic links. IsExistingDirectory
 * and FileExistsForRead must tell directories and regular files apart, and FileExistsForRead must
 * ignore permission bits. OdString paths must reach the file system as UTF-8. FindFileInPathList
 * must split a colon-separated list and take the first directory holding a regular file of that
 * name.
 */
#include "utils/file_utils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// A fresh directory tree under the system's temporary directory, removed afterwards.
class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/sheetcast_file_utils_XXXXXX";
    // An ASSERT failing inside SetUp stops the test before its body runs.
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    m_root = pattern;
  }
  void TearDown() override { std::system(("rm -rf '" + m_root + "'").c_str()); }

  std::string path(const std::string& relative) const { return m_root + "/" + relative; }
  // ASSERT in a void helper returns only from the helper, so a failed mkdir lets the calling test
  // continue.
  void makeDir(const std::string& relative) const { ASSERT_EQ(::mkdir(path(relative).c_str(), 0755), 0); }
  // Writes the single byte "x", which OpenInput later reads back.
  void makeFile(const std::string& relative) const { std::ofstream(path(relative)) << "x"; }
  static OdString od(const std::string& text) { return OdString(text.c_str()); }

  std::string m_root;
};

TEST_F(FileUtilsTest, KindOfEntry) {
  makeDir("dir");
  makeFile("file.txt");
  ASSERT_EQ(::symlink(path("file.txt").c_str(), path("link.txt").c_str()), 0);
  ASSERT_EQ(::symlink(path("dir").c_str(), path("dirlink").c_str()), 0);

  EXPECT_TRUE(FileUtils::IsExistingDirectory(od(path("dir"))));
  EXPECT_TRUE(FileUtils::IsExistingDirectory(od(path("dirlink"))));
  EXPECT_FALSE(FileUtils::IsExistingDirectory(od(path("file.txt"))));
  EXPECT_FALSE(FileUtils::IsExistingDirectory(od(path("missing"))));
  EXPECT_FALSE(FileUtils::IsExistingDirectory(OdString()));

  EXPECT_TRUE(FileUtils::FileExistsForRead(od(path("file.txt"))));
  EXPECT_TRUE(FileUtils::FileExistsForRead(od(path("link.txt"))));
  EXPECT_FALSE(FileUtils::FileExistsForRead(od(path("dir"))));
  EXPECT_FALSE(FileUtils::FileExistsForRead(od(path("missing"))));
  EXPECT_FALSE(FileUtils::FileExistsForRead(OdString()));
}

TEST_F(FileUtilsTest, UnreadableRegularFileStillCounts) {
  makeFile("secret.txt");
  ASSERT_EQ(::chmod(path("secret.txt").c_str(), 0), 0);
  EXPECT_TRUE(FileUtils::FileExistsForRead(od(path("secret.txt"))));
}

TEST_F(FileUtilsTest, NonAsciiPathsReachTheFileSystemAsUtf8) {
  makeFile("\xE5\xAE\x8B.txt");
  EXPECT_TRUE(FileUtils::FileExistsForRead(OdString((path("") + "\xE5\xAE\x8B.txt").c_str(), CP_UTF_8)));
}

TEST_F(FileUtilsTest, OpenInput) {
  makeFile("file.txt");
  std::ifstream untouched;
  // An empty path must fail without touching the stream: it stays closed with no error bits. A
  // missing file, by contrast, leaves the fail bit set.
  EXPECT_FALSE(FileUtils::OpenInput(untouched, OdString(), std::ios::binary));
  EXPECT_FALSE(untouched.is_open());
  EXPECT_TRUE(untouched.good());

  std::ifstream opened;
  EXPECT_TRUE(FileUtils::OpenInput(opened, od(path("file.txt")), std::ios::binary));
  char ch = 0;
  EXPECT_TRUE(opened.get(ch));
  EXPECT_EQ(ch, 'x');

  std::ifstream missing;
  EXPECT_FALSE(FileUtils::OpenInput(missing, od(path("missing")), std::ios::in));
  EXPECT_TRUE(missing.fail());
}

TEST_F(FileUtilsTest, FindFileInPathListTakesTheFirstDirectoryHoldingTheFile) {
  for (const char* dir : {"a", "b", "c"}) makeDir(dir);
  // A directory named like the file does not count; b and c hold the file.
  makeDir("a/f.shx");
  makeFile("b/f.shx");
  makeFile("c/f.shx");
  // Traced: the list splits at ':' into "<a>", " \"<b>/\" ", "" and "<c>". Spaces, quotes and the
  // trailing slash are trimmed and the empty piece is skipped. a holds only a directory named
  // f.shx, so b wins and the result is b + "/f.shx".
  const std::string list = path("a") + ": \"" + path("b") + "/\" ::" + path("c");
  EXPECT_EQ(FileUtils::FindFileInPathList(L"f.shx", od(list)), od(path("b") + "/f.shx"));

  std::remove(path("b/f.shx").c_str());
  EXPECT_EQ(FileUtils::FindFileInPathList(L"f.shx", od(list)), od(path("c") + "/f.shx"));

  EXPECT_TRUE(FileUtils::FindFileInPathList(L"g.shx", od(list)).isEmpty());
  EXPECT_TRUE(FileUtils::FindFileInPathList(L"f.shx", OdString()).isEmpty());
}

TEST_F(FileUtilsTest, FindFileInPathListFollowsLinksToFiles) {
  makeDir("a");
  makeFile("real.shx");
  ASSERT_EQ(::symlink(path("real.shx").c_str(), path("a/f.shx").c_str()), 0);
  // The result keeps the link's own path rather than its target.
  EXPECT_EQ(FileUtils::FindFileInPathList(L"f.shx", od(path("a"))), od(path("a") + "/f.shx"));
}

TEST_F(FileUtilsTest, FindFileInPathListCannotNameTheRootDirectory) {
  makeFile("f.shx");
  // Relative to the root, the file would be found through "/"; pieces made only of
  // separators, spaces and quotes are skipped.
  const OdString fromRoot = od(path("f.shx").substr(1));
  EXPECT_TRUE(FileUtils::FindFileInPathList(fromRoot, L"/").isEmpty());
  EXPECT_TRUE(FileUtils::FindFileInPathList(fromRoot, L" \"/\\\" :").isEmpty());
}

}  // namespace

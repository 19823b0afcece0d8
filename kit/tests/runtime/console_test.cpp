// The kit console writes bytes without setting standard output's orientation, so wide and byte
// writers of the process keep working together. Each case runs in a child process whose
// standard output is a fresh, unoriented file.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cwchar>
#include <fstream>
#include <functional>
#include <sstream>

#include "od_console.h"
#include "temp_dir.h"

namespace {

// Runs body in a child with stdout redirected to a new file; returns what the file holds.
std::string captureInChild(const std::function<void()>& body) {
  TempDir dir;
  const std::string path = (dir.path() / "stdout.txt").string();
  std::fflush(stdout);
  const pid_t child = ::fork();
  if (child == 0) {
    if (!std::freopen(path.c_str(), "w", stdout)) ::_exit(2);
    body();
    std::fflush(stdout);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child failed";
  std::ifstream input(path, std::ios::binary);
  std::ostringstream text;
  text << input.rdbuf();
  return text.str();
}

TEST(Console, MixesWithWideOutputWithoutSilencingIt) {
  const std::string output = captureInChild([] {
    std::fwprintf(stdout, L"[INFO] %ls\n", L"one");
    odPrintConsoleString(L"console %d %ls\n", 2, L"two");
    std::fwprintf(stdout, L"[INFO] %ls\n", L"three");
    std::fflush(stdout);
  });
  EXPECT_EQ(output, "[INFO] one\nconsole 2 two\n[INFO] three\n");
}

TEST(Console, LeavesAnUnorientedStreamUnoriented) {
  const std::string output = captureInChild([] {
    odPrintConsoleString(L"first\n");
    if (std::fwide(stdout, 0) != 0) ::_exit(3);
    std::fwprintf(stdout, L"wide\n");
    std::fflush(stdout);
    odPrintConsoleString(L"last\n");
  });
  EXPECT_EQ(output, "first\nwide\nlast\n");
}

TEST(Console, MixesWithByteOutputToo) {
  const std::string output = captureInChild([] {
    std::fputs("bytes\n", stdout);
    odPrintConsoleString(L"console\n");
    std::fputs("more bytes\n", stdout);
  });
  EXPECT_EQ(output, "bytes\nconsole\nmore bytes\n");
}

TEST(Console, ConvertsWithTheCurrentLocaleAndMarksWhatItCannot) {
  const std::string inC = captureInChild([] {
    std::setlocale(LC_ALL, "C");
    odPrintConsoleString(L"caf\u00e9 %s\n", "ok");
  });
  EXPECT_EQ(inC, "caf? ok\n");
  const std::string inUtf8 = captureInChild([] {
    if (!std::setlocale(LC_ALL, "C.UTF-8")) ::_exit(0);  // no UTF-8 locale here: nothing to check
    odPrintConsoleString(L"caf\u00e9\n");
  });
  if (!inUtf8.empty()) {
    EXPECT_EQ(inUtf8, "caf\xc3\xa9\n");
  }
}

}  // namespace

/*
 * Tests the trace logger's on/off switch, its "[LEVEL] text" line format, flushing, scoped timers,
 * and how it shares standard output with byte and wide writers, with locale conversion and with
 * threads. Most tests use the TraceLoggerTest fixture, which switches tracing on for the test and
 * off afterwards. Tests that depend on the state at load, or on the stream's orientation, run
 * their body in a forked child through expectInChildProcess. Output is read back through
 * StdoutCapture, and elapsedFromLine parses timer lines.
 */
#include "impl/trace_logger.h"

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cwchar>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "stdout_capture.h"

namespace {

using TraceLogger::Level;

// The switch is shared by every static TraceLogger call, so SetUp turns it on for each test.
// TearDown turns it off again even when a test fails partway through.
class TraceLoggerTest : public ::testing::Test {
 protected:
  void SetUp() override { TraceLogger::SetEnabled(true); }
  void TearDown() override { TraceLogger::SetEnabled(false); }
};

// Runs body in a child process, so what it does to standard output and the switch stays there.
// Each test runs in a process of its own under CTest, so a child of the first test sees the
// state at load. (A fork, not a re-execution: the 32-bit tests run under an emulator.)
void expectInChildProcess(void (*body)()) {
  // The child reports through its exit status. The body may exit nonzero itself, or any failed
  // expectation inside it becomes exit code 1. The empty pattern accepts whatever the child writes
  // to stderr.
  EXPECT_EXIT(
      {
        body();
        std::exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(TraceLoggerAtLoad, WritesNothingBeforeItIsSwitchedOn) {
  expectInChildProcess([] {
    StdoutCapture capture;
    TraceLogger::Info(L"hidden");
    TraceLogger::Error(L"hidden");
    // Either a written byte or a switch that already reads true fails the child with exit code 1.
    if (!capture.text().empty() || TraceLogger::IsEnabled()) std::exit(1);
  });
}

TEST_F(TraceLoggerTest, LinesHaveTheLevelWordAndTheText) {
  struct LineCase {
    Level level;
    const wchar_t* message;
    const char* expected;
  };
  // A level outside the enum, such as 7, is written as INFO. An empty message still gives the
  // level word, a space and the newline.
  const LineCase cases[] = {
      {Level::Error, L"x", "[ERROR] x\n"},
      {Level::Warn, L"disk low", "[WARN] disk low\n"},
      {Level::Info, L"api: runtime initialized", "[INFO] api: runtime initialized\n"},
      {static_cast<Level>(7), L"odd", "[INFO] odd\n"},
      {Level::Info, L"", "[INFO] \n"},
  };
  // A fresh capture per case makes each expected text exactly one line.
  for (const LineCase& c : cases) {
    StdoutCapture capture;
    TraceLogger::Log(c.level, c.message);
    EXPECT_EQ(capture.text(), c.expected);
  }
  // The shorthand calls pick their levels, and Log without a level writes INFO.
  StdoutCapture capture;
  TraceLogger::Info(L"i");
  TraceLogger::Warn(L"w");
  TraceLogger::Error(L"e");
  TraceLogger::Log(L"l");
  EXPECT_EQ(capture.text(), "[INFO] i\n[WARN] w\n[ERROR] e\n[INFO] l\n");
}

TEST_F(TraceLoggerTest, SwitchedOffWritesNothing) {
  StdoutCapture capture;
  // The capture spans the switch-off, so a hidden line that was buffered and written later at
  // switch-on would still show up here.
  TraceLogger::SetEnabled(false);
  EXPECT_FALSE(TraceLogger::IsEnabled());
  TraceLogger::Error(L"hidden");
  TraceLogger::SetEnabled(true);
  EXPECT_TRUE(TraceLogger::IsEnabled());
  TraceLogger::Error(L"shown");
  EXPECT_EQ(capture.text(), "[ERROR] shown\n");
}

TEST_F(TraceLoggerTest, LineIsFlushedAtOnce) {
  StdoutCapture capture;
  TraceLogger::Info(L"now");
  // Read the file without flushing stdio first.
  std::FILE* copy = std::fopen("/proc/self/fd/1", "rb");
  ASSERT_NE(copy, nullptr);
  char buffer[64] = {};
  const std::size_t length = std::fread(buffer, 1, sizeof(buffer) - 1, copy);
  std::fclose(copy);
  EXPECT_EQ(std::string(buffer, length), "[INFO] now\n");
}

long long elapsedFromLine(const std::string& line, const std::string& name) {
  // name is spliced into the pattern as it is, so callers pass it already regex-escaped. The whole
  // text, including the newline, must match, otherwise the result is -1.
  const std::regex pattern("\\[INFO\\] " + name + " \\| elapsed=(-?[0-9]+) ms\n");
  std::smatch match;
  if (!std::regex_match(line, match, pattern)) return -1;
  return std::stoll(match[1]);
}

TEST_F(TraceLoggerTest, TimerWritesItsNameAndWholeMilliseconds) {
  StdoutCapture capture;
  const auto before = std::chrono::steady_clock::now();
  {
    TraceLogger::ScopedTimer timer(L"api.apply_params", Level::Info);
    // Sleeping 5.5 ms means the truncated whole milliseconds can be no less than 5.
    std::this_thread::sleep_for(std::chrono::microseconds(5500));
  }
  const auto after = std::chrono::steady_clock::now();
  const long long outerMs = std::chrono::duration_cast<std::chrono::milliseconds>(after - before).count();
  const long long elapsed = elapsedFromLine(capture.text(), "api\\.apply_params");
  EXPECT_GE(elapsed, 5);
  // The outer span contains the timer's span; the +1 allows for the two truncations. For example,
  // 5.9 ms inside gives 5, and 6.4 ms outside gives 6.
  EXPECT_LE(elapsed, outerMs + 1);
}

TEST_F(TraceLoggerTest, TimerLeftByAnExceptionStillWrites) {
  StdoutCapture capture;
  try {
    // Unwinding runs the timer's destructor, so a line is still written; a result of at least 0
    // means the line matched.
    TraceLogger::ScopedTimer timer(L"scope", Level::Info);
    throw std::runtime_error("leave");
  } catch (const std::runtime_error&) {
  }
  EXPECT_GE(elapsedFromLine(capture.text(), "scope"), 0);
}

// The switch is read when the timer ends, not when it starts. "off" starts on and ends off, so
// nothing is written. "on" starts off and ends on, so it is written at WARN.
TEST_F(TraceLoggerTest, TimerFollowsTheSwitchAtItsEnd) {
  StdoutCapture capture;
  {
    TraceLogger::ScopedTimer suppressed(L"off", Level::Info);
    TraceLogger::SetEnabled(false);
  }
  {
    TraceLogger::ScopedTimer written(L"on", Level::Warn);
    TraceLogger::SetEnabled(true);
  }
  const std::string text = capture.text();
  EXPECT_TRUE(std::regex_match(text, std::regex("\\[WARN\\] on \\| elapsed=[0-9]+ ms\n"))) << text;
}

TEST_F(TraceLoggerTest, NestedTimersWriteInnerFirst) {
  StdoutCapture capture;
  {
    TraceLogger::ScopedTimer outer(L"outer", Level::Info);
    // inner is declared after outer, so it is destroyed, and writes, first.
    TraceLogger::ScopedTimer inner(L"inner", Level::Info);
  }
  const std::string text = capture.text();
  EXPECT_LT(text.find("inner"), text.find("outer"));
}

// Byte writes through printf and fputs stay in order with trace lines, with nothing lost or
// reordered.
TEST_F(TraceLoggerTest, ByteOutputAroundTraceLinesKeepsAppearing) {
  StdoutCapture capture;
  std::printf("before ");
  TraceLogger::Info(L"line");
  std::printf("after\n");
  std::fputs("bytes\n", stdout);
  TraceLogger::Warn(L"again");
  EXPECT_EQ(capture.text(), "before [INFO] line\nafter\nbytes\n[WARN] again\n");
}

// Reopening gives standard output no orientation again (the test framework has written bytes).
void reopenStdoutUnoriented() { std::freopen(nullptr, "a", stdout); }

// A query mode of 0 makes fwide report without changing anything; 0 means the logger left the
// stream unoriented, so the later wprintf can still make it wide.
TEST(TraceLoggerOrientation, TraceLinesLeaveStandardOutputUnoriented) {
  expectInChildProcess([] {
    StdoutCapture capture;
    reopenStdoutUnoriented();
    TraceLogger::SetEnabled(true);
    TraceLogger::Info(L"line");
    if (std::fwide(stdout, 0) != 0) std::exit(1);
    std::wprintf(L"wide after\n");  // a host may still choose wide output afterwards
    if (capture.text() != "[INFO] line\nwide after\n") std::exit(2);
  });
}

// The stream is wide before the logger writes; its line must still appear after the wide text.
TEST(TraceLoggerOrientation, LinesAppearOnAStreamSomeoneMadeWide) {
  expectInChildProcess([] {
    StdoutCapture capture;
    reopenStdoutUnoriented();
    std::fwide(stdout, 1);
    std::wprintf(L"wide ");
    TraceLogger::SetEnabled(true);
    TraceLogger::Info(L"line");
    if (capture.text() != "wide [INFO] line\n") std::exit(1);
  });
}

TEST_F(TraceLoggerTest, TextIsConvertedWithTheLocaleAndUnconvertibleBecomesQuestionMark) {
  // LC_CTYPE is process state, so it is saved here and restored at the end. In "C" the character
  // cannot be converted and becomes '?'. In C.UTF-8, when that locale exists, it becomes its three
  // UTF-8 bytes.
  const std::string saved = std::setlocale(LC_CTYPE, nullptr);
  {
    std::setlocale(LC_CTYPE, "C");
    StdoutCapture capture;
    TraceLogger::Info(L"\u5b8b.shx");
    EXPECT_EQ(capture.text(), "[INFO] ?.shx\n");
  }
  if (std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr) {
    StdoutCapture capture;
    TraceLogger::Info(L"\u5b8b.shx");
    EXPECT_EQ(capture.text(), "[INFO] \xE5\xAE\x8B.shx\n");
  }
  std::setlocale(LC_CTYPE, saved.c_str());
}

// There are 4 threads × 200 lines = 800. Every line must match whole, so none were split or mixed,
// and the count shows none were lost.
TEST_F(TraceLoggerTest, LinesFromThreadsNeverInterleave) {
  StdoutCapture capture;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      OdString message;
      message.format(L"thread %d writes a line long enough to be split by a careless writer", t);
      for (int i = 0; i < 200; ++i) TraceLogger::Info(message);
    });
  }
  for (std::thread& thread : threads) thread.join();
  std::istringstream lines(capture.text());
  std::string line;
  int count = 0;
  const std::regex whole("\\[INFO\\] thread [0-3] writes a line long enough to be split by a careless writer");
  while (std::getline(lines, line)) {
    EXPECT_TRUE(std::regex_match(line, whole)) << line;
    ++count;
  }
  EXPECT_EQ(count, 800);
}

}  // namespace

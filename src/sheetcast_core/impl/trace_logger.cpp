#include "impl/trace_logger.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cwchar>
#include <mutex>
#include <string>

namespace TraceLogger {
namespace {

bool g_traceEnabled = false;
std::mutex g_traceMutex;

const OdChar* levelToText(Level level) {
  switch (level) {
    case Level::Warn: return L"WARN";
    case Level::Error: return L"ERROR";
    default: return L"INFO";
  }
}

// The bytes a wide write would produce in the current character-type locale, with '?' for a
// character the locale cannot represent.
std::string toLocaleBytes(const std::wstring& text) {
  std::string bytes;
  bytes.reserve(text.size());
  std::mbstate_t state{};
  char buffer[MB_LEN_MAX];
  for (wchar_t ch : text) {
    const std::size_t length = std::wcrtomb(buffer, ch, &state);
    if (length == static_cast<std::size_t>(-1)) {
      bytes += '?';
      state = std::mbstate_t{};
      continue;
    }
    bytes.append(buffer, length);
  }
  return bytes;
}

// Standard output's orientation is never set here (a byte write through stdio would make it
// byte-oriented and silence a wide writer, and the reverse): what stdio holds is flushed, then
// the line's bytes go straight to the stream's file descriptor.
void writeLine(const std::wstring& line) {
  const std::string bytes = toLocaleBytes(line);
  std::fflush(stdout);
  const int fd = ::fileno(stdout);
  if (fd < 0) return;
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;  // a failed write loses the line, as the trace promises
    written += static_cast<std::size_t>(count);
  }
}

long long steadyMilliseconds() {
  const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
  return static_cast<long long>(nanoseconds.count() / 1000000);
}

}  // namespace

void SetEnabled(bool enabled) {
  std::lock_guard<std::mutex> lock(g_traceMutex);
  g_traceEnabled = enabled;
}

bool IsEnabled() {
  std::lock_guard<std::mutex> lock(g_traceMutex);
  return g_traceEnabled;
}

void Log(Level level, const OdString& message) {
  std::lock_guard<std::mutex> lock(g_traceMutex);
  if (!g_traceEnabled) return;
  std::wstring line;
  line.reserve(static_cast<std::size_t>(message.getLength()) + 10);
  line += L'[';
  line += levelToText(level);
  line += L"] ";
  line += message.c_str();  // the text up to its first zero character, as "%ls" takes it
  line += L'\n';
  writeLine(line);
}

void Log(const OdString& message) { Log(Level::Info, message); }
void Info(const OdString& message) { Log(Level::Info, message); }
void Warn(const OdString& message) { Log(Level::Warn, message); }
void Error(const OdString& message) { Log(Level::Error, message); }

ScopedTimer::ScopedTimer(const OdString& name, Level level)
    : m_name(name), m_level(level), m_startTick(steadyMilliseconds()) {}

ScopedTimer::~ScopedTimer() {
  try {
    const long long elapsedMs = steadyMilliseconds() - m_startTick;
    OdString message;
    message.format(L"%ls | elapsed=%lld ms", m_name.c_str(), elapsedMs);
    Log(m_level, message);
  } catch (...) {
    // A timer line is diagnostics only; losing it must not end the program during unwinding.
  }
}

}  // namespace TraceLogger

#include "od_console.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <string>

#include "od_string.h"

namespace {

// The bytes a wide write would produce: wcrtomb in the current locale, '?' where it fails.
std::string toLocaleBytes(const OdString& text) {
  std::string bytes;
  std::mbstate_t state{};
  char buffer[MB_LEN_MAX];
  for (OdChar ch : text.str()) {
    const std::size_t count = std::wcrtomb(buffer, ch, &state);
    if (count == static_cast<std::size_t>(-1)) {
      bytes += '?';
      state = std::mbstate_t{};
      continue;
    }
    bytes.append(buffer, count);
  }
  return bytes;
}

void writeAll(int descriptor, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;  // nowhere to report a console failure
    written += static_cast<std::size_t>(count);
  }
}

}  // namespace

void odPrintConsoleString(const OdChar* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  OdString text;
  text.formatV(fmt, args);
  va_end(args);
  const std::string bytes = toLocaleBytes(text);
  // Whatever either kind of writer buffered goes first; fflush never sets the orientation, and
  // the descriptor write bypasses it, so wide and byte writers both keep working.
  std::fflush(stdout);
  writeAll(STDOUT_FILENO, bytes);
}

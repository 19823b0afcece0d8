/*
 * Turns the library's progress calls into text on one stream: on a terminal drawBar rewrites a
 * single line in place, and elsewhere writeLine prints a new line at each task start and quarter
 * step. m_lastMessage and m_lastPercent are shared by both paths to suppress repeats, and
 * m_lineOpen lets Release end an in-place line with a newline.
 */
#include "progress_bar.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "utf8_text.h"

namespace {

int terminalColumns(std::FILE* stream) {
  winsize size{};
  // The width comes from the terminal's window size; a failed query, as on a file or pipe, or a
  // width of 20 or less falls back to 80.
  if (::ioctl(::fileno(stream), TIOCGWINSZ, &size) == 0 && size.ws_col > 20) return size.ws_col;
  return 80;
}

// The first count characters of UTF-8 text, never cutting a sequence.
std::string clipUtf8(const std::string& text, std::size_t count) {
  std::size_t characters = 0;
  for (std::size_t index = 0; index < text.size(); ++index) {
    const bool lead = (static_cast<unsigned char>(text[index]) & 0xC0) != 0x80;
    // Only bytes outside the 10xxxxxx pattern start a character, so the cut falls just before the
    // lead byte of character number count: for count 2 and "aéb" (61 C3 A9 62) it returns the
    // first three bytes, "aé".
    if (lead && characters++ == count) return text.substr(0, index);
  }
  return text;
}

}  // namespace

ProgressBar::ProgressBar(std::FILE* stream, bool interactive) : m_stream(stream), m_interactive(interactive) {}

void ProgressBar::OnProgress(const sheetcast::ExportChar* message, float percent) {
  const std::string text = EncodeUtf8(message ? std::wstring(message) : std::wstring());
  // NaN and infinities read as 0, and other values are truncated into 0..100, so 99.9 shows as 99.
  const int whole = std::isfinite(percent) ? std::clamp(static_cast<int>(percent), 0, 100) : 0;
  if (m_interactive) {
    drawBar(text, whole);
    return;
  }
  // Without a terminal: one line when a task starts and one each time it passes a quarter.
  const bool newTask = text != m_lastMessage || whole < m_lastPercent;
  // Quarters use integer division: going from 20 to 30 moves the quarter from 0 to 1 and prints,
  // while going from 30 to 45 stays at 1 and does not.
  if (newTask || whole / 25 > m_lastPercent / 25) writeLine(text, whole);
  m_lastMessage = text;
  m_lastPercent = whole;
}

void ProgressBar::drawBar(const std::string& message, int percent) {
  // Identical updates are skipped, so repeated calls with the same text and percent produce no
  // terminal output.
  if (message == m_lastMessage && percent == m_lastPercent) return;
  m_lastMessage = message;
  m_lastPercent = percent;
  const int width = 30;
  // The bar has 30 cells: 50 percent fills 15 of them and 99 fills 29.
  const int filled = percent * width / 100;
  std::string line = "\r[" + std::string(static_cast<std::size_t>(filled), '#') +
                     std::string(static_cast<std::size_t>(width - filled), '.') + "] ";
  char number[8];
  std::snprintf(number, sizeof(number), "%3d%% ", percent);
  line += number;
  // The brackets, the 30 cells and the percentage take 39 columns, which leaves the message 41 of
  // 80 columns.
  const int room = terminalColumns(m_stream) - (width + 8) - 1;
  line += clipUtf8(message, static_cast<std::size_t>(std::max(room, 0)));
  std::fputs(line.c_str(), m_stream);
  std::fputs("\x1b[K", m_stream);  // clear what a longer earlier message left
  std::fflush(m_stream);
  // This records that the cursor sits after the bar, so that Release ends the line.
  m_lineOpen = true;
}

void ProgressBar::writeLine(const std::string& message, int percent) {
  std::fprintf(m_stream, "[%3d%%] %s\n", percent, message.c_str());
  std::fflush(m_stream);
}

void ProgressBar::Release() {
  ++m_releaseCount;
  // Only an in-place bar leaves the cursor mid-line; plain lines already end with a newline.
  if (m_lineOpen) std::fputs("\n", m_stream);
  m_lineOpen = false;
  std::fflush(m_stream);
}

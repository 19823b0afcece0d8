#pragma once
// The host's progress callback: a bar redrawn in place on a terminal, a few plain lines
// otherwise (standard error redirected to a file or a pipe).
#include <cstdio>
#include <string>

#include "sheetcast_core/export_params.h"

class ProgressBar : public sheetcast::ProgressMeterCallback {
 public:
  // Writes to stream; interactive chooses the in-place bar.
  ProgressBar(std::FILE* stream, bool interactive);
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;
  ~ProgressBar() = default;

  void OnProgress(const sheetcast::ExportChar* message, float percent) override;
  // Ends the bar's line; the library calls it once when it is done with the callback.
  void Release() override;

  int releaseCount() const { return m_releaseCount; }

 private:
  void drawBar(const std::string& message, int percent);
  void writeLine(const std::string& message, int percent);

  std::FILE* m_stream;
  bool m_interactive;
  std::string m_lastMessage;
  int m_lastPercent = -1;
  bool m_lineOpen = false;
  int m_releaseCount = 0;
};

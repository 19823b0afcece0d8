#pragma once
// The process-wide trace: one line "[LEVEL] text" per message on standard output, written only
// while the switch is on (it is off until a conversion switches it on), flushed at once.
#include "od_string.h"

namespace TraceLogger {

enum class Level : int { Info = 0, Warn = 1, Error = 2 };

// Turns the trace on or off for every later line.
void SetEnabled(bool enabled);
bool IsEnabled();

// Each writes one whole line at its level when the trace is on, and nothing otherwise. Lines
// from different threads never interleave. Writing never fails visibly and never throws for
// a failed write.
void Log(Level level, const OdString& message);
void Log(const OdString& message);
void Info(const OdString& message);
void Warn(const OdString& message);
void Error(const OdString& message);

// Writes "<name> | elapsed=<ms> ms" at its level when it is destroyed, also when its scope is
// left by an exception; the switch is read at that moment. The destructor never throws.
class ScopedTimer {
 public:
  ScopedTimer(const OdString& name, Level level);
  ~ScopedTimer();
  ScopedTimer(const ScopedTimer&) = delete;
  ScopedTimer& operator=(const ScopedTimer&) = delete;

 private:
  OdString m_name;
  Level m_level;
  long long m_startTick;
};

}  // namespace TraceLogger

#pragma once
// printf-style trace lines for the export controller's steps. The texts are formatted with the
// kit string's format, so every argument must have the exact type its conversion names.
#include <cstdarg>
#include <limits>

#include "impl/trace_logger.h"
#include "od_string.h"

namespace export_controller_trace {

inline OdString formatText(const wchar_t* format, va_list args) {
  OdString text;
  text.formatV(format, args);
  return text;
}

inline void logf(TraceLogger::Level level, const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  const OdString text = formatText(format, args);
  va_end(args);
  TraceLogger::Log(level, text);
}

inline OdString textf(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  const OdString text = formatText(format, args);
  va_end(args);
  return text;
}

// A double as an int for "%d": truncated toward zero, saturated at the int range, 0 for NaN, so
// no out-of-range conversion happens.
inline int truncatedToInt(double value) {
  if (!(value == value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(value);
}

}  // namespace export_controller_trace

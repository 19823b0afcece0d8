#pragma once
// The kit console: standard output.
#include "od_types.h"

// Formats like OdString::format and writes the text to standard output as the bytes a wide
// write would produce: each character converted with the current locale (wcrtomb), '?' for a
// character it cannot convert. Standard output's orientation is never set or changed: the
// stream is flushed and the bytes go to its file descriptor, so byte and wide writers of the
// process keep working together.
void odPrintConsoleString(const OdChar* fmt, ...);

#pragma once
// The command line of sheetcast-convert: options into a request record, and the two paths.
#include <string>

#include "sheetcast_core/export_params.h"

struct ConvertCommand {
  sheetcast::ExportParams params;
  std::wstring inputPath;
  std::wstring outputPath;
  bool showHelp = false;
  bool showVersion = false;
  bool showProgress = true;  // the host's own progress bar on standard error
};

// Fills command from argv. False with a one-line reason in error when an option is unknown, a
// value does not parse, a text is not UTF-8 or the two paths are not both given.
bool ParseCommandLine(int argc, char** argv, ConvertCommand& command, std::string& error);

// The --help text.
std::string UsageText(const char* programName);

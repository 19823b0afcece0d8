// sheetcast-convert [options] INPUT OUTPUT.pdf: one conversion through libsheetcast_core, with a
// progress bar on standard error and the library's result code as exit status.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "command_line.h"
#include "progress_bar.h"
#include "sheetcast_core/sheetcast_api.h"
#include "utf8_text.h"

namespace {

constexpr int kCommandLineError = 2;

// Gives text for the result codes the host knows, and the generic wording for any other code.
const char* resultName(sheetcast::ExportResult code) {
  switch (code) {
    case 5: return "eInvalidInput: a path is missing, input and output are the same file, or the request could not be applied";
    case 57: return "eFileNotFound: the drawing could not be found or read";
    case 314: return "eExtendedError: the PDF export failed";
    default: return "an error of the drawing kit";
  }
}

// Exit statuses hold 0..255: a code that does not fit still must not read as success.
int exitStatusFor(sheetcast::ExportResult code) {
  if (code == sheetcast::kExportOk) return 0;
  // Codes 1 to 255 pass through unchanged, so 57 exits as 57; a negative code or one above 255,
  // such as 314, exits as 1.
  if (code > 0 && code <= 255) return code;
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  ConvertCommand command;
  std::string error;
  // A parse error exits with 2 before anything else runs; help and version are then answered with
  // status 0 and no conversion.
  if (!ParseCommandLine(argc, argv, command, error)) {
    std::fprintf(stderr, "sheetcast-convert: %s\nTry 'sheetcast-convert --help'.\n", error.c_str());
    return kCommandLineError;
  }
  if (command.showHelp) {
    std::fputs(UsageText("sheetcast-convert").c_str(), stdout);
    return 0;
  }
  if (command.showVersion) {
    std::printf("sheetcast-convert with libsheetcast_core %s\n", Sheetcast_GetVersion());
    return 0;
  }

  // Whether standard error is a terminal chooses between the in-place bar and plain lines. The bar
  // lives on main's stack, so it outlives the export call that holds its address; without
  // showProgress the library gets no callback at all.
  ProgressBar progressBar(stderr, ::isatty(::fileno(stderr)) != 0);
  if (command.showProgress) command.params.m_progress_meter_callback = &progressBar;

  const sheetcast::ExportResult result =
      Sheetcast_ExportPdfWithParams(command.inputPath.c_str(), command.outputPath.c_str(), command.params);
  // On failure the input path is printed as UTF-8 and the exit status comes from exitStatusFor;
  // the tracing hint is added only when the library's log output was off.
  if (result != sheetcast::kExportOk) {
    std::fprintf(stderr, "sheetcast-convert: conversion of %s failed with code %d (%s)%s\n",
                 EncodeUtf8(command.inputPath).c_str(), static_cast<int>(result), resultName(result),
                 command.params.m_enable_log_output ? "" : "; --trace shows the details");
    return exitStatusFor(result);
  }
  std::fprintf(stderr, "sheetcast-convert: wrote %s\n", EncodeUtf8(command.outputPath).c_str());
  return 0;
}

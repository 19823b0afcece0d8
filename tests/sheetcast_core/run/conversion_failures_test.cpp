// Conversions that fail: each gives its result code and trace line, releases the callback as
// promised and leaves the kit shut down.
#include <gtest/gtest.h>

#include <unistd.h>

#include <regex>
#include <stdexcept>

#include "conversion_fixture.h"
#include "od_error.h"
#include "od_initialize.h"
#include "od_result.h"
#include "od_rx_module.h"
#include "sheetcast_api.h"
#include "stdout_capture.h"

namespace {

const std::string kSample = SHEETCAST_SAMPLE_DRAWING;
const std::string kFixtures = SHEETCAST_RUN_FIXTURES;
// The line of the outermost timer. The failure tests check that it is the last line of the trace.
const char* kTotalLine = "\\[INFO\\] api\\.export\\.total \\| elapsed=[0-9]+ ms";

struct Outcome {
  sheetcast::ExportResult result;
  std::string trace;
};

// Tracing is switched on through the request's own flag, not through SetEnabled. The capture
// covers exactly this one call and ends when the function returns.
Outcome convert(const wchar_t* input, const wchar_t* output, RecordingCallback* callback) {
  sheetcast::ExportParams params;
  params.m_enable_log_output = true;
  params.m_progress_meter_callback = callback;
  StdoutCapture capture;
  const sheetcast::ExportResult result = sheetcast::ExportPdfWithParams(input, output, params);
  return {result, capture.text()};
}

// Each line must match the whole pattern; the regex is compiled again for every line.
bool hasLine(const std::string& trace, const std::string& pattern) {
  for (const std::string& line : splitLines(trace)) {
    if (std::regex_match(line, std::regex(pattern))) return true;
  }
  return false;
}

// Each case must give exactly two lines: the refusal, then the total timer's line, so the total
// timer wraps even this early exit. The callback sees no calls at all, so it is never released on
// this path.
TEST(ConversionFailuresTest, NullPathsAreRefusedBeforeAnythingStarts) {
  const std::wstring path = wide(kSample);
  const struct {
    const wchar_t* input;
    const wchar_t* output;
  } cases[] = {{nullptr, L"/tmp/x.pdf"}, {path.c_str(), nullptr}, {nullptr, nullptr}};
  for (const auto& c : cases) {
    RecordingCallback callback;
    const Outcome outcome = convert(c.input, c.output, &callback);
    EXPECT_EQ(outcome.result, eInvalidInput);
    EXPECT_EQ(callback.calls, "");
    const std::vector<std::string> lines = splitLines(outcome.trace);
    ASSERT_EQ(lines.size(), 2u) << outcome.trace;
    EXPECT_EQ(lines[0], "[ERROR] api: input or output path is null");
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(kTotalLine))) << lines[1];
    EXPECT_FALSE(odIsInitialized());
  }
}

// There are three spellings of one file: the same path, a symlink to it named alias.pdf, and a
// path through "./". Each must be refused before the runtime starts, with no "runtime initialized"
// line, and the drawing's bytes must stay as they were.
TEST(ConversionFailuresTest, InputAndOutputNamingOneFileIsRefused) {
  ScratchDirectory scratch;
  const std::string drawing = scratch.path("same.dxf");
  std::ofstream(drawing, std::ios::binary) << readFile(kSample);
  ASSERT_EQ(::symlink(drawing.c_str(), scratch.path("alias.pdf").c_str()), 0);
  const std::string before = readFile(drawing);

  for (const std::string& output : {drawing, scratch.path("alias.pdf"), scratch.path("./same.dxf")}) {
    RecordingCallback callback;
    const Outcome outcome = convert(wide(drawing).c_str(), wide(output).c_str(), &callback);
    EXPECT_EQ(outcome.result, eInvalidInput) << output;
    EXPECT_EQ(callback.calls, "");
    EXPECT_TRUE(hasLine(outcome.trace, "\\[ERROR\\] api: input and output name the same file")) << outcome.trace;
    EXPECT_FALSE(hasLine(outcome.trace, ".*runtime initialized.*")) << outcome.trace;
    EXPECT_EQ(readFile(drawing), before);
  }
}

// The kit's file-not-found code is returned as the result. The callback's last call is its one
// release, and no output file is left.
TEST(ConversionFailuresTest, MissingDrawingGivesTheKitsFileNotFound) {
  ScratchDirectory scratch;
  RecordingCallback callback;
  const Outcome outcome = convert(scratch.widePath("missing.dxf").c_str(), scratch.widePath("out.pdf").c_str(), &callback);
  EXPECT_EQ(outcome.result, eFileNotFound);
  EXPECT_TRUE(hasLine(outcome.trace, "\\[ERROR\\] api: OdError=.+")) << outcome.trace;
  EXPECT_EQ(callback.releaseCount(), 1);
  EXPECT_EQ(callback.calls.back(), 'R');
  EXPECT_FALSE(fileExists(scratch.path("out.pdf")));
  EXPECT_FALSE(odIsInitialized());
}

// Reading fails before the parameters are applied, so there is no apply_params timer line, yet the
// total timer's line is still last.
TEST(ConversionFailuresTest, FileThatIsNotADrawingGives57AndOneRelease) {
  ScratchDirectory scratch;
  RecordingCallback callback;
  const Outcome outcome = convert(wide(kFixtures + "/not_a_drawing.dxf").c_str(),
                                  scratch.widePath("out.pdf").c_str(), &callback);
  EXPECT_EQ(outcome.result, eFileNotFound);
  EXPECT_TRUE(hasLine(outcome.trace, "\\[ERROR\\] api: read drawing failed")) << outcome.trace;
  EXPECT_FALSE(hasLine(outcome.trace, ".*apply_params.*"));
  EXPECT_TRUE(std::regex_match(splitLines(outcome.trace).back(), std::regex(kTotalLine)));
  EXPECT_EQ(callback.releaseCount(), 1);
  EXPECT_EQ(callback.calls.back(), 'R');
  EXPECT_FALSE(fileExists(scratch.path("out.pdf")));
  EXPECT_FALSE(odIsInitialized());
}

// Hides a registered kit module for the life of the object.
class HiddenModule {
 public:
  // Hiding lasts exactly as long as the object. The destructor un-hides it even when an assertion
  // leaves the test early. Copying is deleted so each hide has a single matching un-hide.
  explicit HiddenModule(const wchar_t* name) : m_name(name) { odrxHideModuleForTesting(m_name, true); }
  ~HiddenModule() { odrxHideModuleForTesting(m_name, false); }
  HiddenModule(const HiddenModule&) = delete;
  HiddenModule& operator=(const HiddenModule&) = delete;

 private:
  OdString m_name;
};

// The order shows performExport closing its own timer before the api level logs its failure.
TEST(ConversionFailuresTest, MissingPdfExportModuleGives314) {
  ScratchDirectory scratch;
  RecordingCallback callback;
  HiddenModule hidden(L"TD_PdfExport");
  const Outcome outcome = convert(wide(kSample).c_str(), scratch.widePath("out.pdf").c_str(), &callback);
  EXPECT_EQ(outcome.result, eExtendedError);
  const std::vector<std::string> lines = splitLines(outcome.trace);
  const auto failed = std::find(lines.begin(), lines.end(), "[ERROR] performExport: create Pdf Exporter failed");
  ASSERT_NE(failed, lines.end()) << outcome.trace;
  // Checks that both lines after the error exist before they are dereferenced.
  ASSERT_LT(failed + 2, lines.end());
  EXPECT_TRUE(std::regex_match(*(failed + 1), std::regex("\\[INFO\\] performExport\\.total \\| elapsed=[0-9]+ ms")));
  EXPECT_EQ(*(failed + 2), "[ERROR] api: performExport failed");
  EXPECT_EQ(callback.releaseCount(), 1);
  EXPECT_FALSE(fileExists(scratch.path("out.pdf")));
  EXPECT_FALSE(odIsInitialized());
}

// With trace off, the only output is the console warning, so it is written whatever the switch
// says, and the conversion still succeeds.
TEST(ConversionFailuresTest, MissingFontEngineOnlyWarnsOnTheConsole) {
  ScratchDirectory scratch;
  HiddenModule hidden(L"TD_FtFontEngine");
  sheetcast::ExportParams params;  // trace off: the warning is the kit console's, not the trace's
  StdoutCapture capture;
  const sheetcast::ExportResult result =
      sheetcast::ExportPdfWithParams(wide(kSample).c_str(), scratch.widePath("out.pdf").c_str(), params);
  EXPECT_EQ(result, sheetcast::kExportOk);
  EXPECT_EQ(capture.text(), "Warning: TD_FtFontEngine module not loaded, font rendering may be incomplete\n");
}

// A missing output directory passes the kit's cantOpenFile code through, with one release and the
// total line last.
TEST(ConversionFailuresTest, OutputDirectoryThatDoesNotExistGivesTheKitsCode) {
  ScratchDirectory scratch;
  RecordingCallback callback;
  const Outcome outcome =
      convert(wide(kSample).c_str(), scratch.widePath("no/such/dir/out.pdf").c_str(), &callback);
  EXPECT_EQ(outcome.result, eCantOpenFile);
  EXPECT_TRUE(hasLine(outcome.trace, "\\[ERROR\\] api: OdError=.+")) << outcome.trace;
  EXPECT_TRUE(std::regex_match(splitLines(outcome.trace).back(), std::regex(kTotalLine)));
  EXPECT_EQ(callback.releaseCount(), 1);
  EXPECT_EQ(callback.calls.back(), 'R');
  EXPECT_FALSE(odIsInitialized());
}

// Writes a line of its own when released, so the trace shows where Release came.
class ReleaseMarkingCallback : public RecordingCallback {
 public:
  // The write call bypasses stdio straight to descriptor 1. Because trace lines are flushed at
  // once, the marker lands in the capture in the order of events.
  void Release() override {
    RecordingCallback::Release();
    const char line[] = "<Release>\n";
    EXPECT_EQ(::write(1, line, sizeof(line) - 1), static_cast<ssize_t>(sizeof(line) - 1));
  }
};

// Two factories: one raises a kit error and one a standard exception. Each is installed in turn as
// a module factory that throws when the module loads.
OdRxModulePtr throwKitError() { throw OdError(eInvalidIndex); }
OdRxModulePtr throwOtherException() { throw std::runtime_error("raster services"); }

// The expected handler line uses the kit's own description of eInvalidIndex, so the test does not
// depend on its wording. Any other exception maps to the extended-error code.
TEST(ConversionFailuresTest, ExceptionAfterTheCallbackIsTakenReleasesItThenTracesTheHandler) {
  const struct {
    const char* name;
    OdRxModuleFactory factory;
    sheetcast::ExportResult expectedResult;
    std::string handlerLine;
  } cases[] = {
      {"kit error", &throwKitError, eInvalidIndex,
       "[ERROR] api: OdError=" + OdAnsiString(OdError(eInvalidIndex).description()).str()},
      {"other exception", &throwOtherException, eExtendedError, "[ERROR] api: Unknown exception"},
  };
  for (const auto& c : cases) {
    ScratchDirectory scratch;
    ReleaseMarkingCallback callback;
    // An optional module that raises while it loads, after the callback was handed over.
    ASSERT_TRUE(odrxRegisterModuleFactory(L"RxRasterServices", c.factory)) << c.name;
    const Outcome outcome = convert(wide(kSample).c_str(), scratch.widePath("out.pdf").c_str(), &callback);
    // The factory is unregistered right after the call, so later cases and tests load the normal
    // module again.
    odrxUnregisterModuleFactory(L"RxRasterServices");

    EXPECT_EQ(outcome.result, c.expectedResult) << c.name;
    EXPECT_EQ(callback.releaseCount(), 1) << c.name;
    EXPECT_EQ(callback.calls.back(), 'R') << c.name;
    EXPECT_FALSE(odIsInitialized()) << c.name;
    const std::vector<std::string> lines = splitLines(outcome.trace);
    ASSERT_GE(lines.size(), 3u) << outcome.trace;
    // Release, then the handler's line, then the total timer's line last.
    EXPECT_EQ(lines[lines.size() - 3], "<Release>") << outcome.trace;
    EXPECT_EQ(lines[lines.size() - 2], c.handlerLine) << outcome.trace;
    EXPECT_TRUE(std::regex_match(lines.back(), std::regex(kTotalLine))) << outcome.trace;
    // No "read drawing" line shows the exception came before the drawing was read.
    EXPECT_FALSE(hasLine(outcome.trace, ".*read drawing.*")) << outcome.trace;
    EXPECT_FALSE(fileExists(scratch.path("out.pdf")));
  }
}

TEST(ConversionFailuresTest, ExportErrorCodeIsTracedInLowerCaseHex) {
  // Every write to /dev/full fails: the exporter reports its write error.
  RecordingCallback callback;
  const Outcome outcome = convert(wide(kSample).c_str(), L"/dev/full", &callback);
  EXPECT_EQ(outcome.result, eExtendedError);
  char expected[64];
  // %x writes the code in lowercase hex without a prefix; the pattern adds "0x" to match the
  // exporter's line.
  std::snprintf(expected, sizeof(expected), "\\[ERROR\\] performExport: export failed, errCode=0x%x, msg=.*",
                static_cast<unsigned>(eFileWriteError));
  EXPECT_TRUE(hasLine(outcome.trace, expected)) << outcome.trace;
  EXPECT_TRUE(hasLine(outcome.trace, "\\[ERROR\\] api: performExport failed"));
  EXPECT_EQ(callback.releaseCount(), 1);
}

}  // namespace

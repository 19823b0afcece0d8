// Conversions that succeed: the trace they write, the callback's calls, the state they leave.
#include <gtest/gtest.h>
#include <unistd.h>

#include <regex>

#include "conversion_fixture.h"
#include "conversion_state.h"
#include "od_initialize.h"
#include "od_rx_module.h"
#include "sheetcast_api.h"
#include "stdout_capture.h"

namespace {

const std::string kSample = SHEETCAST_SAMPLE_DRAWING;

// Builds a request with tracing on. The callback may be null, as the quiet-then-traced test uses
// it.
sheetcast::ExportParams tracedRequest(RecordingCallback* callback) {
  sheetcast::ExportParams params;
  params.m_enable_log_output = true;
  params.m_progress_meter_callback = callback;
  return params;
}

// Only the five-byte header is checked; an empty or shorter file never compares equal.
bool isPdf(const std::string& path) { return readFile(path).compare(0, 5, "%PDF-") == 0; }

// Runs a full traced conversion of the sample and checks the trace lines the API writes along the
// way. It also checks that the PDF was written and the runtime shut down.
TEST(ConversionRunTest, ConvertsTheSampleAndTracesTheRoad) {
  ScratchDirectory scratch;
  RecordingCallback callback;
  const sheetcast::ExportParams params = tracedRequest(&callback);
  StdoutCapture capture;
  const sheetcast::ExportResult result =
      sheetcast::ExportPdfWithParams(wide(kSample).c_str(), scratch.widePath("out.pdf").c_str(), params);
  const std::string trace = capture.text();
  ASSERT_EQ(result, sheetcast::kExportOk) << trace;
  EXPECT_TRUE(isPdf(scratch.path("out.pdf")));
  EXPECT_FALSE(odIsInitialized());

  // The road's own lines, in order; other lines (the controller's) may come between them.
  const std::vector<std::string> expectedInOrder = {
      "\\[INFO\\] \\[init\\] DDPLOTSTYLEPATHS=.*/PlotStyles, DDFONTSPATH=.*/Fonts, exeDir=/.*",
      "\\[INFO\\] api: runtime initialized",
      "\\[INFO\\] Developed using .+, .+",
      "\\[WARN\\] Ole module hasn't been loaded. Ole objects will not be printed",
      "\\[WARN\\] Embedded raster module hasn't been loaded. Embedded images may be missing",
      "\\[WARN\\] Raster services module hasn't been loaded. Raster images may be missing",
      "\\[WARN\\] Raster processor module hasn't been loaded. Raster images may be missing",
      "\\[WARN\\] WinBitmap module hasn't been loaded. Raster images may be missing",
      "\\[INFO\\] api: read drawing success, input=" + kSample + ", output=" + scratch.path("out.pdf"),
      "\\[INFO\\] api.apply_params \\| elapsed=[0-9]+ ms",
      "\\[INFO\\] performExport: start, split=0, layoutCount=[1-9][0-9]*, output=" + scratch.path("out.pdf"),
      "\\[INFO\\] performExport: export success",
      "\\[INFO\\] performExport.total \\| elapsed=[0-9]+ ms",
      "\\[INFO\\] api: export finished successfully",
      "\\[INFO\\] api.export.total \\| elapsed=[0-9]+ ms",
  };
  // In-order subsequence matching: each trace line advances at most one expected entry. For
  // example, if "export success" is absent, next stops at its index, and the message names that
  // entry.
  const std::vector<std::string> lines = splitLines(trace);
  std::size_t next = 0;
  for (const std::string& line : lines) {
    if (next < expectedInOrder.size() && std::regex_match(line, std::regex(expectedInOrder[next]))) ++next;
  }
  // std::min keeps the index valid even when every entry matched.
  EXPECT_EQ(next, expectedInOrder.size()) << "missing: " << expectedInOrder[std::min(next, expectedInOrder.size() - 1)]
                                          << "\n" << trace;
  ASSERT_FALSE(lines.empty());
  // Beyond appearing in order, the total timer's line must be the very last line.
  EXPECT_TRUE(std::regex_match(lines.back(), std::regex(expectedInOrder.back()))) << lines.back();
}

TEST(ConversionRunTest, CallbackSeesProgressThenOneReleaseLast) {
  ScratchDirectory scratch;
  RecordingCallback callback;
  sheetcast::ExportParams params;
  params.m_progress_meter_callback = &callback;
  ASSERT_EQ(sheetcast::ExportPdfWithParams(wide(kSample).c_str(), scratch.widePath("out.pdf").c_str(), params),
            sheetcast::kExportOk);
  ASSERT_FALSE(callback.calls.empty());
  EXPECT_EQ(callback.releaseCount(), 1);
  EXPECT_EQ(callback.calls.back(), 'R');
  EXPECT_FALSE(callback.progress.empty());
  // Every reported percentage must lie within 0 to 100.
  for (const RecordingCallback::Progress& progress : callback.progress) {
    EXPECT_GE(progress.percent, 0.0f);
    EXPECT_LE(progress.percent, 100.0f);
  }
}

// A quiet request writes nothing. The next request's own flag turns tracing back on, so the quiet
// one leaves no lasting switch-off behind.
TEST(ConversionRunTest, TraceOffWritesNothingAndALaterTracedRequestWritesAgain) {
  ScratchDirectory scratch;
  sheetcast::ExportParams quiet;
  {
    StdoutCapture capture;
    ASSERT_EQ(sheetcast::ExportPdfWithParams(wide(kSample).c_str(), scratch.widePath("a.pdf").c_str(), quiet),
              sheetcast::kExportOk);
    EXPECT_EQ(capture.text(), "");
  }
  const sheetcast::ExportParams traced = tracedRequest(nullptr);
  StdoutCapture capture;
  ASSERT_EQ(sheetcast::ExportPdfWithParams(wide(kSample).c_str(), scratch.widePath("b.pdf").c_str(), traced),
            sheetcast::kExportOk);
  EXPECT_NE(capture.text().find("[INFO] api: export finished successfully\n"), std::string::npos);
}

TEST(ConversionRunTest, TwoConversionsInARowEachStartAfresh) {
  ScratchDirectory scratch;
  ASSERT_EQ(::mkdir(scratch.path("second").c_str(), 0755), 0);
  const std::string secondInput = scratch.path("second/copy.dxf");
  std::ofstream(secondInput, std::ios::binary) << readFile(kSample);

  RecordingCallback first;
  RecordingCallback second;
  sheetcast::ExportParams params;
  params.m_progress_meter_callback = &first;
  ASSERT_EQ(sheetcast::ExportPdfWithParams(wide(kSample).c_str(), scratch.widePath("1.pdf").c_str(), params),
            sheetcast::kExportOk);
  // The first drawing's directory is everything before the last '/'.
  const std::string firstDir = kSample.substr(0, kSample.rfind('/'));
  EXPECT_EQ(g_inputDwgDir, OdString(firstDir.c_str()));
  const char* plotStyles = std::getenv("DDPLOTSTYLEPATHS");
  ASSERT_NE(plotStyles, nullptr);
  const std::string firstPlotStyles = plotStyles;

  params.m_progress_meter_callback = &second;
  ASSERT_EQ(sheetcast::ExportPdfWithParams(wide(secondInput).c_str(), scratch.widePath("2.pdf").c_str(), params),
            sheetcast::kExportOk);
  EXPECT_EQ(g_inputDwgDir, OdString(scratch.path("second").c_str()));
  // g_inputDwgDir follows each drawing, but DDPLOTSTYLEPATHS stays the same for the second input
  // in another directory.
  EXPECT_EQ(std::string(std::getenv("DDPLOTSTYLEPATHS")), firstPlotStyles);
  EXPECT_EQ(first.releaseCount(), 1);
  EXPECT_EQ(second.releaseCount(), 1);
  // The first output is only checked to be non-empty; the second is checked for the PDF header.
  EXPECT_EQ(readFile(scratch.path("1.pdf")).size() > 0, true);
  EXPECT_TRUE(isPdf(scratch.path("2.pdf")));
  EXPECT_FALSE(odIsInitialized());
}

TEST(ConversionRunTest, BareInputNameLeavesTheDrawingDirectoryEmpty) {
  ScratchDirectory scratch;
  std::ofstream(scratch.path("bare.dxf"), std::ios::binary) << readFile(kSample);
  char previous[4096] = {};
  ASSERT_NE(::getcwd(previous, sizeof(previous)), nullptr);
  ASSERT_EQ(::chdir(scratch.root().c_str()), 0);
  sheetcast::ExportParams params;
  // Both names are relative to the working directory, so the input name has no directory part.
  const sheetcast::ExportResult result = sheetcast::ExportPdfWithParams(L"bare.dxf", L"bare.pdf", params);
  // Read before the chdir back, because "bare.pdf" is relative. The working directory is restored
  // before any expectation, so a failure cannot leave it changed.
  const bool wrote = isPdf("bare.pdf");
  ASSERT_EQ(::chdir(previous), 0);
  EXPECT_EQ(result, sheetcast::kExportOk);
  EXPECT_TRUE(wrote);
  EXPECT_TRUE(g_inputDwgDir.isEmpty());
}

// A module with nothing of its own, registered under a name the kit does not ship.
class EmptyModule : public OdRxModule {};

// Builds an empty module object, so only the name's registration matters.
OdRxModulePtr createEmptyModule() { return OdRxModulePtr(OdRxObjectImpl<EmptyModule>::createObject()); }

// Registering an empty ISM module removes the embedded-raster warning. The Ole warning remains, so
// the other warnings are unaffected.
TEST(ConversionRunTest, EitherEmbeddedRasterModuleSilencesItsWarning) {
  ScratchDirectory scratch;
  ASSERT_TRUE(odrxRegisterModuleFactory(L"ISM", &createEmptyModule));
  const sheetcast::ExportParams params = tracedRequest(nullptr);
  StdoutCapture capture;
  const sheetcast::ExportResult result =
      sheetcast::ExportPdfWithParams(wide(kSample).c_str(), scratch.widePath("out.pdf").c_str(), params);
  const std::string trace = capture.text();
  odrxUnregisterModuleFactory(L"ISM");
  EXPECT_EQ(result, sheetcast::kExportOk);
  EXPECT_EQ(trace.find("Embedded raster module"), std::string::npos) << trace;
  EXPECT_NE(trace.find("[WARN] Ole module hasn't been loaded"), std::string::npos) << trace;
}

// The values are out of the ordinary range: negative background, negative scale, zero paper width
// and mode 9. Any clamping or defaulting done on the caller's record would show as a change, and
// the conversion must still succeed.
TEST(ConversionRunTest, CallersRecordIsNeverChanged) {
  ScratchDirectory scratch;
  sheetcast::ExportParams params;
  params.m_geom_dpi = 96;
  params.m_background = -3;
  params.m_scale = -2.0;
  params.m_paper_width = 0.0;
  params.m_lineweight_style_mode = 9;
  params.m_title = L"Title";
  const sheetcast::ExportParams before = params;
  ASSERT_EQ(sheetcast::ExportPdfWithParams(wide(kSample).c_str(), scratch.widePath("out.pdf").c_str(), params),
            sheetcast::kExportOk);
  EXPECT_EQ(params.m_geom_dpi, before.m_geom_dpi);
  EXPECT_EQ(params.m_background, before.m_background);
  EXPECT_EQ(params.m_scale, before.m_scale);
  EXPECT_EQ(params.m_paper_width, before.m_paper_width);
  EXPECT_EQ(params.m_lineweight_style_mode, before.m_lineweight_style_mode);
  EXPECT_EQ(params.m_title, before.m_title);
}

}  // namespace

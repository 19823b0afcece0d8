// An exception before the guarded region (here: memory running out while the request is
// copied) still gives a result code instead of leaving the exported function.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "conversion_fixture.h"
#include "impl/trace_logger.h"
#include "od_initialize.h"
#include "od_result.h"
#include "sheetcast_api.h"
#include "stdout_capture.h"

namespace {

// While set, allocations of at least this many bytes fail.
std::atomic<std::size_t> g_failAllocationsFrom{0};

}  // namespace

void* operator new(std::size_t size) {
  const std::size_t limit = g_failAllocationsFrom.load();
  if (limit != 0 && size >= limit) throw std::bad_alloc();
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

TEST(AllocationFailureTest, FailedCopyOfTheRequestGives314) {
  RecordingCallback callback;
  sheetcast::ExportParams params;
  params.m_progress_meter_callback = &callback;
  params.m_title.assign(1 << 20, L'x');  // copying it needs 4 MiB at once

  TraceLogger::SetEnabled(true);  // the request's own switch is never reached
  StdoutCapture capture;
  g_failAllocationsFrom = std::size_t(1) << 21;
  const sheetcast::ExportResult result = sheetcast::ExportPdfWithParams(L"/tmp/in.dxf", L"/tmp/out.pdf", params);
  g_failAllocationsFrom = 0;
  TraceLogger::SetEnabled(false);

  EXPECT_EQ(capture.text(), "[ERROR] api: Unknown exception\n");

  EXPECT_EQ(result, eExtendedError);
  EXPECT_EQ(callback.calls, "");
  EXPECT_FALSE(odIsInitialized());
}

}  // namespace

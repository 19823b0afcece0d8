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

void* allocate(std::size_t size) {
  const std::size_t limit = g_failAllocationsFrom.load();
  if (limit != 0 && size >= limit) return nullptr;
  return std::malloc(size == 0 ? 1 : size);
}

void* allocateOrThrow(std::size_t size) {
  if (void* memory = allocate(size)) return memory;
  throw std::bad_alloc();
}

}  // namespace

// Every replaceable form is defined here, so whatever allocates, the matching release is ours.
void* operator new(std::size_t size) { return allocateOrThrow(size); }
void* operator new[](std::size_t size) { return allocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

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

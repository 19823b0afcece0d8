// The exported functions as a host calls them through the shared library.
#include <gtest/gtest.h>

#include <cstring>

#include "sheetcast_core/sheetcast_api.h"

namespace {

// Counts OnProgress and Release alike, so a test sees any use of the callback at all.
class CountingCallback : public sheetcast::ProgressMeterCallback {
 public:
  void OnProgress(const sheetcast::ExportChar*, float) override { ++calls; }
  void Release() override { ++calls; }
  int calls = 0;
};

TEST(EntryPointsTest, VersionIsOneStaticText) {
  const char* plain = Sheetcast_GetVersion();
  EXPECT_STREQ(plain, "1.0.11");
  // Pointers, not text, are compared: both entry points hand back the same static string every
  // time.
  EXPECT_EQ(plain, sheetcast::GetSheetcastCoreVersion());
  EXPECT_EQ(plain, Sheetcast_GetVersion());
}

TEST(EntryPointsTest, NullPathsGive5WithoutTouchingTheCallback) {
  CountingCallback callback;
  sheetcast::ExportParams params;
  params.m_progress_meter_callback = &callback;
  EXPECT_EQ(Sheetcast_ExportPdfWithParams(L"/tmp/in.dxf", nullptr, params), 5);
  EXPECT_EQ(Sheetcast_ExportPdfWithParams(nullptr, L"/tmp/out.pdf", params), 5);
  EXPECT_EQ(sheetcast::ExportPdfWithParams(nullptr, nullptr, params), 5);
  // Zero calls show that the null-path check returns 5 before the callback is used in any way.
  EXPECT_EQ(callback.calls, 0);
}

TEST(EntryPointsTest, MissingDrawingThroughTheSharedLibraryReleasesTheCallbackOnce) {
  CountingCallback callback;
  sheetcast::ExportParams params;
  params.m_progress_meter_callback = &callback;
  EXPECT_EQ(Sheetcast_ExportPdfWithParams(L"/nonexistent/drawing.dxf", L"/tmp/sheetcast_never.pdf", params), 57);
  // One call and no progress reports, matching the single release the test name states.
  EXPECT_EQ(callback.calls, 1);
}

}  // namespace

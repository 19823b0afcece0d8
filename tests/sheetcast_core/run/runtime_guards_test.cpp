/*
 * Checks two scope guards around the run time. One is a releaser that, on leaving its scope,
 * detaches the progress callback from the services before releasing it. The other is an initialize
 * guard that shuts the run time down on exit only when its initialized flag is true.
 */
#include "run/runtime_guards.h"

#include <gtest/gtest.h>

#include "conversion_fixture.h"
#include "od_initialize.h"

namespace {

TEST(RuntimeGuardsTest, ReleaserDetachesTheCallbackBeforeReleasingIt) {
  OdStaticRxObject<MyServices> services;
  services.disableOutput(true);
  RecordingCallback callback;
  services.SetProgressMeterCallback(&callback);
  {
    ProgressCallbackReleaser releaser(services, &callback);
    services.start(L"reading");
  }
  EXPECT_EQ(callback.calls, "PR");
  services.start(L"after");
  services.meterProgress();
  services.stop();
  EXPECT_EQ(callback.calls, "PR");
}

TEST(RuntimeGuardsTest, ReleaserWithoutCallbackCallsNothing) {
  OdStaticRxObject<MyServices> services;
  { ProgressCallbackReleaser releaser(services, nullptr); }
  SUCCEED();
}

TEST(RuntimeGuardsTest, InitializeGuardShutsDownOnlyWhatWasStarted) {
  OdStaticRxObject<MyServices> services;
  {
    OdInitializeGuard guard;
    odInitialize(&services);
    // The flag is set only after odInitialize has run, so the guard undoes only a start that
    // happened; the later guard, never set, must leave the stopped run time alone.
    guard.initialized = true;
    EXPECT_TRUE(odIsInitialized());
  }
  EXPECT_FALSE(odIsInitialized());
  {
    OdInitializeGuard notStarted;
  }
  EXPECT_FALSE(odIsInitialized());
}

}  // namespace

#pragma once
// Scope guards of one conversion: they undo the kit start-up and hand the host's progress
// callback back on every way out. Their destructors never throw.
#include "export_params.h"
#include "my_services.h"
#include "od_initialize.h"

// Shuts the kit's run time down when it was started.
struct OdInitializeGuard {
  OdInitializeGuard() = default;
  OdInitializeGuard(const OdInitializeGuard&) = delete;
  OdInitializeGuard& operator=(const OdInitializeGuard&) = delete;
  ~OdInitializeGuard() {
    if (initialized) odUninitialize();
  }

  bool initialized = false;
};

// Detaches the callback from the services, so no progress can reach it afterwards, then calls
// its Release once when it is not null.
struct ProgressCallbackReleaser {
  ProgressCallbackReleaser(MyServices& services, sheetcast::ProgressMeterCallback* cb)
      : services(services), callback(cb) {}
  ProgressCallbackReleaser(const ProgressCallbackReleaser&) = delete;
  ProgressCallbackReleaser& operator=(const ProgressCallbackReleaser&) = delete;
  ~ProgressCallbackReleaser() {
    services.SetProgressMeterCallback(nullptr);
    if (callback == nullptr) return;
    try {
      callback->Release();
    } catch (...) {
      // The host's hook must not end the process while a conversion unwinds; the conversion's
      // own result stands.
    }
  }

  MyServices& services;
  sheetcast::ProgressMeterCallback* callback;
};

/*
 * Keeps the process-wide run-time state: a mutex-guarded list of named start and stop hooks, and a
 * RunTime record holding the system services and the hooks that have started. odInitialize takes a
 * reference on the services and starts a snapshot of the hooks in registration order. shutDown
 * unloads all modules, stops the started hooks in reverse order, and then releases the services.
 */
#include "od_initialize.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "od_error.h"
#include "od_runtime_internal.h"
#include "od_system_services.h"

namespace {

struct Hook {
  std::wstring name;
  OdRxRunTimeHookFn start;
  OdRxRunTimeHookFn stop;
};

struct RunTime {
  OdRxSystemServices* services = nullptr;
  std::vector<Hook> startedHooks;  // in order of starting
};

std::vector<Hook>& registeredHooks() {
  static std::vector<Hook> hooks;
  return hooks;
}

std::mutex& hookMutex() {
  static std::mutex mutex;
  return mutex;
}

RunTime& runTime() {
  static RunTime state;
  return state;
}

// Copying under the lock lets hooks run without holding the mutex. A hook can therefore register
// or unregister hooks without deadlocking, and such changes only apply to later initialisations.
std::vector<Hook> hookSnapshot() {
  std::lock_guard<std::mutex> lock(hookMutex());
  return registeredHooks();
}

// Everything odUninitialize undoes, in reverse order of starting. Never raises.
void shutDown() {
  RunTime& state = runTime();
  odrxUnloadAllModules();
  while (!state.startedHooks.empty()) {
    // Copied before the pop so the function stays callable after the element is gone.
    const Hook hook = state.startedHooks.back();
    state.startedHooks.pop_back();
    try {
      if (hook.stop) hook.stop();
    } catch (...) {
      // a stop must not raise; the remaining ones still run
    }
  }
  OdRxSystemServices* services = state.services;
  // Cleared before the release, so odIsInitialized is already false while the services are being
  // released.
  state.services = nullptr;
  if (services) services->release();
}

}  // namespace

void odInitialize(OdRxSystemServices* services) {
  if (!services) throw OdError(eInvalidInput, OdString(L"odInitialize: no system services"));
  RunTime& state = runTime();
  // A second call throws without touching the state.
  if (state.services) throw OdError(eAlreadyInitialized);
  // This reference is the one that shutDown releases.
  services->addRef();
  state.services = services;
  try {
    for (const Hook& hook : hookSnapshot()) {
      if (hook.start) hook.start();
      // A hook is recorded only after its start returns, so a start that raises is never stopped.
      state.startedHooks.push_back(hook);
    }
  } catch (...) {
    // Rolls back the hooks already started and the services reference, then rethrows the original
    // exception.
    shutDown();
    throw;
  }
}

void odUninitialize() {
  if (!runTime().services) return;
  shutDown();
}

bool odIsInitialized() { return runTime().services != nullptr; }

OdRxSystemServices* odSystemServices() { return runTime().services; }

bool odrxRegisterRunTimeHook(const OdString& name, OdRxRunTimeHookFn start, OdRxRunTimeHookFn stop) {
  // Empty names are refused, and a name already registered is refused instead of replaced.
  if (name.isEmpty()) return false;
  std::lock_guard<std::mutex> lock(hookMutex());
  std::vector<Hook>& hooks = registeredHooks();
  const bool taken = std::any_of(hooks.begin(), hooks.end(), [&](const Hook& hook) { return hook.name == name.str(); });
  if (taken) return false;
  hooks.push_back(Hook{name.str(), start, stop});
  return true;
}

bool odrxUnregisterRunTimeHook(const OdString& name) {
  std::lock_guard<std::mutex> lock(hookMutex());
  std::vector<Hook>& hooks = registeredHooks();
  const auto found = std::find_if(hooks.begin(), hooks.end(), [&](const Hook& hook) { return hook.name == name.str(); });
  if (found == hooks.end()) return false;
  hooks.erase(found);
  return true;
}

void odrxCleanUpStaticData() {
  // Does nothing while the run time is up, because the character mapping may still be in use.
  if (odIsInitialized()) return;
  odrxResetCharMapper();
}

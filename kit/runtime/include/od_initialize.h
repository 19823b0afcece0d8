#pragma once
// Start and stop of the kit's run time.
//
// odInitialize/odUninitialize pairs may be repeated any number of times in one process; each
// uninitialise leaves no run-time state behind (loaded modules, services, hook state).
#include "od_string.h"

class OdRxSystemServices;

// Starts the run time with services (kept, not owned: it must outlive odUninitialize).
// Raises OdError(eInvalidInput) for null services and OdError(eAlreadyInitialized) when the
// run time is already up (the running one is left untouched). When a start-up step raises,
// everything started so far is undone before the error leaves, so the caller must not call
// odUninitialize after a failed start.
void odInitialize(OdRxSystemServices* services);
// Stops the run time: unloads modules in reverse order of loading, runs the stop part of the
// run-time hooks in reverse order, forgets the services. Does nothing when the run time is
// down. Never raises.
void odUninitialize();
bool odIsInitialized();
// The services given to odInitialize, or null while the run time is down.
OdRxSystemServices* odSystemServices();

// Run-time hooks let kit areas set up and tear down per-run state (protocol extensions and the
// like). Starts run in registration order during odInitialize, stops in reverse order during
// odUninitialize (or when a later start fails). A start may raise; a stop must not.
using OdRxRunTimeHookFn = void (*)();
// False, and nothing changed, when the name is empty or already registered. Registering while
// the run time is up takes effect at the next start.
bool odrxRegisterRunTimeHook(const OdString& name, OdRxRunTimeHookFn start, OdRxRunTimeHookFn stop);
bool odrxUnregisterRunTimeHook(const OdString& name);

// Drops the kit's process-wide static data (the character mapping). Does nothing while the run
// time is up. ExSystemServices calls it from its destructor.
void odrxCleanUpStaticData();

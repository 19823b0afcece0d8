#pragma once
// Internal links between the run-time's own files.

// Unloads every loaded module, most recent first (odUninitialize).
void odrxUnloadAllModules();
// Drops the character mapping read by OdCharMapper::initialize.
void odrxResetCharMapper();

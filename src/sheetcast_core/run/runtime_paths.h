#pragma once

// Finds the directory of the library file (else of the running program) into g_exeDir, kept
// from earlier conversions when nothing is found now, and points DDPLOTSTYLEPATHS and
// DDFONTSPATH at its PlotStyles and Fonts folders. Without a directory the variables are left
// as they are and a warning is traced.
void setupRuntimeDependencyPaths();

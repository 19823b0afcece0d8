#include "run/runtime_paths.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include "conversion_state.h"
#include "impl/trace_logger.h"
#include "utils/file_path_utils.h"

namespace {

// The folders beside the library are found from its real location: a library opened through a
// relative path reports that path (lookups must not depend on the working directory staying the
// same), and an installed library is loaded through links in the system's library folder while
// its Fonts and PlotStyles sit beside the file itself.
OdString realDirectory(const OdString& filePath) {
  char resolved[PATH_MAX] = {};
  if (::realpath(OdAnsiString(filePath).c_str(), resolved) == nullptr) {
    return FilePathUtils::ExtractDirectory(filePath);
  }
  return FilePathUtils::ExtractDirectory(OdString(resolved, CP_CNT));
}

OdString libraryDirectory() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&setupRuntimeDependencyPaths), &info) == 0) return OdString();
  if (info.dli_fname == nullptr) return OdString();
  return realDirectory(OdString(info.dli_fname, CP_CNT));
}

OdString programDirectory() {
  char exeLink[4096] = {};
  const ssize_t len = ::readlink("/proc/self/exe", exeLink, sizeof(exeLink) - 1);
  if (len <= 0) return OdString();
  exeLink[len] = '\0';
  const OdString exePath(exeLink, CP_CNT);
  return FilePathUtils::ExtractDirectory(exePath);
}

}  // namespace

void setupRuntimeDependencyPaths() {
  const OdString exeDir = libraryDirectory();
  if (!exeDir.isEmpty()) g_exeDir = exeDir;
  if (g_exeDir.isEmpty()) {
    const OdString programDir = programDirectory();
    if (!programDir.isEmpty()) g_exeDir = programDir;
  }
  if (g_exeDir.isEmpty()) {
    TraceLogger::Warn(L"[init] setupRuntimeDependencyPaths: could not determine runtime directory");
    return;
  }

  const OdString plotStylesDir = FilePathUtils::JoinPath(g_exeDir, L"PlotStyles");
  ::setenv("DDPLOTSTYLEPATHS", OdAnsiString(plotStylesDir).c_str(), 1);
  const OdString fontsDir = FilePathUtils::JoinPath(g_exeDir, L"Fonts");
  const OdString fontSearchPath = fontsDir;
  ::setenv("DDFONTSPATH", OdAnsiString(fontSearchPath).c_str(), 1);

  OdString message;
  message.format(L"[init] DDPLOTSTYLEPATHS=%ls, DDFONTSPATH=%ls, exeDir=%ls", plotStylesDir.c_str(),
                 fontSearchPath.c_str(), g_exeDir.c_str());
  TraceLogger::Info(message);
}

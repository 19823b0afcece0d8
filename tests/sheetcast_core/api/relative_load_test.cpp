// A host that opens the library through a relative path: the library still finds its own
// directory as an absolute path, so later lookups do not depend on the working directory.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "sheetcast_core/sheetcast_api.h"

namespace {

using ExportFunction = sheetcast::ExportResult (*)(const sheetcast::ExportChar*, const sheetcast::ExportChar*,
                                                   const sheetcast::ExportParams&);

TEST(RelativeLoadTest, LibraryDirectoryIsMadeAbsolute) {
  const std::string libraryDir = SHEETCAST_LIBRARY_DIR;
  char resolved[PATH_MAX] = {};
  ASSERT_NE(::realpath(libraryDir.c_str(), resolved), nullptr);
  ASSERT_EQ(::chdir(resolved), 0);

  void* library = ::dlopen("./libsheetcast_core.so", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << ::dlerror();
  const auto exportPdf = reinterpret_cast<ExportFunction>(::dlsym(library, "Sheetcast_ExportPdfWithParams"));
  ASSERT_NE(exportPdf, nullptr);

  sheetcast::ExportParams params;  // a missing drawing still sets up the search paths first
  EXPECT_EQ(exportPdf(L"/nonexistent/drawing.dxf", L"/tmp/sheetcast_never.pdf", params), 57);
  EXPECT_EQ(std::string(::getenv("DDFONTSPATH")), std::string(resolved) + "/Fonts");
  EXPECT_EQ(std::string(::getenv("DDPLOTSTYLEPATHS")), std::string(resolved) + "/PlotStyles");
  ::dlclose(library);
}

}  // namespace

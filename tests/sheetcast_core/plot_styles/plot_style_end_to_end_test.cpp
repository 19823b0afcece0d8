// Plot-style tables through the exported call. Each scenario runs its own copy of the shared
// library, so the library's PlotStyles folder (searched through DDPLOTSTYLEPATHS) is the
// scenario's. The drawing (plot_style_drawing.dxf) is a red square whose model layout plots with
// plot styles and names "test_mono.ctb". The conversion's lineweight pass switches plot styles
// off on every layout it exports, so the table is found and read but the page keeps its colours.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "plot_style_file.h"
#include "sheetcast_core/sheetcast_api.h"
#include "temp_directory.h"

namespace sheetcast {
namespace {

namespace fs = std::filesystem;
using ExportFunction = ExportResult (*)(const ExportChar*, const ExportChar*, const ExportParams&);

// Names of the files opened in a directory while the watch lives.
class OpenedFiles {
 public:
  explicit OpenedFiles(const fs::path& directory) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (m_fd >= 0) inotify_add_watch(m_fd, directory.c_str(), IN_OPEN);
  }
  ~OpenedFiles() {
    if (m_fd >= 0) close(m_fd);
  }
  OpenedFiles(const OpenedFiles&) = delete;
  OpenedFiles& operator=(const OpenedFiles&) = delete;

  bool watching() const { return m_fd >= 0; }
  std::set<std::string> names() const {
    std::set<std::string> result;
    alignas(inotify_event) char buffer[8192];
    for (;;) {
      const ssize_t length = read(m_fd, buffer, sizeof buffer);
      if (length <= 0) break;
      for (ssize_t at = 0; at < length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0) result.insert(event->name);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return result;
  }

 private:
  int m_fd;
};

struct PageInk {
  std::size_t red = 0;
  std::size_t dark = 0;
};

PageInk InkOf(const fs::path& ppm) {
  std::ifstream in(ppm, std::ios::binary);
  std::string magic;
  int width = 0, height = 0, maximum = 0;
  in >> magic >> width >> height >> maximum;
  in.get();
  PageInk ink;
  if (magic != "P6" || width <= 0 || height <= 0 || maximum != 255) return ink;
  for (long pixel = 0; pixel < static_cast<long>(width) * height; ++pixel) {
    unsigned char rgb[3] = {255, 255, 255};
    if (!in.read(reinterpret_cast<char*>(rgb), 3)) break;
    if (rgb[0] > 200 && rgb[1] < 60 && rgb[2] < 60) ++ink.red;
    if (rgb[0] < 60 && rgb[1] < 60 && rgb[2] < 60) ++ink.dark;
  }
  return ink;
}

class PlotStyleEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("pdftoppm -v > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm is not installed";
  }

  // Converts the drawing with a library whose PlotStyles folder holds `table` (none when empty);
  // returns the page's ink and sets `opened` to the files opened in PlotStyles meanwhile.
  PageInk Convert(const std::string& table, std::set<std::string>& opened) {
    test::TempDirectory root;
    fs::create_directories(root.path() / "lib/PlotStyles");
    fs::create_directories(root.path() / "lib/Fonts");
    fs::create_directories(root.path() / "drawing");
    fs::copy_file(SHEETCAST_LIBRARY_FILE, root.path() / "lib/libsheetcast_core.so");
    fs::copy_file(PLOT_STYLE_DRAWING, root.path() / "drawing/square.dxf");
    if (!table.empty()) root.Write("lib/PlotStyles/test_mono.ctb", table);

    OpenedFiles watch(root.path() / "lib/PlotStyles");
    EXPECT_TRUE(watch.watching());
    void* library = dlopen((root.path() / "lib/libsheetcast_core.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      ADD_FAILURE() << dlerror();
      return PageInk();
    }
    auto exportPdf = reinterpret_cast<ExportFunction>(dlsym(library, "Sheetcast_ExportPdfWithParams"));
    ExportParams params;
    const std::wstring input = (root.path() / "drawing/square.dxf").wstring();
    const std::wstring output = (root.path() / "square.pdf").wstring();
    const ExportResult result = exportPdf ? exportPdf(input.c_str(), output.c_str(), params) : -1;
    dlclose(library);
    EXPECT_EQ(kExportOk, result);
    opened = watch.names();

    const std::string command = "pdftoppm -r 30 '" + (root.path() / "square.pdf").string() + "' '" +
                                (root.path() / "page").string() + "'";
    EXPECT_EQ(0, std::system(command.c_str()));
    return InkOf(root.path() / "page-1.ppm");
  }
};

TEST_F(PlotStyleEndToEnd, TheLayoutsTableIsFoundInPlotStylesAndTheConversionKeepsColours) {
  using namespace plot_style_test;
  std::set<std::string> opened;
  const PageInk withTable = Convert(tableFile(colorDependentText(trueColor(0x000000))), opened);
  EXPECT_EQ(opened.count("test_mono.ctb"), 1u) << "the table in PlotStyles was not read";
  EXPECT_GT(withTable.red, 20u);
  EXPECT_EQ(withTable.dark, 0u) << "the monochrome table was applied though plot styles are off";

  const PageInk withoutTable = Convert(std::string(), opened);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(withoutTable.red, withTable.red);
  EXPECT_EQ(withoutTable.dark, 0u);
}

}  // namespace
}  // namespace sheetcast

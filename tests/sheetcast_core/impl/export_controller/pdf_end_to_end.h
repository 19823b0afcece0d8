/*
 * Runs the converter and poppler's tools as shell commands and reads their results back for the
 * end-to-end tests. convertWithStatus builds the converter's command line, and run executes it,
 * capturing the merged output and the wait status. pageSizes turns pdfinfo's report into
 * millimetres, while render has pdftoppm write one page as a PPM under a TempDir stem and loads it
 * into an Image. drawnColours then reduces that image to the colours that differ from the white
 * page.
 */
#pragma once
// Conversions through the host program, and the PDFs they write read back with poppler's tools
// (pdfinfo for page sizes, pdftoppm for rendered pages).
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace end_to_end {

// Taken from the compile definitions SHEETCAST_CONVERT, SHEETCAST_EMULATOR and SHEETCAST_FIXTURES.
inline const std::string kConvert = SHEETCAST_CONVERT;
// A cross build's converter runs through the build's emulator (empty for native builds).
inline const std::string kEmulator = SHEETCAST_EMULATOR;
inline const std::string kFixtures = SHEETCAST_FIXTURES;

struct CommandResult {
  int status = -1;
  std::string output;
};

inline CommandResult run(const std::string& command) {
  CommandResult result;
  // Standard error is merged into the pipe, so error messages land in output as well.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  size_t count = 0;
  while ((count = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) {
    result.output.append(buffer.data(), count);
  }
  // release() hands the stream over so pclose runs only here; the raw wait status it returns is
  // what callers read with WEXITSTATUS.
  result.status = pclose(pipe.release());
  return result;
}

inline bool havePoppler() { return run("pdfinfo -v").status == 0 && run("pdftoppm -v").status == 0; }

class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/sheetcast_e2e_XXXXXX";
    // mkdtemp replaces the XXXXXX in place and creates the directory, and the name is copied into
    // m_path before the local buffer goes.
    m_path = mkdtemp(pattern);
  }
  ~TempDir() { run("rm -rf '" + m_path + "'"); }
  std::string file(const std::string& name) const { return m_path + "/" + name; }

 private:
  std::string m_path;
};

// Converts a fixture with the trace on; the status and the output (trace and messages).
inline CommandResult convertWithStatus(const std::string& fixture, const std::string& options,
                                       const std::string& output) {
  // The fixture and output paths are single-quoted, but options are pasted unquoted, so the shell
  // splits them into separate flags.
  return run(kEmulator + " '" + kConvert + "' --no-progress --trace " + options + " '" + kFixtures +
             "/" + fixture + "' '" + output + "'");
}

// Converts a fixture, expecting success; returns the trace.
inline std::string convert(const std::string& fixture, const std::string& options,
                           const std::string& output) {
  // EXPECT rather than ASSERT, so a failed conversion is recorded and its output is still
  // returned.
  const CommandResult result = convertWithStatus(fixture, options, output);
  EXPECT_EQ(result.status, 0) << result.output;
  return result.output;
}

struct PageSize {
  double width;
  double height;
};

// Page sizes in millimetres, in page order.
inline std::vector<PageSize> pageSizes(const std::string& pdf) {
  const CommandResult info = run("pdfinfo -f 1 -l 1000 '" + pdf + "'");
  std::vector<PageSize> pages;
  const std::regex sizeLine(R"(Page\s+\d+ size:\s+([0-9.]+) x ([0-9.]+) pts)");
  for (std::sregex_iterator it(info.output.begin(), info.output.end(), sizeLine), end; it != end;
       ++it) {
    // Points to millimetres at 25.4 / 72 each: 841.89 pts gives 297.0 mm.
    pages.push_back({std::stod((*it)[1]) * 25.4 / 72.0, std::stod((*it)[2]) * 25.4 / 72.0});
  }
  return pages;
}

inline void expectPages(const std::vector<PageSize>& pages, const std::vector<PageSize>& expected) {
  ASSERT_EQ(pages.size(), expected.size());
  for (size_t i = 0; i < pages.size(); ++i) {
    EXPECT_NEAR(pages[i].width, expected[i].width, 0.5) << "page " << i + 1;
    EXPECT_NEAR(pages[i].height, expected[i].height, 0.5) << "page " << i + 1;
  }
}

struct Pixel {
  int r, g, b;
  bool operator<(const Pixel& o) const { return std::tie(r, g, b) < std::tie(o.r, o.g, o.b); }
  bool operator==(const Pixel& o) const { return r == o.r && g == o.g && b == o.b; }
  bool white() const { return r == 255 && g == 255 && b == 255; }
  bool neutral() const { return r == g && g == b; }
};

struct Image {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;
  // Row-major order: pixel (x, y) lies at y * width + x, with no bounds check.
  const Pixel& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// A page (the first unless told) rendered without anti-aliasing, so every drawn pixel has its
// exact colour.
inline Image render(const std::string& pdf, int dpi, const std::string& stem, int page = 1) {
  const std::string pageText = std::to_string(page);
  // -singlefile makes pdftoppm write stem.ppm with no page number appended, which is the file read
  // below.
  const CommandResult result = run("pdftoppm -r " + std::to_string(dpi) +
                                   " -aa no -aaVector no -singlefile -f " + pageText + " -l " +
                                   pageText + " '" + pdf + "' '" + stem + "'");
  EXPECT_EQ(result.status, 0) << result.output;
  Image image;
  std::ifstream in(stem + ".ppm", std::ios::binary);
  std::string magic;
  int maxValue = 0;
  in >> magic >> image.width >> image.height >> maxValue;
  in.get();
  EXPECT_EQ(magic, "P6");
  std::vector<unsigned char> bytes(static_cast<size_t>(image.width) * image.height * 3);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  for (size_t i = 0; i + 2 < bytes.size(); i += 3) image.pixels.push_back({bytes[i], bytes[i + 1], bytes[i + 2]});
  return image;
}

inline std::set<Pixel> drawnColours(const Image& image) {
  std::set<Pixel> colours;
  for (const Pixel& pixel : image.pixels) {
    // Every pixel that is not pure white counts as drawn, and the set keeps each colour once.
    if (!pixel.white()) colours.insert(pixel);
  }
  return colours;
}

}  // namespace end_to_end

// Drawings converted by the host program; the PDFs are checked with poppler's tools.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

const std::string kConvert = SHEETCAST_CONVERT;
// A cross build's converter runs through the build's emulator (empty for native builds).
const std::string kEmulator = SHEETCAST_EMULATOR;
const std::string kFixtures = SHEETCAST_FIXTURES;

struct CommandResult {
  int status = -1;
  std::string output;
};

CommandResult run(const std::string& command) {
  CommandResult result;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  size_t count = 0;
  while ((count = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) {
    result.output.append(buffer.data(), count);
  }
  result.status = pclose(pipe.release());
  return result;
}

bool havePoppler() { return run("pdfinfo -v").status == 0 && run("pdftoppm -v").status == 0; }

class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/sheetcast_e2e_XXXXXX";
    m_path = mkdtemp(pattern);
  }
  ~TempDir() { run("rm -rf '" + m_path + "'"); }
  std::string file(const std::string& name) const { return m_path + "/" + name; }

 private:
  std::string m_path;
};

// Converts a fixture; returns the trace.
std::string convert(const std::string& fixture, const std::string& options,
                    const std::string& output) {
  const CommandResult result = run(kEmulator + " '" + kConvert + "' --no-progress --trace " + options + " '" +
                                   kFixtures + "/" + fixture + "' '" + output + "'");
  EXPECT_EQ(result.status, 0) << result.output;
  return result.output;
}

struct PageSize {
  double width;
  double height;
};

// Page sizes in millimetres, in page order.
std::vector<PageSize> pageSizes(const std::string& pdf) {
  const CommandResult info = run("pdfinfo -f 1 -l 1000 '" + pdf + "'");
  std::vector<PageSize> pages;
  const std::regex sizeLine(R"(Page\s+\d+ size:\s+([0-9.]+) x ([0-9.]+) pts)");
  for (std::sregex_iterator it(info.output.begin(), info.output.end(), sizeLine), end; it != end;
       ++it) {
    pages.push_back({std::stod((*it)[1]) * 25.4 / 72.0, std::stod((*it)[2]) * 25.4 / 72.0});
  }
  return pages;
}

void expectPages(const std::vector<PageSize>& pages, const std::vector<PageSize>& expected) {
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
  const Pixel& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The first page rendered without anti-aliasing, so every drawn pixel has its exact colour.
Image render(const std::string& pdf, int dpi, const std::string& stem) {
  const CommandResult result = run("pdftoppm -r " + std::to_string(dpi) +
                                   " -aa no -aaVector no -singlefile -f 1 -l 1 '" + pdf + "' '" +
                                   stem + "'");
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

std::set<Pixel> drawnColours(const Image& image) {
  std::set<Pixel> colours;
  for (const Pixel& pixel : image.pixels) {
    if (!pixel.white()) colours.insert(pixel);
  }
  return colours;
}

class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!havePoppler()) GTEST_SKIP() << "poppler-utils not installed";
  }
  TempDir m_dir;
};

const PageSize kA3Portrait{297, 420};
const PageSize kA3Landscape{420, 297};

// Pages of the paper layouts in tab order. "Viewport Only" holds nothing but the layout's overall
// viewport; whether that frame counts as drawn content is the drawing database's measure, so the
// layout is expected as a landscape page exactly when the trace did not drop it.
std::vector<PageSize> paperLayoutPages(const std::string& trace) {
  std::vector<PageSize> pages = {kA3Portrait, kA3Landscape};
  if (trace.find("layout=Viewport Only has no bbox, remove from export list") == std::string::npos) {
    pages.push_back(kA3Landscape);
  }
  pages.push_back(kA3Landscape);
  return pages;
}

// Paper layouts tab-ordered A4 Portrait, Empty Sheet, A3 Landscape, Viewport Only, A1 Sheet
// (created in another order); the model holds a drawing about as wide as high.
TEST_F(EndToEnd, AllPaperLayoutsInTabOrder) {
  const std::string pdf = m_dir.file("paper.pdf");
  const std::string trace = convert("layouts_r2018.dxf", "--layout-scope -2", pdf);
  EXPECT_NE(trace.find("layout[0]=A4 Portrait\n[INFO] selectLayoutsForExport: layout[1]=Empty "
                       "Sheet\n[INFO] selectLayoutsForExport: layout[2]=A3 Landscape\n"),
            std::string::npos)
      << trace;
  EXPECT_NE(trace.find("layout=Empty Sheet has no bbox, remove from export list"), std::string::npos);
  // One page per layout with content, on the request's paper turned to the layout's shape.
  expectPages(pageSizes(pdf), paperLayoutPages(trace));
}

TEST_F(EndToEnd, ModelThenPaperLayouts) {
  const std::string pdf = m_dir.file("all.pdf");
  const std::string trace = convert("layouts_r2018.dxf", "--layout-scope -3", pdf);
  EXPECT_NE(trace.find("selectLayoutsForExport: layout[0]=Model\n"), std::string::npos) << trace;
  std::vector<PageSize> expected = {kA3Portrait};
  const std::vector<PageSize> paperPages = paperLayoutPages(trace);
  expected.insert(expected.end(), paperPages.begin(), paperPages.end());
  expectPages(pageSizes(pdf), expected);
}

TEST_F(EndToEnd, ModelOnly) {
  const std::string pdf = m_dir.file("model.pdf");
  convert("layouts_r2018.dxf", "--layout-scope 0 --paper 594x420", pdf);
  expectPages(pageSizes(pdf), {{420, 594}});
}

// Lines of colour indices 1, 2, 3, 5, 7, 8, 30 and 250, one true-colour line (10, 200, 30).
TEST_F(EndToEnd, ColourPolicies) {
  const Pixel trueColour{10, 200, 30};
  for (const char* policy : {"none", "mono", "grayscale", "index-to-black"}) {
    SCOPED_TRACE(policy);
    const std::string pdf = m_dir.file(std::string(policy) + ".pdf");
    convert("colors_lineweights.dxf", std::string("--layout-scope 0 --color-policy ") + policy, pdf);
    const std::set<Pixel> colours = drawnColours(render(pdf, 50, m_dir.file(policy)));
    ASSERT_FALSE(colours.empty());
    const std::string name = policy;
    if (name == "mono") {
      EXPECT_EQ(colours, (std::set<Pixel>{{0, 0, 0}}));
    } else if (name == "grayscale") {
      bool someGrey = false;
      for (const Pixel& pixel : colours) {
        EXPECT_TRUE(pixel.neutral()) << pixel.r << "," << pixel.g << "," << pixel.b;
        someGrey = someGrey || pixel.r > 0;
      }
      EXPECT_TRUE(someGrey);
    } else if (name == "index-to-black") {
      EXPECT_EQ(colours, (std::set<Pixel>{{0, 0, 0}, trueColour}));
    } else {
      EXPECT_EQ(colours.count(trueColour), 1u);
      EXPECT_EQ(colours.count(Pixel{255, 0, 0}), 1u);
    }
  }
}

// The longest run of drawn pixels along one row: the length of the longest horizontal line.
int longestDrawnRun(const Image& image) {
  int longest = 0;
  for (int y = 0; y < image.height; ++y) {
    int run = 0;
    for (int x = 0; x < image.width; ++x) {
      run = image.at(x, y).white() ? 0 : run + 1;
      longest = std::max(longest, run);
    }
  }
  return longest;
}

// At scale 1 the whole drawing (about three times as wide as high) fills the page's width; at
// scale 2 its middle half does, so the horizontal lines come out twice as long.
TEST_F(EndToEnd, ScaleAboveOneEnlargesTheDrawing) {
  std::vector<int> lengths;
  for (const char* scale : {"1", "2"}) {
    const std::string pdf = m_dir.file(std::string("scale") + scale + ".pdf");
    convert("colors_lineweights.dxf", std::string("--layout-scope 0 --margin 10 --scale ") + scale,
            pdf);
    lengths.push_back(longestDrawnRun(render(pdf, 30, m_dir.file(std::string("scale") + scale))));
  }
  ASSERT_GT(lengths[0], 0);
  EXPECT_GT(lengths[1], lengths[0] * 3 / 2) << lengths[0] << " -> " << lengths[1];
}

TEST_F(EndToEnd, MarginIsAWhiteBorderOnEverySide) {
  const int dpi = 50;
  const double marginMm = 20.0;
  const std::string pdf = m_dir.file("margin.pdf");
  convert("colors_lineweights.dxf", "--layout-scope 0 --margin 20", pdf);
  const Image image = render(pdf, dpi, m_dir.file("margin"));
  // Half the thickest line may reach past the geometry's extents.
  const int border = static_cast<int>((marginMm - 1.5) * dpi / 25.4);
  int drawn = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.at(x, y).white()) continue;
      ++drawn;
      const bool inBorder = x < border || y < border || x >= image.width - border ||
                            y >= image.height - border;
      ASSERT_FALSE(inBorder) << "drawn pixel at " << x << "," << y;
    }
  }
  EXPECT_GT(drawn, 0);
}

}  // namespace

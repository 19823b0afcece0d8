// Drawings converted by the host program; the PDFs are checked with poppler's tools.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "pdf_end_to_end.h"

namespace {

using namespace end_to_end;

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

// Frame-driven pages through the host program: one page per frame in row order, sized by the
// frame, a size marker, its block's scale or the area limit, each showing its own frame only;
// the drawing limits as one page.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "pdf_end_to_end.h"

namespace {

using namespace end_to_end;

// The fill colours of the fixtures' frames (colour indices 1..6), in page order.
const std::vector<Pixel> kFrameColours = {{255, 0, 0}, {255, 255, 0}, {0, 255, 0},
                                          {0, 255, 255}, {0, 0, 255}, {255, 0, 255}};

// The frames of frame_pages_polylines.dxf and frame_pages_lines.dxf at their drawn size.
const std::vector<PageSize> kDrawnFramePages = {{420, 297}, {594, 420}, {210, 150},
                                                {297, 420}, {150, 100}, {420, 297}};

class FramePages : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!havePoppler()) GTEST_SKIP() << "poppler-utils not installed";
  }

  // Every frame page shows its own fill and no other frame's.
  void expectEachPageShowsItsOwnFrame(const std::string& pdf) {
    for (size_t i = 0; i < kFrameColours.size(); ++i) {
      SCOPED_TRACE("page " + std::to_string(i + 1));
      const int page = static_cast<int>(i) + 1;
      const std::set<Pixel> colours = drawnColours(render(pdf, 10, m_dir.file("page"), page));
      for (size_t j = 0; j < kFrameColours.size(); ++j) {
        EXPECT_EQ(colours.count(kFrameColours[j]), i == j ? 1u : 0u) << "colour of frame " << j + 1;
      }
    }
  }

  TempDir m_dir;
};

struct PlanCase {
  const char* name;
  const char* fixture;
  std::string options;
  std::vector<PageSize> expected;
};

TEST_F(FramePages, RectanglesBecomePagesInRowOrder) {
  std::vector<PageSize> marked = kDrawnFramePages;
  marked[1] = {297, 210};  // drawn at twice its size, with a marker of scale 2
  const std::vector<PageSize> halved = {{210, 148.5}, {297, 210}, {210, 150},
                                        {148.5, 210}, {150, 100}, {210, 148.5}};
  const std::vector<PlanCase> cases = {
      {"polylines", "frame_pages_polylines.dxf", "", kDrawnFramePages},
      {"line segments", "frame_pages_lines.dxf", "", kDrawnFramePages},
      {"size marker named in other case", "frame_pages_polylines.dxf", "--size-block size_mark",
       marked},
      {"halved under the area limit", "frame_pages_polylines.dxf", "--max-paper-area 100000", halved},
  };
  for (const PlanCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string pdf = m_dir.file("frames.pdf");
    convert(c.fixture, "--layout-scope -7 " + c.options, pdf);
    expectPages(pageSizes(pdf), c.expected);
    // The page's region follows the frame whatever sizes the page.
    if (c.options.empty()) expectEachPageShowsItsOwnFrame(pdf);
  }
}

// References of A3_FRAME (420 x 297) and A4_FRAME (210 x 297) at scales 1, 2, 1 / 2, 0.5, 1,
// named in the configuration file in another letter case: every page has its block's own size.
TEST_F(FramePages, ConfiguredFrameBlocksBecomePagesAtTheirBlocksSize) {
  const std::string config = m_dir.file("frames.xml");
  std::ofstream(config) << "<Frames>\n  <TitleBlock Name=\"a3_frame\"/>\n"
                           "  <TitleBlock Name=\"A4_Frame\"/>\n</Frames>\n";
  const std::string pdf = m_dir.file("blocks.pdf");
  convert("frame_pages_blocks.dxf", "--layout-scope -4 --frame-config '" + config + "'", pdf);
  expectPages(pageSizes(pdf),
              {{420, 297}, {420, 297}, {210, 297}, {210, 297}, {420, 297}, {210, 297}});
  expectEachPageShowsItsOwnFrame(pdf);
}

TEST_F(FramePages, RectanglesThenThePaperLayouts) {
  const std::string pdf = m_dir.file("frames_and_paper.pdf");
  const std::string trace = convert("frame_pages_polylines.dxf", "--layout-scope -8", pdf);
  EXPECT_NE(trace.find("layout[6]=Sheet\n"), std::string::npos) << trace;
  const std::vector<PageSize> pages = pageSizes(pdf);
  ASSERT_EQ(pages.size(), 7u);
  expectPages(std::vector<PageSize>(pages.begin(), pages.begin() + 6), kDrawnFramePages);
}

// Frames were found (only the second is large enough), but its marked page is below the
// smallest size: no page is made and the conversion fails with the request's code.
TEST_F(FramePages, FramesFoundButNoPageMadeFails) {
  const CommandResult result =
      convertWithStatus("frame_pages_polylines.dxf",
                        "--layout-scope -7 --size-block SIZE_MARK --min-rect-size 300",
                        m_dir.file("none.pdf"));
  EXPECT_EQ(WEXITSTATUS(result.status), 5) << result.output;
  EXPECT_NE(result.output.find("selectLayoutsForExport failed"), std::string::npos) << result.output;
}

// Limits (-10, -20)-(410, 277) around a line (0, 0)-(400, 257) of a metre drawing, and an inch
// drawing with limits (0, 0)-(17, 11).
TEST_F(FramePages, DrawingLimitsAreOnePage) {
  const std::vector<PlanCase> cases = {
      {"limits", "limits_check.dxf", "", {{420, 297}}},
      {"inch drawing", "limits_inches.dxf", "", {{431.8, 279.4}}},
      {"inches taken as millimetres", "limits_inches.dxf", "--inches-as-mm", {{17, 11}}},
  };
  for (const PlanCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string pdf = m_dir.file("limits.pdf");
    convert(c.fixture, "--layout-scope -5 " + c.options, pdf);
    expectPages(pageSizes(pdf), c.expected);
  }

  // The page is exactly the limits: the line's ends lie 10 and 20 units in from the lower left
  // corner and 10 and 20 in from the upper right one.
  const std::string pdf = m_dir.file("limits.pdf");
  convert("limits_check.dxf", "--layout-scope -5", pdf);
  const Image image = render(pdf, 20, m_dir.file("limits"));
  int minX = image.width, maxX = -1, minY = image.height, maxY = -1;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.at(x, y).white()) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  const double pixelsPerUnit = image.width / 420.0;
  EXPECT_NEAR(minX, 10 * pixelsPerUnit, 2);
  EXPECT_NEAR(maxX, 410 * pixelsPerUnit, 2);
  EXPECT_NEAR(minY, 20 * pixelsPerUnit, 2);
  EXPECT_NEAR(maxY, 277 * pixelsPerUnit, 2);
}

}  // namespace

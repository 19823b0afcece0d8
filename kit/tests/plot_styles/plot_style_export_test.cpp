// Plot-style tables in the exporter: a layout that plots with plot styles and names a table gets
// it through the host's findFile (asked once per name per export); found tables recolour index
// colours and set lineweights, missing or broken ones leave the drawing as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <vector>

#include "db_layout.h"
#include "drawing_builder.h"
#include "pdf_probe.h"
#include "plot_style_file.h"

namespace {

using TD_PDF_2D_EXPORT::PDFExportParams;
using namespace pdf_test;
using namespace plot_style_test;

// Host services that know some plot-style files by name and log what they are asked.
class PlotStyleServices : public RecordingServices {
 public:
  // Every call is logged with its hint before the lookup. A name not in `files` yields an empty
  // OdString, and the cases below expect that to leave colours unchanged.
  OdString findFile(const OdString& file, OdRxObject*, FindFileHint hint) override {
    asked.push_back({OdAnsiString(file).c_str(), hint});
    const auto found = files.find(OdAnsiString(file).c_str());
    return found == files.end() ? OdString() : OdString(found->second.c_str());
  }
  // Keys are the names the layouts give. Values are the temporary paths that writeTable returned.
  std::map<std::string, std::string> files;  // name -> path
  // Each findFile call in the order it was made, whatever its hint; the lookup test keeps only the
  // kPlotStyleFile ones.
  std::vector<std::pair<std::string, FindFileHint>> asked;
};

class PlotStyleExport : public ::testing::Test {
 protected:
  // The database must use these services, or findFile is never reached. The exporter is checked
  // first because every test exports. One 50 by 50 page for Model is the default, which a test may
  // change or extend.
  void SetUp() override {
    ASSERT_FALSE(runTime.exporter().isNull());
    drawing.database()->setAppServices(&services);
    params.setDatabase(drawing.database());
    params.layouts().append(OdString(L"Model"));
    params.pageParams().append(OdGsPageParams(50, 50));
    path = pdf_probe::temporaryPath("plot_styles") + ".pdf";
  }
  void TearDown() override {
    std::remove(path.c_str());
    for (const std::string& file : written) std::remove(file.c_str());
  }
  // Each table gets its own temporary path, kept in `written` so TearDown deletes it. The bytes go
  // through a temporary ofstream that is closed at the end of the statement.
  std::string writeTable(const std::string& bytes) {
    written.push_back(pdf_probe::temporaryPath("table") + ".ctb");
    std::ofstream(written.back(), std::ios::binary) << bytes;
    return written.back();
  }
  // Exports with the current params, renders page 1 at 30, and returns the RGB of the middle
  // pixel, where the square lies. An empty render returns an empty vector, so the caller's size
  // check fails with the sheet name instead of reading pixels that are not there.
  std::vector<int> centrePixel() {
    const OdUInt32 code = exportTo(*runTime.exporter(), params, path);
    EXPECT_EQ(code, 0u);
    const pdf_probe::Raster page = pdf_probe::render(path, 1, 30);
    if (page.empty()) return {};
    const std::uint8_t* pixel = page.at(page.width / 2, page.height / 2);
    return {pixel[0], pixel[1], pixel[2]};
  }
  OdDbLayout& model() { return *drawing.layout(L"Model"); }

  RunTime runTime;
  Drawing drawing;
  OdStaticRxObject<PlotStyleServices> services;
  PDFExportParams params;
  std::string path;
  std::vector<std::string> written;
};

TEST_F(PlotStyleExport, TableFoundThroughTheHostRecoloursIndexColours) {
  // Every case that leaves index colours alone therefore expects 255, 0, 0.
  drawing.addSquare(drawing.modelSpace(), 0, 0, 10, 1);  // red
  services.files["mono.ctb"] = writeTable(tableFile(colorDependentText(trueColor(0x000000))));
  services.files["blue.ctb"] = writeTable(tableFile(colorDependentText(trueColor(0x0000FF))));
  services.files["object.ctb"] = writeTable(tableFile(colorDependentText(kObjectColor)));
  // broken.ctb has the header and the codec name but nothing after them, so no table can be read
  // from it.
  services.files["broken.ctb"] = writeTable("PIAFILEVERSION_2.0,CTBVER1,compress\r\npmzlibcodec");
  services.files["named.stb"] = writeTable(tableFile(colorDependentText(trueColor(0)), "STBVER1"));
  const struct Case {
    const char* sheet;
    bool plotStyles;
    PDFExportParams::ColorPolicy policy;
    std::vector<int> rgb;
  } cases[] = {
      {"mono.ctb", true, PDFExportParams::kNoPolicy, {0, 0, 0}},
      {"blue.ctb", true, PDFExportParams::kNoPolicy, {0, 0, 255}},
      {"blue.ctb", true, PDFExportParams::kGrayscale, {29, 29, 29}},  // the policy applies after
      {"blue.ctb", false, PDFExportParams::kNoPolicy, {255, 0, 0}},    // not plotting with styles
      {"object.ctb", true, PDFExportParams::kNoPolicy, {255, 0, 0}},
      {"missing.ctb", true, PDFExportParams::kNoPolicy, {255, 0, 0}},
      {"broken.ctb", true, PDFExportParams::kNoPolicy, {255, 0, 0}},
      {"named.stb", true, PDFExportParams::kNoPolicy, {255, 0, 0}},   // named styles not modelled
      {"", true, PDFExportParams::kNoPolicy, {255, 0, 0}},
  };
  // The same drawing is exported once per case. Only the sheet name, the layout's plot-styles flag
  // and the colour policy change, and each channel may be off by 2.
  for (const Case& c : cases) {
    model().setCurrentStyleSheet(OdString(c.sheet));
    model().setPlotPlotStyles(c.plotStyles);
    params.setColorPolicy(c.policy);
    const std::vector<int> pixel = centrePixel();
    ASSERT_EQ(pixel.size(), 3u) << c.sheet;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(pixel[i], c.rgb[i], 2) << c.sheet << " policy " << c.policy;
  }
}

TEST_F(PlotStyleExport, EachNameIsAskedOncePerExportWithThePlotStyleHint) {
  drawing.addSquare(drawing.modelSpace(), 0, 0, 10, 1);
  drawing.paperSpace(L"Sheet");
  // SetUp already listed Model, so Model is exported twice and Sheet once. Each name is still
  // expected only once, so lookups are made once per export, not once per page.
  params.layouts().append(OdString(L"Model"));
  params.layouts().append(OdString(L"Sheet"));
  params.pageParams().append(OdGsPageParams(50, 50));
  params.pageParams().append(OdGsPageParams(50, 50));
  model().setCurrentStyleSheet(OdString(L"missing.ctb"));
  drawing.layout(L"Sheet")->setCurrentStyleSheet(OdString(L"other.ctb"));
  drawing.layout(L"Sheet")->setPlotPlotStyles(false);  // looked up all the same
  EXPECT_EQ(exportTo(*runTime.exporter(), params, path), 0u);
  const std::vector<std::pair<std::string, OdDbBaseHostAppServices::FindFileHint>> expected = {
      {"missing.ctb", OdDbBaseHostAppServices::kPlotStyleFile},
      {"other.ctb", OdDbBaseHostAppServices::kPlotStyleFile}};
  std::vector<std::pair<std::string, OdDbBaseHostAppServices::FindFileHint>> styleLookups;
  // Requests with other hints are left out, so only plot-style lookups are compared, in the order
  // they were made.
  for (const auto& call : services.asked) {
    if (call.second == OdDbBaseHostAppServices::kPlotStyleFile) styleLookups.push_back(call);
  }
  EXPECT_EQ(styleLookups, expected);
}

TEST_F(PlotStyleExport, TableLineweightIsPrintedWhenTheLayoutPrintsLineweights) {
  // One line runs across the middle and one up the left edge, so the centre column of the page
  // crosses only the horizontal one.
  drawing.addLine(drawing.modelSpace(), OdGePoint3d(0, 50, 0), OdGePoint3d(100, 50, 0), 7, 0);
  drawing.addLine(drawing.modelSpace(), OdGePoint3d(0, 0, 0), OdGePoint3d(0, 100, 0), 7, 0);
  params.pageParams()[0] = OdGsPageParams(100, 100);
  services.files["wide.ctb"] = writeTable(tableFile(colorDependentText(kObjectColor, 26)));  // 2.11 mm
  model().setCurrentStyleSheet(OdString(L"wide.ctb"));
  model().setPlotPlotStyles(true);
  model().setPrintLineweights(true);
  EXPECT_EQ(exportTo(*runTime.exporter(), params, path), 0u);
  const pdf_probe::Raster page = pdf_probe::render(path, 1, 254);  // 10 pixels per millimetre
  int count = 0;
  // Counting dark pixels down the centre column measures the line's thickness. 2.11 mm at 10
  // pixels per millimetre is about 21 pixels, with 2 either way for edge pixels.
  for (int y = 0; y < page.height; ++y) count += page.isDark(page.width / 2, y) ? 1 : 0;
  EXPECT_NEAR(count, 21, 2);
}

}  // namespace

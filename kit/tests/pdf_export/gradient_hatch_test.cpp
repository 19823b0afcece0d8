// Gradient hatches drawn as shadings: the colours of each shape where they belong on the
// rendered page, turned by the angle, the inverted forms exchanged, one-colour gradients shaded.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "db_block_table.h"
#include "db_hatch.h"
#include "drawing_builder.h"
#include "pdf_probe.h"
#include "pdf_structure.h"

namespace {

using TD_PDF_2D_EXPORT::PDFExportParams;
using namespace pdf_test;

// The first colour of every gradient, at value 0; kBlue is the second, at value 1, when one is
// given.
const OdCmEntityColor kRed(255, 0, 0);
const OdCmEntityColor kBlue(0, 0, 255);

struct Sample {
  double x, y;          // fraction of the page from the left and from the bottom
  int red, green, blue;  // expected, each within kTolerance
};
// Each channel may be off by up to 40: an expected 128 accepts 88 to 168.
constexpr int kTolerance = 40;

class GradientHatchExport : public ::testing::Test {
 protected:
  // The page's 100 by 50 has the proportions of the hatch's rectangle, which the Sample fractions
  // are read against.
  void SetUp() override {
    ASSERT_FALSE(runTime.exporter().isNull());
    params.setDatabase(drawing.database());
    params.layouts().append(OdString(L"Model"));
    params.pageParams().append(OdGsPageParams(100, 50));
    params.setExportFlags(PDFExportParams::kDefault);
    path = pdf_probe::temporaryPath("gradient") + ".pdf";
  }
  // Runs even when a test stops early, so the export never stays behind.
  void TearDown() override { std::remove(path.c_str()); }

  // A 100 x 50 rectangle filled with the gradient; one colour when second is null.
  OdDbObjectId addGradient(const wchar_t* name, double angle, const OdCmEntityColor* second, double tint = 0.0) {
    OdDbHatchPtr hatch = OdDbHatch::createObject();
    hatch->setDatabaseDefaults(drawing.database());
    OdArray<OdGePoint2d> corners;
    corners.append(OdGePoint2d(0, 0));
    corners.append(OdGePoint2d(100, 0));
    corners.append(OdGePoint2d(100, 50));
    corners.append(OdGePoint2d(0, 50));
    // A single closed polyline loop; the empty bulge array gives straight edges.
    hatch->appendLoop(OdDbHatchLoop::kExternal | OdDbHatchLoop::kPolyline, corners, OdArray<double>());
    hatch->setGradient(OdDbHatch::kPreDefinedGradient, OdString(name));
    // In radians: AnAngleTurnsTheGradient passes acos(-1)/2, that is π/2 for 90°.
    hatch->setGradientAngle(angle);
    OdArray<OdCmEntityColor> colors;
    OdArray<double> values;
    colors.append(kRed);
    values.append(0.0);
    if (second) {
      colors.append(*second);
      values.append(1.0);
    }
    // With no second colour the hatch is one-colour, and the tint value sets where it ends; the
    // test with tint 1 expects white.
    hatch->setGradientOneColorMode(second == nullptr);
    hatch->setShadeTintValue(tint);
    hatch->setGradientColors(colors, values);
    OdDbBlockTableRecordPtr model = drawing.modelSpace().safeOpenObject();
    // The returned id lets a test erase the hatch before adding the next one.
    return model->appendOdDbEntity(hatch.get());
  }

  // Exports with whatever params hold now, so tests change params before calling.
  void expectColors(const std::vector<Sample>& samples, const std::string& what) {
    const OdUInt32 code = exportTo(*runTime.exporter(), params, path);
    ASSERT_EQ(code, 0u) << OdAnsiString(runTime.exporter()->exportPdfErrorCode(code)).c_str();
    // At 36 dpi the probe is coarse; each sample reads one pixel.
    const pdf_probe::Raster page = pdf_probe::render(path, 1, 36);
    ASSERT_FALSE(page.empty());
    for (const Sample& sample : samples) {
      const int x = static_cast<int>(sample.x * (page.width - 1));
      // Sample y counts up from the bottom while rows count down: y 0.05 on a 100-pixel-high page
      // gives row static_cast<int>(0.95·99) = 94.
      const int y = static_cast<int>((1.0 - sample.y) * (page.height - 1));
      const std::uint8_t* p = page.at(x, y);
      EXPECT_NEAR(p[0], sample.red, kTolerance) << what << " at " << sample.x << "," << sample.y;
      EXPECT_NEAR(p[1], sample.green, kTolerance) << what << " at " << sample.x << "," << sample.y;
      EXPECT_NEAR(p[2], sample.blue, kTolerance) << what << " at " << sample.x << "," << sample.y;
    }
  }

  RunTime runTime;
  Drawing drawing;
  PDFExportParams params;
  std::string path;
};

TEST_F(GradientHatchExport, LinearRunsFromTheFirstColourToTheSecondAlongItsAngle) {
  addGradient(L"LINEAR", 0.0, &kBlue);
  // At angle 0 red is on the left and blue on the right; halfway, and at any height, both are
  // about 128.
  expectColors({{0.02, 0.5, 255, 0, 0}, {0.5, 0.5, 128, 0, 128}, {0.98, 0.5, 0, 0, 255}, {0.5, 0.05, 128, 0, 128}},
               "linear at 0");
  // A shading resource and the sh operator show the gradient is one shading, not strips of filled
  // paths.
  PdfStructure pdf(path);
  ASSERT_TRUE(pdf.opened());
  EXPECT_TRUE(pdf.pages()[0].getKey("/Resources").getKey("/Shading").isDictionary());
  EXPECT_NE(pdf.pageContent(0).find(" sh"), std::string::npos);
}

TEST_F(GradientHatchExport, AnAngleTurnsTheGradient) {
  addGradient(L"LINEAR", std::acos(-1.0) / 2.0, &kBlue);
  // Turned by 90° the gradient runs from red at the bottom to blue at the top, so both sides at
  // mid-height are halfway.
  expectColors({{0.5, 0.04, 255, 0, 0}, {0.5, 0.96, 0, 0, 255}, {0.04, 0.5, 128, 0, 128}, {0.96, 0.5, 128, 0, 128}},
               "linear at 90");
}

TEST_F(GradientHatchExport, ShapesAndTheirInvertedForms) {
  const struct {
    const wchar_t* name;
    std::vector<Sample> samples;
  } cases[] = {
      {L"CYLINDER", {{0.02, 0.5, 255, 0, 0}, {0.5, 0.5, 0, 0, 255}, {0.98, 0.5, 255, 0, 0}}},
      {L"INVCYLINDER", {{0.02, 0.5, 0, 0, 255}, {0.5, 0.5, 255, 0, 0}, {0.98, 0.5, 0, 0, 255}}},
      {L"SPHERICAL", {{0.5, 0.5, 0, 0, 255}, {0.01, 0.02, 230, 0, 25}}},
      {L"INVSPHERICAL", {{0.5, 0.5, 255, 0, 0}, {0.01, 0.02, 25, 0, 230}}},
      {L"HEMISPHERICAL", {{0.5, 0.02, 0, 0, 255}, {0.01, 0.98, 230, 0, 25}}},
      {L"CURVED", {{0.5, 0.02, 0, 0, 255}, {0.5, 0.98, 255, 0, 0}}},
      {L"INVCURVED", {{0.5, 0.02, 255, 0, 0}, {0.5, 0.98, 0, 0, 255}}},
  };
  for (const auto& entry : cases) {
    const OdDbObjectId hatch = addGradient(entry.name, 0.0, &kBlue);
    expectColors(entry.samples, OdAnsiString(OdString(entry.name)).c_str());
    // Erased after its check, so the next export holds only the next shape.
    hatch.safeOpenObject()->erase();
  }
}

TEST_F(GradientHatchExport, OneColourGradientsRunToTheColoursTintOrShade) {
  addGradient(L"LINEAR", 0.0, nullptr, 1.0);  // tint 1: towards white
  expectColors({{0.02, 0.5, 255, 0, 0}, {0.98, 0.5, 255, 255, 255}}, "tint");
}

TEST_F(GradientHatchExport, MonochromeTurnsBothColoursBlack) {
  addGradient(L"LINEAR", 0.0, &kBlue);
  params.setColorPolicy(PDFExportParams::kMono);
  // The mono colour policy draws both gradient colours black.
  expectColors({{0.02, 0.5, 0, 0, 0}, {0.98, 0.5, 0, 0, 0}}, "mono");
}

}  // namespace

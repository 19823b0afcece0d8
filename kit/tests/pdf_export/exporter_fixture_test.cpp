// Fixture drawings read by the DXF reader and exported like the reference pictures were: page
// count and sizes, a clean file, and every page within a small tolerance of its reference. The
// DWG samples that were also saved as DXF give the same pages as their DXF, within the same
// tolerance.
#include <gtest/gtest.h>

#include <png.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "drawing_builder.h"
#include "fixture_export.h"
#include "pdf_probe.h"

namespace {

const std::string kReferences = SHEETCAST_PDF_REFERENCES;
const std::string kFixtures = SHEETCAST_READER_FIXTURES;
const std::string kDwgSamples = SHEETCAST_DWG_SAMPLES;
constexpr int kDpi = 40;

// An RGB picture from a PNG file (empty when it cannot be read).
pdf_probe::Raster readPng(const std::string& path) {
  pdf_probe::Raster raster;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return raster;
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return raster;
  raster.width = static_cast<int>(image.width);
  raster.height = static_cast<int>(image.height);
  raster.rgb = std::move(pixels);
  return raster;
}

std::vector<std::string> fixtureNames() {
  std::ifstream list(kReferences + "/fixtures.txt");
  std::vector<std::string> names;
  for (std::string name; std::getline(list, name);) {
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

TEST(ExporterFixtures, PagesMatchTheirReferencePictures) {
  pdf_test::RunTime runTime;
  const std::vector<std::string> names = fixtureNames();
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string pdf = pdf_probe::temporaryPath(name) + ".pdf";
    std::string message;
    ASSERT_EQ(pdf_test::exportFixture(kFixtures + "/" + name + ".dxf", pdf, &message), 0u) << message;
    std::string report;
    EXPECT_TRUE(pdf_probe::qpdfCheckClean(pdf, &report)) << report;
    EXPECT_TRUE(pdf_probe::renderSilently(pdf));
    int pages = 0;
    for (int page = 1;; ++page) {
      const pdf_probe::Raster reference = readPng(kReferences + "/" + name + "-" + std::to_string(page) + ".png");
      if (reference.empty()) break;
      pages = page;
      const pdf_probe::Raster actual = pdf_probe::render(pdf, page, kDpi);
      ASSERT_EQ(actual.width, reference.width) << "page " << page;
      ASSERT_EQ(actual.height, reference.height) << "page " << page;
      const std::size_t tolerance = static_cast<std::size_t>(actual.width) * actual.height / 200;  // 0.5 %
      EXPECT_LE(pdf_probe::differingPixels(actual, reference), tolerance) << "page " << page;
    }
    EXPECT_EQ(pdf_probe::info(pdf, "Pages"), std::to_string(pages));
    std::remove(pdf.c_str());
  }
}

struct DrawingTwin {
  const char* dwg;
  const char* twin;
};

void PrintTo(const DrawingTwin& pair, std::ostream* out) { *out << pair.dwg << " against " << pair.twin; }

// One test per pair, so that a failure names its drawing and the pairs run side by side.
class DwgPagesMatchThePagesOfTheirDxf : public ::testing::TestWithParam<DrawingTwin> {};

TEST_P(DwgPagesMatchThePagesOfTheirDxf, WithinTheTolerance) {
  const DrawingTwin& twin = GetParam();
  const std::string dwg = kDwgSamples + "/" + twin.dwg, dxf = kDwgSamples + "/" + twin.twin;
  if (!std::filesystem::exists(dwg) || !std::filesystem::exists(dxf)) {
    GTEST_SKIP() << dwg << " is missing (the shared samples are not here)";
  }
  pdf_test::RunTime runTime;
  const std::string dwgPdf = pdf_probe::temporaryPath(twin.dwg) + ".pdf";
  const std::string dxfPdf = pdf_probe::temporaryPath(twin.twin) + ".pdf";
  std::string message;
  ASSERT_EQ(pdf_test::exportFixture(dwg, dwgPdf, &message), 0u) << message;
  ASSERT_EQ(pdf_test::exportFixture(dxf, dxfPdf, &message), 0u) << message;
  ASSERT_EQ(pdf_probe::info(dwgPdf, "Pages"), pdf_probe::info(dxfPdf, "Pages"));
  const int pages = std::stoi(pdf_probe::info(dxfPdf, "Pages"));
  for (int page = 1; page <= pages; ++page) {
    const pdf_probe::Raster fromDwg = pdf_probe::render(dwgPdf, page, kDpi);
    const pdf_probe::Raster fromDxf = pdf_probe::render(dxfPdf, page, kDpi);
    ASSERT_EQ(fromDwg.width, fromDxf.width) << "page " << page;
    ASSERT_EQ(fromDwg.height, fromDxf.height) << "page " << page;
    const std::size_t tolerance = static_cast<std::size_t>(fromDxf.width) * fromDxf.height / 200;  // 0.5 %
    EXPECT_LE(pdf_probe::differingPixels(fromDwg, fromDxf), tolerance) << "page " << page;
  }
  std::remove(dwgPdf.c_str());
  std::remove(dxfPdf.c_str());
}

// A test name from the DWG file's name ("sample_AC1015.dwg" -> "sample_AC1015").
std::string twinName(const ::testing::TestParamInfo<DrawingTwin>& info) {
  std::string name = info.param.dwg;
  name = name.substr(0, name.rfind('.'));
  for (char& character : name) {
    if (!std::isalnum(static_cast<unsigned char>(character))) character = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(
    ExporterFixtures, DwgPagesMatchThePagesOfTheirDxf,
    ::testing::Values(DrawingTwin{"libredwg_2000_entities-2d.dwg", "libredwg_2000_entities-2d.dxf"},
                      DrawingTwin{"libredwg_2000_entities-3d.dwg", "libredwg_2000_entities-3d.dxf"},
                      DrawingTwin{"libredwg_2000_Leader.dwg", "libredwg_2000_Leader.dxf"},
                      DrawingTwin{"libredwg_2007_Arc.dwg", "libredwg_2007_Arc.dxf"},
                      DrawingTwin{"libredwg_2007_Line.dwg", "libredwg_2007_Line.dxf"},
                      DrawingTwin{"libredwg_2007_Polyline.dwg", "libredwg_2007_Polyline.dxf"},
                      DrawingTwin{"libredwg_2007_Text.dwg", "libredwg_2007_Text.dxf"},
                      DrawingTwin{"libredwg_2007_Leader.dwg", "libredwg_2007_Leader.dxf"},
                      DrawingTwin{"libredwg_2018_Leader.dwg", "libredwg_2018_Leader.dxf"},
                      // The same drawing saved as R14 and as R2000 (layer flags, viewports'
                      // views kept in extended data in R14).
                      DrawingTwin{"sample_AC1014.dwg", "sample_AC1015.dwg"},
                      // One drawing in every version from 2000, with tables and
                      // multileaders of text and block content.
                      DrawingTwin{"sample_AC1015.dwg", "sample_AC1015_ascii.dxf"},
                      DrawingTwin{"sample_AC1018.dwg", "sample_AC1018_ascii.dxf"},
                      DrawingTwin{"sample_AC1021.dwg", "sample_AC1021_ascii.dxf"},
                      DrawingTwin{"sample_AC1024.dwg", "sample_AC1024_ascii.dxf"},
                      DrawingTwin{"sample_AC1027.dwg", "sample_AC1027_ascii.dxf"},
                      DrawingTwin{"sample_AC1032.dwg", "sample_AC1032_ascii.dxf"}),
    twinName);

}  // namespace

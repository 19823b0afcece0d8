// Fixture drawings read by the DXF reader and exported like the reference pictures were: page
// count and sizes, a clean file, and every page within a small tolerance of its reference.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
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

// Pixels whose colour differs by more than a rendering nuance.
std::size_t differingPixels(const pdf_probe::Raster& a, const pdf_probe::Raster& b) {
  std::size_t count = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const std::uint8_t* p = a.at(x, y);
      const std::uint8_t* q = b.at(x, y);
      for (int c = 0; c < 3; ++c) {
        if (std::abs(p[c] - q[c]) > 80) {
          ++count;
          break;
        }
      }
    }
  }
  return count;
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
      EXPECT_LE(differingPixels(actual, reference), tolerance) << "page " << page;
    }
    EXPECT_EQ(pdf_probe::info(pdf, "Pages"), std::to_string(pages));
    std::remove(pdf.c_str());
  }
}

}  // namespace

#pragma once
// Looks at PDF files from tests through poppler's and qpdf's command-line tools.
#include <cstdint>
#include <string>
#include <vector>

namespace pdf_probe {

// Runs a shell command; returns its standard output and sets exitCode.
std::string run(const std::string& command, int* exitCode = nullptr);

// `pdfinfo` fields of a file ("Pages", "Title", ...), value trimmed; empty when absent.
std::string info(const std::string& pdfPath, const std::string& field);
// Page size of page `page` (1-based) in points, from `pdfinfo -f N -l N`.
bool pageSize(const std::string& pdfPath, int page, double& widthPoints, double& heightPoints);
// The content of page `page` (1-based), its streams decoded and joined, from qpdf; empty when the
// page or its content cannot be read.
std::string pageContent(const std::string& pdfPath, int page);
// True when `qpdf --check` reports no errors or warnings.
bool qpdfCheckClean(const std::string& pdfPath, std::string* report = nullptr);
// True when pdftoppm renders every page without writing anything on standard error.
bool renderSilently(const std::string& pdfPath);

// An RGB raster of one page rendered by pdftoppm.
struct Raster {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // row-major from the top, 3 bytes per pixel

  bool empty() const { return width == 0; }
  const std::uint8_t* at(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
  // Darker than 128 in every channel.
  bool isDark(int x, int y) const { const auto* p = at(x, y); return p[0] < 128 && p[1] < 128 && p[2] < 128; }
  bool isWhite(int x, int y) const { const auto* p = at(x, y); return p[0] > 240 && p[1] > 240 && p[2] > 240; }
  // Pixels that are not white.
  std::size_t inkCount() const;
  // Ink within a pixel of (x, y) on a page showing 0..width x 0..height, y up.
  bool inkNear(double x, double y, double width, double height) const;
  // Bounding box of the non-white pixels; false when the page is blank.
  bool inkBox(int& minX, int& minY, int& maxX, int& maxY) const;
};

Raster render(const std::string& pdfPath, int page, int dpi);
// Pixels whose colour differs by more than a rendering nuance (any channel by more than 80);
// rasters of different sizes differ everywhere.
std::size_t differingPixels(const Raster& a, const Raster& b);
// The same, where a pixel differs only when no pixel of the other raster within one pixel of it
// has its colour (either way round): text rasterisers place glyphs on a coarser grid than paths,
// up to half a pixel off, which this forgives while a misplaced or misdrawn glyph still counts.
std::size_t differingPixelsBeyondOnePixel(const Raster& a, const Raster& b);

// The fonts `pdffonts` lists.
struct FontListing {
  std::string name;
  std::string type;  // "CID TrueType", "Type 1", ...
  bool embedded = false;
  bool subset = false;
  bool unicodeMap = false;
};
std::vector<FontListing> fonts(const std::string& pdfPath);
// The text `pdftotext` extracts (UTF-8), every page: read as laid out on the page, or (raw) in
// the order the content draws it.
std::string text(const std::string& pdfPath, bool raw = false);

// A unique file path in the temporary directory.
std::string temporaryPath(const std::string& stem);

}  // namespace pdf_probe

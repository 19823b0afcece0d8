#pragma once
// A fixture drawing exported like the reference pictures and its first page rendered, with
// drawing coordinates mapped to pixels through the drawing's probe frame: a rectangle from
// (0, 0) to (width, height), found either as the page's ink box (a frame enclosing everything
// else) or as the box of its red pixels (a red frame that other ink may pass, such as rays).
#include <string>

#include "fixture_export.h"
#include "pdf_probe.h"

namespace pdf_test {

// A rectangle in drawing coordinates.
struct DrawingBox {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  double width() const { return maxX - minX; }
  double height() const { return maxY - minY; }
};

enum class ProbeFrame { kInkBox, kRedOutline };

class FixturePage {
 public:
  // Exports `dxfPath` (changed by `edit` after reading), renders page 1 at `dpi` and finds the
  // frame; check ok() before probing.
  FixturePage(const std::string& dxfPath, double frameWidth, double frameHeight, int dpi = 72,
              const DrawingEdit& edit = DrawingEdit(), ProbeFrame frame = ProbeFrame::kInkBox);

  bool ok() const { return m_ok; }
  // What went wrong when !ok().
  const std::string& error() const { return m_error; }
  const pdf_probe::Raster& raster() const { return m_raster; }

  // Pixel column and row of a drawing point.
  int column(double x) const;
  int row(double y) const;
  // Drawing coordinates of a pixel's centre.
  double xOf(int column) const;
  double yOf(int row) const;
  // Non-white pixels within `radius` pixels of the drawing point.
  int inkAround(double x, double y, int radius = 1) const;
  // Some pixel within radius pixels of the drawing point is inked (not white).
  bool inkedNear(double x, double y, int radius = 1) const { return inkAround(x, y, radius) > 0; }
  // Every pixel within radius pixels of the drawing point is white.
  bool whiteAround(double x, double y, int radius = 1) const { return inkAround(x, y, radius) == 0; }
  // Pixels per drawing unit across the page.
  double scale() const { return (m_right - m_left) / m_frameWidth; }
  // The drawing box of the non-white pixels inside `window`; false when there are none.
  bool inkExtent(const DrawingBox& window, DrawingBox& ink) const;
  // The pixel's colour at the drawing point, as 0xRRGGBB.
  unsigned colorAt(double x, double y) const;

 private:
  pdf_probe::Raster m_raster;
  bool m_ok = false;
  std::string m_error;
  double m_left = 0, m_right = 0, m_top = 0, m_bottom = 0;
  double m_frameWidth, m_frameHeight;
};

}  // namespace pdf_test

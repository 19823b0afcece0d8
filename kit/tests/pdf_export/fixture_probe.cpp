/*
 * Builds a probe page by exporting the drawing, rendering page 1 at `dpi`, deleting the PDF and
 * finding a frame on the picture. The frame is the box of all ink or, with `kRedOutline`, the box
 * of reddish pixels. Its stroke centres map drawing coordinates `0..frameWidth` by
 * `0..frameHeight` to pixels. `column`/`row` go from drawing to pixel with y flipped, and
 * `xOf`/`yOf` go back from pixel centres. `inkExtent`, `inkAround` and `colorAt` query the raster
 * through them. `m_ok` becomes true only once a frame is found; otherwise `m_error` names the
 * failing step.
 */
#include "fixture_probe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pdf_test {
namespace {

bool isFrameRed(const pdf_probe::Raster& raster, int x, int y) {
  const std::uint8_t* p = raster.at(x, y);
  return p[0] > 150 && p[1] < 110 && p[2] < 110;
}

// The box of the page's red pixels; false when there are none.
bool redBox(const pdf_probe::Raster& raster, int& minX, int& minY, int& maxX, int& maxY) {
  bool found = false;
  for (int y = 0; y < raster.height; ++y) {
    for (int x = 0; x < raster.width; ++x) {
      if (!isFrameRed(raster, x, y)) continue;
      // The first reddish pixel seeds all four bounds; later ones only widen them.
      minX = found ? std::min(minX, x) : x;
      maxX = found ? std::max(maxX, x) : x;
      minY = found ? std::min(minY, y) : y;
      maxY = found ? std::max(maxY, y) : y;
      found = true;
    }
  }
  return found;
}

}  // namespace

FixturePage::FixturePage(const std::string& dxfPath, double frameWidth, double frameHeight, int dpi,
                         const DrawingEdit& edit, ProbeFrame frame)
    : m_frameWidth(frameWidth), m_frameHeight(frameHeight) {
  const std::string pdf = pdf_probe::temporaryPath("fixture_probe") + ".pdf";
  const OdUInt32 code = exportFixture(dxfPath, pdf, &m_error, edit);
  if (code != 0) {
    // `m_error` already holds the exporter's text; the code is put in front of it.
    m_error = "export gave " + std::to_string(code) + ": " + m_error;
    return;
  }
  m_raster = pdf_probe::render(pdf, 1, dpi);
  std::remove(pdf.c_str());
  int minX = 0, minY = 0, maxX = 0, maxY = 0;
  if (m_raster.empty() || !m_raster.inkBox(minX, minY, maxX, maxY)) {
    m_error = "the page is blank";
    return;
  }
  // Replaces the ink box with the red box; any other ink then lies outside the frame.
  if (frame == ProbeFrame::kRedOutline && !redBox(m_raster, minX, minY, maxX, maxY)) {
    m_error = "no red frame on the page";
    return;
  }
  // Pixel centres of the frame's strokes.
  m_left = minX + 0.5;
  m_right = maxX + 0.5;
  m_top = minY + 0.5;
  m_bottom = maxY + 0.5;
  m_ok = true;
}

int FixturePage::column(double x) const {
  // With `m_left` 10.5, `m_right` 210.5 and width 200, x 64 gives 74.5, so column 74.
  return static_cast<int>(std::floor(m_left + (m_right - m_left) * x / m_frameWidth));
}

int FixturePage::row(double y) const {
  // y 0 maps to the bottom stroke and `frameHeight` to the top, since rows grow downward.
  return static_cast<int>(std::floor(m_bottom - (m_bottom - m_top) * y / m_frameHeight));
}

double FixturePage::xOf(int column) const {
  // Inverse of `column` at the pixel's centre: column 74 gives (74.5 - 10.5) * 200 / 200 = 64.
  return (column + 0.5 - m_left) * m_frameWidth / (m_right - m_left);
}

double FixturePage::yOf(int row) const {
  return (m_bottom - row - 0.5) * m_frameHeight / (m_bottom - m_top);
}

bool FixturePage::inkExtent(const DrawingBox& window, DrawingBox& ink) const {
  bool found = false;
  // Rows run from `row(maxY)` down the page to `row(minY)`; pixels off the page are skipped.
  for (int py = row(window.maxY); py <= row(window.minY); ++py) {
    for (int px = column(window.minX); px <= column(window.maxX); ++px) {
      if (px < 0 || py < 0 || px >= m_raster.width || py >= m_raster.height || m_raster.isWhite(px, py)) continue;
      const double x = xOf(px), y = yOf(py);
      // Nothing is written to `ink` when the window holds no ink.
      if (!found) ink = DrawingBox{x, y, x, y};
      ink = DrawingBox{std::min(ink.minX, x), std::min(ink.minY, y), std::max(ink.maxX, x), std::max(ink.maxY, y)};
      found = true;
    }
  }
  return found;
}

// Counts non-white pixels in a square of side 2 * radius + 1 (radius 2 gives 25 at most), clipped
// to the page.
int FixturePage::inkAround(double x, double y, int radius) const {
  const int cx = column(x), cy = row(y);
  int count = 0;
  for (int py = cy - radius; py <= cy + radius; ++py) {
    for (int px = cx - radius; px <= cx + radius; ++px) {
      if (px < 0 || py < 0 || px >= m_raster.width || py >= m_raster.height) continue;
      if (!m_raster.isWhite(px, py)) ++count;
    }
  }
  return count;
}

unsigned FixturePage::colorAt(double x, double y) const {
  const int px = column(x), py = row(y);
  // Off the page reads as white.
  if (px < 0 || py < 0 || px >= m_raster.width || py >= m_raster.height) return 0xFFFFFFu;
  const std::uint8_t* p = m_raster.at(px, py);
  // Packed as 0xRRGGBB.
  return (static_cast<unsigned>(p[0]) << 16) | (static_cast<unsigned>(p[1]) << 8) | p[2];
}

}  // namespace pdf_test

#pragma once
// Render probes for drawings of single entity types: a fixture whose model space holds a red
// frame (0,0)-(100,50) is exported and rendered; drawing points map to pixels through the frame.
// Shared drawings are probed by rendering them twice, with and without the entities of one type.
#include <functional>
#include <string>

#include "db_entity.h"
#include "pdf_probe.h"

namespace pdf_test {

class FramedPage {
 public:
  // Exports the fixture (name without ".dxf") and renders its first page; check ok() after.
  explicit FramedPage(const std::string& fixtureName, int dpi = 100);

  bool ok() const { return !m_raster.empty() && m_frameFound; }
  const std::string& failure() const { return m_failure; }

  // Some pixel within radius pixels of the drawing point is inked (not white).
  bool inkedNear(double x, double y, int radius = 1) const;
  // Every pixel within radius pixels of the drawing point is white.
  bool whiteAround(double x, double y, int radius = 1) const;
  // Pixels per drawing unit.
  double scale() const { return m_scale; }

 private:
  void pixelOf(double x, double y, int& column, int& row) const;
  int inkedPixels(double x, double y, int radius) const;

  pdf_probe::Raster m_raster;
  bool m_frameFound = false;
  std::string m_failure;
  int m_minX = 0, m_minY = 0, m_maxX = 0, m_maxY = 0;
  double m_scale = 0.0;
};

// Pixels of the first page of a drawing that change when the entities selected by hide are made
// invisible (extents, and so the page placement, stay the same). -1 when an export fails.
long long inkOf(const std::string& dxfPath, int page, const std::function<bool(const OdDbEntity&)>& hide);

// The shared drawing's path, or empty when the shared data is missing.
std::string sharedDrawing(const std::string& fileName);

}  // namespace pdf_test

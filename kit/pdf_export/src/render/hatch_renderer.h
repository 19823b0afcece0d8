#pragma once
// Hatches: the boundary loops as one path; solid and gradient hatches filled (even-odd, so
// islands stay open), pattern hatches drawn as their line families clipped to the boundary. A
// pattern too dense to draw line by line is outlined instead.
#include "db_hatch.h"
#include "ge_matrix3d.h"
#include "render/color_mapper.h"
#include "render/page_canvas.h"

namespace pdf_export {

class HatchRenderer {
 public:
  HatchRenderer(PageCanvas& canvas, const ColorMapper& colors) : m_canvas(canvas), m_colors(colors) {}

  void draw(const OdDbHatch& hatch, const OdGeMatrix3d& toPage, const DrawColor& color,
            const StrokeStyle& lineStyle, double pointsPerUnit);

 private:
  PageCanvas& m_canvas;
  const ColorMapper& m_colors;
};

// Pattern lines per family beyond which a pattern is outlined instead of drawn.
constexpr int kMaximumPatternLines = 4000;

}  // namespace pdf_export

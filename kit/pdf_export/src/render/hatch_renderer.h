#pragma once
// Hatches: the boundary loops as one path; solid hatches filled and gradient hatches shaded
// (even-odd, so islands stay open), pattern hatches drawn as their line families clipped to the boundary. A
// pattern too dense to draw line by line, or past the export's work budget, is outlined instead.
#include "db_hatch.h"
#include "ge_matrix3d.h"
#include "render/color_mapper.h"
#include "render/page_canvas.h"
#include "render/work_budget.h"

namespace pdf_export {

class HatchRenderer {
 public:
  // The pattern lines of each hatch drawn are taken from budget.
  HatchRenderer(PageCanvas& canvas, const ColorMapper& colors, WorkBudget& budget)
      : m_canvas(canvas), m_colors(colors), m_budget(budget) {}

  void draw(const OdDbHatch& hatch, const OdGeMatrix3d& toPage, const DrawColor& color,
            const StrokeStyle& lineStyle, double pointsPerUnit);

 private:
  PageCanvas& m_canvas;
  const ColorMapper& m_colors;
  WorkBudget& m_budget;
};

// Pattern lines of one hatch (all its families together) beyond which it is outlined instead.
constexpr int kMaximumPatternLines = 20000;

}  // namespace pdf_export

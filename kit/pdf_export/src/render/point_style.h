#pragma once
// The figure a point entity is drawn as, from the drawing's point style: PDMODE's low bits
// choose the figure (0 a dot, 1 nothing, 2 a plus, 3 a cross, 4 a tick upwards), 32 adds a
// circle and 64 a square around it; PDSIZE is the figure's size in drawing units, or, when 0 or
// negative, 5 % or -PDSIZE % of the view's height.
#include "render/page_canvas.h"

namespace pdf_export {

struct PointStyle {
  int mode = 0;         // PDMODE
  double size = 0.0;    // PDSIZE
};

// The figure's strokes around centre (page points), size in page points; dot is set when the
// figure has the plain dot. viewHeight is the height of the view in page points.
struct PointFigure {
  PagePath strokes;
  bool dot = false;
};
PointFigure pointFigure(const PointStyle& style, const PagePoint& centre, double pointsPerUnit, double viewHeight);

}  // namespace pdf_export

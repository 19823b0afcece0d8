#pragma once
// The figure a point entity is drawn as, from the drawing's point style: PDMODE's low bits
// choose the figure (0 a dot, 1 nothing, 2 a plus, 3 a cross, 4 a tick upwards), 32 adds a
// circle and 64 a square around it; PDSIZE is the figure's size in drawing units, or, when 0 or
// negative, 5 % or -PDSIZE % of the view's height. The figure lies in the point's plane (its
// normal), square to the coordinate system the point was drawn in (OdDbPoint::figureAxes).
#include "ge_matrix3d.h"
#include "ge_point3d.h"
#include "ge_vector3d.h"
#include "render/page_canvas.h"

namespace pdf_export {

struct PointStyle {
  int mode = 0;         // PDMODE
  double size = 0.0;    // PDSIZE
};

// Where a point lies and how its figure is turned (world coordinates).
struct PointPlacement {
  OdGePoint3d position;
  OdGeVector3d xAxis = OdGeVector3d::kXAxis;  // the figure's axes (unit, at right angles)
  OdGeVector3d yAxis = OdGeVector3d::kYAxis;
};

// The figure's strokes on the page (through toPage); dot is set when the figure has the plain
// dot. pointsPerUnit is the page's scale, viewHeight the height of the view in page points.
struct PointFigure {
  PagePath strokes;
  bool dot = false;
};
PointFigure pointFigure(const PointStyle& style, const PointPlacement& point, const OdGeMatrix3d& toPage,
                        double pointsPerUnit, double viewHeight);

}  // namespace pdf_export

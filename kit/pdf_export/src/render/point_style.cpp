/*
 * Turns a point's display style into a dot flag and page strokes. figureSize chooses the figure's
 * size in drawing units, and pointFigure picks the figure from the mode's low bits and adds a
 * circle and a square from two further bits. FigureBuilder places coordinates in -1..1 on the
 * point's axes, scaled by half the size, and passes them to a PathBuilder writing into the
 * figure's stroke path.
 */
#include "render/point_style.h"

#include <cmath>

#include "render/path_builder.h"

namespace pdf_export {
namespace {

// Mode bits 0-2 pick the figure. The 32 and 64 bits add a circle and a square around it.
constexpr int kFigureBits = 7;
constexpr int kCircleBit = 32;
constexpr int kSquareBit = 64;
constexpr double kDefaultViewShare = 0.05;
constexpr double kFullTurn = 6.283185307179586;

// The figure's size in drawing units.
double figureSize(const PointStyle& style, double pointsPerUnit, double viewHeight) {
  // A positive size is absolute. A negative one is a percentage of the view height, e.g. -10 with
  // a 500-point view at 2 points per unit gives 0.1 * 500 / 2 = 25 units. Zero or non-finite sizes
  // fall back to 5%.
  if (style.size > 0.0 && std::isfinite(style.size)) return style.size;
  const double share = (style.size < 0.0 && std::isfinite(style.size)) ? -style.size / 100.0 : kDefaultViewShare;
  return pointsPerUnit > 0.0 ? share * viewHeight / pointsPerUnit : 0.0;
}

// Draws in the figure's own axes: x and y are multiples of its half size.
class FigureBuilder {
 public:
  FigureBuilder(const PointPlacement& point, double half, PathBuilder& builder)
      : m_centre(point.position), m_x(point.xAxis * half), m_y(point.yAxis * half), m_builder(builder) {}
  OdGePoint3d at(double x, double y) const { return m_centre + m_x * x + m_y * y; }
  void segment(double x1, double y1, double x2, double y2) {
    m_builder.moveTo(at(x1, y1));
    m_builder.lineTo(at(x2, y2));
  }
  void circle() {
    m_builder.arc(m_centre, m_x, m_y, 0.0, kFullTurn, true);
    m_builder.close();
  }
  void square() {
    m_builder.moveTo(at(-1, -1));
    m_builder.lineTo(at(1, -1));
    m_builder.lineTo(at(1, 1));
    m_builder.lineTo(at(-1, 1));
    m_builder.close();
  }

 private:
  OdGePoint3d m_centre;
  OdGeVector3d m_x, m_y;
  PathBuilder& m_builder;
};

}  // namespace

PointFigure pointFigure(const PointStyle& style, const PointPlacement& point, const OdGeMatrix3d& toPage,
                        double pointsPerUnit, double viewHeight) {
  PointFigure figure;
  const double half = figureSize(style, pointsPerUnit, viewHeight) / 2.0;
  const int shape = style.mode & kFigureBits;
  if (shape == 0) figure.dot = true;
  // A zero, negative or non-finite size, including 0 from a non-positive pointsPerUnit, falls back
  // to a dot alone.
  if (!(half > 0.0) || !std::isfinite(half) || !std::isfinite(half * pointsPerUnit)) {
    figure.dot = true;  // a figure of no size still shows where the point is
    return figure;
  }
  PathBuilder builder(toPage, figure.strokes);
  FigureBuilder draw(point, half, builder);
  switch (shape) {
    case 2:
      draw.segment(-1, 0, 1, 0);
      draw.segment(0, -1, 0, 1);
      break;
    case 3:
      draw.segment(-1, -1, 1, 1);
      draw.segment(-1, 1, 1, -1);
      break;
    // Figure 4 is a single tick from the centre up along the y axis.
    case 4: draw.segment(0, 0, 0, 1); break;
    default: break;  // 0 the dot, 1 and the unused figures: nothing
  }
  // The circle and square are added on top of whichever figure, or dot, was chosen above.
  if (style.mode & kCircleBit) draw.circle();
  if (style.mode & kSquareBit) draw.square();
  return figure;
}

}  // namespace pdf_export

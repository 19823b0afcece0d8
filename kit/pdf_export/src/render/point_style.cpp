#include "render/point_style.h"

#include <cmath>

namespace pdf_export {
namespace {

constexpr int kFigureBits = 7;
constexpr int kCircleBit = 32;
constexpr int kSquareBit = 64;
constexpr double kDefaultViewShare = 0.05;
// Four cubic arcs of a quarter circle: control distance per radius.
constexpr double kQuarterArc = 0.5522847498307936;

void addCircle(PagePath& path, const PagePoint& c, double r) {
  const double k = kQuarterArc * r;
  path.moveTo({c.x + r, c.y});
  path.curveTo({c.x + r, c.y + k}, {c.x + k, c.y + r}, {c.x, c.y + r});
  path.curveTo({c.x - k, c.y + r}, {c.x - r, c.y + k}, {c.x - r, c.y});
  path.curveTo({c.x - r, c.y - k}, {c.x - k, c.y - r}, {c.x, c.y - r});
  path.curveTo({c.x + k, c.y - r}, {c.x + r, c.y - k}, {c.x + r, c.y});
  path.close();
}

void addSegment(PagePath& path, double x1, double y1, double x2, double y2) {
  path.moveTo({x1, y1});
  path.lineTo({x2, y2});
}

// The figure's size in page points.
double figureSize(const PointStyle& style, double pointsPerUnit, double viewHeight) {
  if (style.size > 0.0 && std::isfinite(style.size)) return style.size * pointsPerUnit;
  const double share = (style.size < 0.0 && std::isfinite(style.size)) ? -style.size / 100.0 : kDefaultViewShare;
  return share * viewHeight;
}

}  // namespace

PointFigure pointFigure(const PointStyle& style, const PagePoint& centre, double pointsPerUnit, double viewHeight) {
  PointFigure figure;
  const double size = figureSize(style, pointsPerUnit, viewHeight);
  const double half = size / 2.0;
  const double x = centre.x, y = centre.y;
  switch (style.mode & kFigureBits) {
    case 0: figure.dot = true; break;
    case 2:
      addSegment(figure.strokes, x - half, y, x + half, y);
      addSegment(figure.strokes, x, y - half, x, y + half);
      break;
    case 3:
      addSegment(figure.strokes, x - half, y - half, x + half, y + half);
      addSegment(figure.strokes, x - half, y + half, x + half, y - half);
      break;
    case 4: addSegment(figure.strokes, x, y, x, y + half); break;
    default: break;  // 1 and the unused figures: nothing
  }
  if (!(half > 0.0) || !std::isfinite(half)) {
    figure.strokes.clear();
    figure.dot = true;  // a figure of no size still shows where the point is
    return figure;
  }
  if (style.mode & kCircleBit) addCircle(figure.strokes, centre, half);
  if (style.mode & kSquareBit) {
    figure.strokes.moveTo({x - half, y - half});
    figure.strokes.lineTo({x + half, y - half});
    figure.strokes.lineTo({x + half, y + half});
    figure.strokes.lineTo({x - half, y + half});
    figure.strokes.close();
  }
  return figure;
}

}  // namespace pdf_export

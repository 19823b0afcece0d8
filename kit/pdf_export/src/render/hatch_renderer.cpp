/*
 * Draws one hatch on the page canvas. Its boundary loops are mapped from the hatch's plane (OCS)
 * to world and then to the page by PathBuilder, and all of them go into one path while their OCS
 * extents grow a box. draw then tries a gradient shading first. Failing that, it fills solid with
 * the first usable gradient colour or the given colour. Pattern hatches are counted against
 * kMaximumPatternLines and the work budget, then each line is stroked across the box inside an
 * even-odd clip of the boundary, or the boundary is only outlined.
 */
#include "render/hatch_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "db_curves.h"
#include "db_ocs.h"
#include "ge_angle.h"
#include "ge_extents2d.h"
#include "render/gradient_shading.h"
#include "render/path_builder.h"
#include "render/stroke_pattern.h"

namespace pdf_export {
namespace {

// Places plane points at the hatch's elevation along its normal; direction subtracts two mapped
// points so the elevation cancels and only the rotation into world is left.
struct OcsFrame {
  OdGeVector3d normal;
  double elevation;
  OdGePoint3d toWorld(const OdGePoint2d& p) const {
    return odDbOcsToWcs(OdGePoint3d(p.x, p.y, elevation), normal);
  }
  OdGeVector3d direction(const OdGeVector2d& v) const {
    return toWorld(OdGePoint2d(v.x, v.y)) - toWorld(OdGePoint2d(0, 0));
  }
};

// Each vertex's bulge shapes the segment to the next vertex, and the last bulge shapes the closing
// segment back to the first. Only the vertices grow the box.
void addPolylineLoop(const OdDbHatchLoop& loop, const OcsFrame& frame, PathBuilder& builder,
                     OdGeExtents2d& box) {
  const unsigned count = loop.vertices.size();
  if (count == 0) return;
  // A vertex without a bulge entry gets a straight segment: four vertices with no bulges give a
  // closed quadrilateral.
  auto bulgeAt = [&](unsigned i) { return i < loop.bulges.size() ? loop.bulges[i] : 0.0; };
  const OdGePoint3d first = frame.toWorld(loop.vertices[0]);
  OdGePoint3d previous = first;
  builder.moveTo(first);
  for (unsigned i = 0; i < count; ++i) box.addPoint(loop.vertices[i]);
  for (unsigned i = 1; i < count; ++i) {
    const OdGePoint3d point = frame.toWorld(loop.vertices[i]);
    builder.bulgeTo(previous, point, bulgeAt(i - 1), frame.normal);
    previous = point;
  }
  builder.bulgeTo(previous, first, bulgeAt(count - 1), frame.normal);
  builder.close();
}

// Edges are appended in order. A new subpath is started only where an edge does not begin at the
// previous edge's end (within 1e-9), so connected edges form one subpath, closed once at the end.
void addEdgeLoop(const OdDbHatchLoop& loop, const OcsFrame& frame, PathBuilder& builder,
                 OdGeExtents2d& box) {
  bool started = false;
  OdGePoint2d pen;
  auto startAt = [&](const OdGePoint2d& p) {
    if (!started || !pen.isEqualTo(p, OdGeTol(1e-9, 1e-9))) builder.moveTo(frame.toWorld(p));
    started = true;
  };
  for (unsigned e = 0; e < loop.edges.size(); ++e) {
    const OdDbHatchEdge& edge = loop.edges[e];
    switch (edge.type) {
      case OdDbHatchEdge::kLine:
        startAt(edge.start);
        builder.lineTo(frame.toWorld(edge.end));
        pen = edge.end;
        box.addPoint(edge.start);
        box.addPoint(edge.end);
        break;
      case OdDbHatchEdge::kCircArc:
      case OdDbHatchEdge::kEllArc: {
        // A circular arc becomes an ellipse with equal axes: radius 2 gives major (2,0) and minor
        // (0,2).
        OdGeVector2d major = edge.type == OdDbHatchEdge::kCircArc ? OdGeVector2d(edge.radius, 0.0)
                                                                 : edge.majorAxis;
        const double ratio = edge.type == OdDbHatchEdge::kCircArc ? 1.0 : edge.minorRatio;
        OdGeVector2d minor(-major.y * ratio, major.x * ratio);
        // Clockwise arcs keep angles measured clockwise: run them with the minor axis flipped.
        if (!edge.isCounterClockwise) minor = OdGeVector2d(-minor.x, -minor.y);
        // The arc runs forward from the start parameter by the sweep to the end parameter, so end
        // is never computed independently of start.
        const double startParameter = edge.parameterOf(edge.startAngle);
        const double endParameter = edge.parameterOf(edge.endAngle);
        const double start = odGeReducedAngle(startParameter);
        const double end = start + odGeSweepAngle(startParameter, endParameter);
        auto at = [&](double t) {
          return OdGePoint2d(edge.center.x + major.x * std::cos(t) + minor.x * std::sin(t),
                             edge.center.y + major.y * std::cos(t) + minor.y * std::sin(t));
        };
        const OdGePoint2d from = at(start);
        startAt(from);
        builder.arc(frame.toWorld(edge.center), frame.direction(major), frame.direction(minor), start, end, false);
        pen = at(end);
        // A square around the centre, half as wide as the major axis is long, is added to the box.
        // For a circle it covers the whole circle, whatever part of it is drawn.
        const double reach = std::hypot(major.x, major.y);
        box.addPoint(OdGePoint2d(edge.center.x - reach, edge.center.y - reach));
        box.addPoint(OdGePoint2d(edge.center.x + reach, edge.center.y + reach));
        break;
      }
      // A spline is rebuilt from its NURBS data, or from its fit points when it has no control
      // points. It is then drawn as lines through its sample points, which also grow the box.
      case OdDbHatchEdge::kSpline: {
        OdGePoint3dArray controls;
        for (unsigned i = 0; i < edge.controlPoints.size(); ++i) {
          controls.append(OdGePoint3d(edge.controlPoints[i].x, edge.controlPoints[i].y, 0.0));
        }
        OdDbSplinePtr spline = OdDbSpline::createObject();
        spline->setNurbsData(edge.degree, edge.rational, false, edge.periodic, controls, edge.knots,
                             edge.weights);
        if (controls.isEmpty() && !edge.fitPoints.isEmpty()) {
          OdGePoint3dArray fit;
          for (unsigned i = 0; i < edge.fitPoints.size(); ++i) {
            fit.append(OdGePoint3d(edge.fitPoints[i].x, edge.fitPoints[i].y, 0.0));
          }
          spline->setFitData(fit, edge.degree, 0.0, OdGeVector3d(), OdGeVector3d());
        }
        const OdGePoint3dArray points = spline->samplePoints(16);
        if (points.isEmpty()) break;
        startAt(OdGePoint2d(points[0].x, points[0].y));
        for (unsigned i = 0; i < points.size(); ++i) {
          const OdGePoint2d p(points[i].x, points[i].y);
          if (i > 0) builder.lineTo(frame.toWorld(p));
          box.addPoint(p);
          pen = p;
        }
        break;
      }
    }
  }
  // A loop with no drawable edge adds nothing, not even a close.
  if (started) builder.close();
}

// One family of parallel pattern lines: count lines from index first, offset apart.
struct PatternFamily {
  // along is the unit direction of the lines; across is perpendicular to it, turned anticlockwise.
  OdGeVector2d along, across;
  OdGePoint2d base;
  OdGeVector2d offset;
  double first = 0.0;
  int count = 0;
  std::vector<double> dashes;  // points
  double repeat = 0.0;         // drawing units of one dash repetition
};

// Summed in 64 bits so that many families cannot overflow the total.
std::uint64_t lineCount(const std::vector<PatternFamily>& families) {
  std::uint64_t lines = 0;
  for (const PatternFamily& family : families) lines += static_cast<std::uint64_t>(family.count);
  return lines;
}

// The lines of each family that cross the box (OCS corners); false when the hatch would need
// more than kMaximumPatternLines lines or the budget cannot pay for them. Line indices are
// counted in floating point: far-away boundaries give indices beyond any integer type.
bool countPatternFamilies(const OdHatchPattern& pattern, const OdGePoint2d (&corners)[4], double pointsPerUnit,
                          std::vector<PatternFamily>& families) {
  // An empty pattern gives false, and the hatch is outlined.
  if (pattern.isEmpty()) return false;
  double lines = 0.0;
  for (unsigned f = 0; f < pattern.size(); ++f) {
    const OdHatchPatternLine& line = pattern[f];
    PatternFamily family;
    family.along = OdGeVector2d(std::cos(line.angle), std::sin(line.angle));
    family.across = OdGeVector2d(-family.along.y, family.along.x);
    family.base = line.basePoint;
    family.offset = line.patternOffset;
    // The spacing is the offset's component across the lines, which is the distance between
    // neighbours. With angle 0 and offset (0,3): along (1,0), across (0,1), spacing 3. A zero or
    // non-finite spacing gives false.
    const double spacing = family.offset.x * family.across.x + family.offset.y * family.across.y;
    if (!(std::fabs(spacing) > 1e-12) || !std::isfinite(spacing)) return false;
    double low = 1e300, high = -1e300;
    for (const OdGePoint2d& corner : corners) {
      // Each corner's distance from the base across the lines, in line indices. Corners 0 to 10
      // across with spacing 3 give indices 0 to 3.33, so first is 0 and count is ceil(3.33)-0+1 =
      // 5.
      const double s = (corner.x - family.base.x) * family.across.x + (corner.y - family.base.y) * family.across.y;
      low = std::min(low, s / spacing);
      high = std::max(high, s / spacing);
    }
    family.first = std::floor(low);
    const double count = std::ceil(high) - family.first + 1.0;
    lines += count;
    // Checks the running total of all families, so the limit applies to the whole hatch.
    if (!(lines <= kMaximumPatternLines)) return false;  // NaN and infinities too
    family.count = static_cast<int>(count);
    std::vector<double> dashes(line.dashes.begin(), line.dashes.end());
    family.dashes = dashArray(dashes, pointsPerUnit);
    family.repeat = 0.0;
    // repeat is the sum of the absolute dash lengths in drawing units; the dash array itself is in
    // points.
    for (double d : dashes) family.repeat += std::fabs(d);
    families.push_back(std::move(family));
  }
  return true;
}

}  // namespace

void HatchRenderer::draw(const OdDbHatch& hatch, const OdGeMatrix3d& toPage, const DrawColor& color,
                         const StrokeStyle& lineStyle, double pointsPerUnit) {
  OcsFrame frame{hatch.normal(), hatch.elevation()};
  // A zero or non-finite normal falls back to the Z axis before normalizing.
  if (!(frame.normal.length() > 1e-12)) frame.normal = OdGeVector3d::kZAxis;
  frame.normal.normalize();

  PagePath boundary;
  PathBuilder builder(toPage, boundary);
  OdGeExtents2d box;  // OCS
  // Island detection: normal fills alternate (even-odd over every loop); outer keeps only the
  // external and outermost loops; ignore fills the external loops whole.
  // Loops not marked external leave nothing to tell islands apart: then every loop counts.
  bool hasExternal = false;
  for (int i = 0; i < hatch.numLoops(); ++i) {
    hasExternal = hasExternal || (hatch.loopAt(i).type & OdDbHatchLoop::kExternal) != 0;
  }
  // Example: an outer-style hatch takes a loop that is outermost but not external. Any style other
  // than normal and outer takes only the external loops.
  auto loopTaken = [&](const OdDbHatchLoop& loop) {
    if (hatch.hatchStyle() == OdDbHatch::kNormal || !hasExternal) return true;
    if ((loop.type & OdDbHatchLoop::kExternal) != 0) return true;
    return hatch.hatchStyle() == OdDbHatch::kOuter && (loop.type & OdDbHatchLoop::kOutermost) != 0;
  };
  for (int i = 0; i < hatch.numLoops(); ++i) {
    const OdDbHatchLoop& loop = hatch.loopAt(i);
    if (!loopTaken(loop)) continue;
    if (loop.isPolyline()) {
      addPolylineLoop(loop, frame, builder, box);
    } else {
      addEdgeLoop(loop, frame, builder, box);
    }
  }
  // Nothing is drawn when no loop produced path operators or the box never got a point.
  if (boundary.empty() || !box.isValidExtents()) return;

  if (hatch.isGradient()) {
    pdf_writer::Shading shading;
    // Maps a point of the hatch's plane to the page through world, for the shading's geometry.
    auto toPage = [&](const OdGePoint2d& p) { return builder.toPage(frame.toWorld(p)); };
    // When the shading cannot be built or painted, the gradient falls through to a solid fill.
    if (gradientShading(hatch, box, toPage, pointsPerUnit, m_colors, color, shading) &&
        m_canvas.fillWithShading(boundary, FillRule::kEvenOdd, shading)) {
      return;
    }
  }
  if (hatch.isSolidFill() || hatch.isGradient()) {
    DrawColor fillColor = color;
    // A first gradient colour that is a true colour or an index overrides the given colour; any
    // other kind keeps it.
    if (hatch.isGradient() && !hatch.gradientColors().isEmpty()) {
      const OdCmEntityColor& first = hatch.gradientColors()[0];
      if (first.isByColor()) fillColor = DrawColor::fromRgb(first.rgb());
      if (first.isByACI()) fillColor = DrawColor::fromIndex(first.colorIndex());
    }
    m_canvas.fill(boundary, FillRule::kEvenOdd, m_colors.map(fillColor));
    return;
  }

  const OdHatchPattern& pattern = hatch.patternLines();
  // All four corners are needed: for rotated line families, the extremes across and along the
  // lines can fall on any corner.
  const OdGePoint2d corners[4] = {box.minPoint(), box.maxPoint(),
                                  OdGePoint2d(box.minPoint().x, box.maxPoint().y),
                                  OdGePoint2d(box.maxPoint().x, box.minPoint().y)};
  std::vector<PatternFamily> families;
  // Count the lines of all families first: a pattern too dense to draw line by line, or one the
  // work budget cannot pay for, is outlined.
  if (!countPatternFamilies(pattern, corners, pointsPerUnit, families) || !m_budget.take(lineCount(families))) {
    m_canvas.stroke(boundary, lineStyle);
    return;
  }

  // Each line spans the whole box and the clip cuts it to the boundary, so islands stay open.
  m_canvas.pushClip(boundary, FillRule::kEvenOdd);
  for (const PatternFamily& family : families) {
    StrokeStyle style = lineStyle;
    style.dashes = family.dashes;
    for (int i = 0; i < family.count; ++i) {
      const double k = family.first + i;
      // The offset may also have a component along the lines, which shifts each successive line
      // along its direction.
      const OdGePoint2d origin(family.base.x + family.offset.x * k, family.base.y + family.offset.y * k);
      double low = 1e300, high = -1e300;
      for (const OdGePoint2d& corner : corners) {
        const double t = (corner.x - origin.x) * family.along.x + (corner.y - origin.y) * family.along.y;
        low = std::min(low, t);
        high = std::max(high, t);
      }
      // Start on a whole repetition so every line shares the dash phase 0.
      if (!style.dashes.empty() && family.repeat > 0.0) low = std::floor(low / family.repeat) * family.repeat;
      // With repeat 5, a start at -12.3 moves back to -15, a whole number of repetitions from the
      // origin.
      const OdGePoint2d a(origin.x + family.along.x * low, origin.y + family.along.y * low);
      const OdGePoint2d b(origin.x + family.along.x * high, origin.y + family.along.y * high);
      // Consecutive lines of one style are merged by the canvas into one pending path.
      m_canvas.strokeSegment(builder.toPage(frame.toWorld(a)), builder.toPage(frame.toWorld(b)), style);
    }
  }
  // The pending stroke of the pattern is painted before the clip is restored.
  m_canvas.popClip();
}

}  // namespace pdf_export

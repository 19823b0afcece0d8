/*
 * Computes bounding boxes and plane frames for the entity classes. addEllipticArc is the core: it
 * maps the centre and axes through the transform, then adds the arc's end points and, for each
 * coordinate, the parameters where that coordinate peaks inside the range. addOcsSegment and
 * addWideOcsSegment turn bulged polyline segments into that call through bulgeArc. addArcRange
 * normalises arbitrary start and end angles before calling it. The rest test for angle-keeping
 * transforms and carry normals and directions through the frame that odgeArbitraryAxes builds.
 */
#include "db_geometry_utils.h"

#include <cmath>
#include <initializer_list>

#include "db_ocs.h"
#include "ge_angle.h"

namespace oddb {

namespace {
// Applies only the upper-left 3x3 of the matrix and skips the translation, so axes and directions
// are not shifted.
OdGeVector3d linearPart(const OdGeMatrix3d& m, const OdGeVector3d& v) {
  return OdGeVector3d(m.entry[0][0] * v.x + m.entry[0][1] * v.y + m.entry[0][2] * v.z,
                      m.entry[1][0] * v.x + m.entry[1][1] * v.y + m.entry[1][2] * v.z,
                      m.entry[2][0] * v.x + m.entry[2][1] * v.y + m.entry[2][2] * v.z);
}
double component(const OdGeVector3d& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
}  // namespace

void addEllipticArc(const OdGeMatrix3d& transform, const OdGePoint3d& center, const OdGeVector3d& a,
                    const OdGeVector3d& b, double start, double end, OdGeExtents3d& box) {
  if (!std::isfinite(start) || !std::isfinite(end)) return;
  const OdGePoint3d c = transform * center;
  const OdGeVector3d ta = linearPart(transform, a);
  const OdGeVector3d tb = linearPart(transform, b);
  auto pointAt = [&](double t) { return c + ta * std::cos(t) + tb * std::sin(t); };
  // The angles are already known to be finite, so this branch means a span of a whole turn or
  // more.
  if (!(end - start < kTwoPi)) {
    // Whole ellipse: per coordinate c +- sqrt(a^2 + b^2).
    const OdGeVector3d half(std::hypot(ta.x, tb.x), std::hypot(ta.y, tb.y), std::hypot(ta.z, tb.z));
    box.addPoint(c - half);
    box.addPoint(c + half);
    return;
  }
  box.addPoint(pointAt(start));
  box.addPoint(pointAt(end));
  for (int i = 0; i < 3; ++i) {
    const double ai = component(ta, i);
    const double bi = component(tb, i);
    if (ai == 0.0 && bi == 0.0) continue;
    // The coordinate ai·cos t + bi·sin t peaks at t = atan2(bi, ai) and has its opposite extreme
    // at that angle plus pi. For example, ai = 1 and bi = 0 give 0 and pi.
    const double critical = std::atan2(bi, ai);
    for (double t0 : {critical, critical + kPi}) {
      // Moves t0 by whole turns to the first equal angle not below start. For example, t0 = 0 with
      // start = 5 gives ceil(5/2pi) = 1, so t is about 6.28, which is added only if it is at most
      // end.
      const double t = t0 + kTwoPi * std::ceil((start - t0) / kTwoPi);
      if (t <= end) box.addPoint(pointAt(t));
    }
  }
}

// The included angle is 4·atan(bulge). The centre sits (L/2)/tan(angle/2) to the left of the chord
// midpoint, or to the right for a negative bulge. The chord length divides here, so p1 must differ
// from p2. For example, p1 (0,0), p2 (2,0) and bulge 1 give a half turn, a centre near (1,0),
// radius 1, and a range from pi to 2pi passing below the chord.
void bulgeArc(const OdGePoint2d& p1, const OdGePoint2d& p2, double bulge, OdGePoint2d& center, double& radius,
              double& start, double& end) {
  const OdGeVector2d chord = p2 - p1;
  const double length = chord.length();
  const double included = 4.0 * std::atan(bulge);  // signed, counter-clockwise positive
  const OdGeVector2d left(-chord.y / length, chord.x / length);
  const double offset = (length / 2.0) / std::tan(included / 2.0);
  center = OdGePoint2d((p1.x + p2.x) / 2.0 + left.x * offset, (p1.y + p2.y) / 2.0 + left.y * offset);
  radius = (p1 - center).length();
  const double angle1 = std::atan2(p1.y - center.y, p1.x - center.x);
  // A clockwise arc is stored as the counter-clockwise range from p2 to p1, so start never exceeds
  // end.
  if (included > 0.0) {
    start = angle1;
    end = angle1 + included;
  } else {
    start = angle1 + included;
    end = angle1;
  }
}

void addOcsSegment(const OdGeMatrix3d& planeToBox, const OdGePoint2d& p1, const OdGePoint2d& p2, double bulge,
                   double elevation, OdGeExtents3d& box) {
  box.addPoint(planeToBox * OdGePoint3d(p1.x, p1.y, elevation));
  box.addPoint(planeToBox * OdGePoint3d(p2.x, p2.y, elevation));
  // Straight segments, NaN bulges and coincident points add only the end points. Coincident points
  // would also make bulgeArc divide by zero.
  if (bulge == 0.0 || !std::isfinite(bulge) || p1.isEqualTo(p2)) return;
  OdGePoint2d center;
  double radius = 0.0;
  double start = 0.0;
  double end = 0.0;
  bulgeArc(p1, p2, bulge, center, radius, start, end);
  addEllipticArc(planeToBox, OdGePoint3d(center.x, center.y, elevation), OdGeVector3d(radius, 0, 0),
                 OdGeVector3d(0, radius, 0), start, end, box);
}

void addWideOcsSegment(const OdGeMatrix3d& planeToBox, const OdGePoint2d& p1, const OdGePoint2d& p2, double bulge,
                       double startWidth, double endWidth, double elevation, OdGeExtents3d& box) {
  // These are half widths; a non-finite width counts as zero.
  const double h1 = std::isfinite(startWidth) ? std::fabs(startWidth) / 2.0 : 0.0;
  const double h2 = std::isfinite(endWidth) ? std::fabs(endWidth) / 2.0 : 0.0;
  addOcsSegment(planeToBox, p1, p2, bulge, elevation, box);
  if ((h1 == 0.0 && h2 == 0.0) || p1.isEqualTo(p2)) return;
  auto add = [&](const OdGePoint2d& p, const OdGeVector2d& offset) {
    box.addPoint(planeToBox * OdGePoint3d(p.x + offset.x, p.y + offset.y, elevation));
    box.addPoint(planeToBox * OdGePoint3d(p.x - offset.x, p.y - offset.y, elevation));
  };
  if (bulge == 0.0 || !std::isfinite(bulge)) {
    // Offsets are perpendicular at each end; for example, a start width of 2 adds p1 moved 1 to
    // each side.
    const OdGeVector2d along = (p2 - p1) / (p2 - p1).length();
    const OdGeVector2d across(-along.y, along.x);
    add(p1, across * h1);
    add(p2, across * h2);
    return;
  }
  OdGePoint2d center;
  double radius = 0.0, start = 0.0, end = 0.0;
  bulgeArc(p1, p2, bulge, center, radius, start, end);
  if (!(radius > 0.0) || !std::isfinite(radius)) return;
  // At the ends, each half width is applied along the radius.
  add(p1, (p1 - center) * (h1 / radius));
  add(p2, (p2 - center) * (h2 / radius));
  // The outer radius uses the larger half width, so a tapering band is bounded at its widest.
  const double outer = radius + std::fmax(h1, h2);
  addEllipticArc(planeToBox, OdGePoint3d(center.x, center.y, elevation), OdGeVector3d(outer, 0, 0),
                 OdGeVector3d(0, outer, 0), start, end, box);
}

void addArcRange(const OdGeMatrix3d& transform, const OdGePoint3d& center, const OdGeVector3d& a,
                 const OdGeVector3d& b, double start, double end, OdGeExtents3d& box) {
  if (!std::isfinite(start) || !std::isfinite(end)) return;
  const double span = end - start;
  // A span of a whole turn or more, in either direction, becomes a full turn. A negative span
  // gains a turn; for example, start 5 and end 1 give -4 and then a sweep of about 2.28.
  const double sweep = !(std::fabs(span) < kTwoPi) ? kTwoPi : (span >= 0.0 ? span : span + kTwoPi);
  // Near a huge angle a whole turn is below the spacing of doubles: run from the reduced start.
  const double from = odGeReducedAngle(start);
  addEllipticArc(transform, center, a, b, from, from + sweep, box);
}

// Checks that the images of the three axes share one length and are pairwise perpendicular, within
// a tolerance relative to that length. Dot products scale with the square of the length, hence the
// extra factor lx. A collapsed X axis gives false.
bool isConformal(const OdGeMatrix3d& transform) {
  const OdGeVector3d x = linearPart(transform, OdGeVector3d::kXAxis);
  const OdGeVector3d y = linearPart(transform, OdGeVector3d::kYAxis);
  const OdGeVector3d z = linearPart(transform, OdGeVector3d::kZAxis);
  const double lx = x.length();
  if (lx <= 1e-12) return false;
  const double tolerance = 1e-9 * lx;
  return std::fabs(y.length() - lx) <= tolerance && std::fabs(z.length() - lx) <= tolerance &&
         std::fabs(x.dotProduct(y)) <= tolerance * lx && std::fabs(y.dotProduct(z)) <= tolerance * lx &&
         std::fabs(x.dotProduct(z)) <= tolerance * lx;
}

// This is the length of the X axis's image, which is the scale only when isConformal holds.
double conformalScale(const OdGeMatrix3d& transform) { return linearPart(transform, OdGeVector3d::kXAxis).length(); }

OdGeVector3d transformedNormal(const OdGeMatrix3d& transform, const OdGeVector3d& normal) {
  OdGeVector3d xAxis;
  OdGeVector3d yAxis;
  odgeArbitraryAxes(normal, xAxis, yAxis);
  // The new normal is the cross product of the images of the in-plane axes rather than the mapped
  // normal itself, so the plane's X-to-Y orientation carries through.
  OdGeVector3d result = linearPart(transform, xAxis).crossProduct(linearPart(transform, yAxis));
  result.normalize();
  return result;
}

double ocsAngle(const OdGeVector3d& direction, const OdGeVector3d& normal) {
  OdGeVector3d xAxis;
  OdGeVector3d yAxis;
  odgeArbitraryAxes(normal, xAxis, yAxis);
  // A direction equal to the OCS X axis gives 0, and one equal to its Y axis gives pi/2.
  return std::atan2(direction.dotProduct(yAxis), direction.dotProduct(xAxis));
}

OdGeVector3d unitOr(const OdGeVector3d& vector, const OdGeVector3d& fallback) {
  const double length = vector.length();
  return length > 1e-12 && std::isfinite(length) ? vector / length : fallback;
}

}  // namespace oddb

#include "render/path_builder.h"

#include <algorithm>
#include <cmath>

namespace pdf_export {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kQuarterTurn = 1.5707963267948966;

}  // namespace

PagePoint PathBuilder::toPage(const OdGePoint3d& p) const {
  const OdGeMatrix3d& m = m_toPage;
  return PagePoint{m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
                   m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3)};
}

void PathBuilder::arc(const OdGePoint3d& center, const OdGeVector3d& u, const OdGeVector3d& v,
                      double start, double end, bool moveFirst) {
  if (!std::isfinite(start) || !std::isfinite(end)) return;
  double sweep = end - start;
  if (sweep <= 0.0) return;
  if (sweep > kTwoPi) sweep = kTwoPi;
  const int pieces = std::max(1, static_cast<int>(std::ceil(sweep / kQuarterTurn - 1e-9)));
  const double step = sweep / pieces;
  const double k = 4.0 / 3.0 * std::tan(step / 4.0);
  auto pointAt = [&](double t) { return center + u * std::cos(t) + v * std::sin(t); };
  auto tangentAt = [&](double t) { return u * -std::sin(t) + v * std::cos(t); };

  double t0 = start;
  OdGePoint3d p0 = pointAt(t0);
  if (moveFirst) moveTo(p0);
  for (int i = 0; i < pieces; ++i) {
    const double t1 = (i + 1 == pieces) ? start + sweep : t0 + step;
    const OdGePoint3d p1 = pointAt(t1);
    const OdGePoint3d c1 = p0 + tangentAt(t0) * k;
    const OdGePoint3d c2 = p1 - tangentAt(t1) * k;
    m_path.curveTo(toPage(c1), toPage(c2), toPage(p1));
    t0 = t1;
    p0 = p1;
  }
}

void PathBuilder::bulgeTo(const OdGePoint3d& from, const OdGePoint3d& to, double bulge,
                          const OdGeVector3d& normal) {
  const OdGeVector3d chord = to - from;
  const double chordLength = chord.length();
  if (!std::isfinite(bulge) || std::fabs(bulge) < 1e-12 || chordLength < 1e-12) {
    lineTo(to);
    return;
  }
  // Included angle 4 atan(bulge); the centre lies on the chord's perpendicular bisector.
  const double included = 4.0 * std::atan(bulge);
  const double radius = chordLength / (2.0 * std::sin(std::fabs(included) / 2.0));
  OdGeVector3d n = normal;
  if (n.length() < 1e-12) n = OdGeVector3d::kZAxis;
  n.normalize();
  const OdGeVector3d along = chord / chordLength;
  const OdGeVector3d left = n.crossProduct(along);  // counter-clockwise side of the chord
  // The centre's distance from the chord along its counter-clockwise side: negative past a half
  // turn (bulge above 1), where the centre crosses to the side the arc bulges out to.
  const double sagittaOffset = radius * std::cos(std::fabs(included) / 2.0);
  const OdGePoint3d middle = from + chord * 0.5;
  // Counter-clockwise arcs (bulge > 0) of less than a half turn have their centre on the left.
  const double side = bulge > 0 ? 1.0 : -1.0;
  const OdGePoint3d center = middle + left * (side * sagittaOffset);
  OdGeVector3d u = from - center;
  const double r = u.length();
  if (r < 1e-12) {
    lineTo(to);
    return;
  }
  // Parametrise in the plane: u towards the start, v a quarter turn further in the arc's sense.
  const OdGeVector3d v = (bulge > 0 ? n.crossProduct(u) : u.crossProduct(n));
  arc(center, u, v, 0.0, std::fabs(included), false);
}

}  // namespace pdf_export

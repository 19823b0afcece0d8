/*
 * Holds a hatch boundary as loops in the hatch plane's 2D coordinates, with one elevation along
 * m_normal. A loop is either polyline vertices with bulges, added by appendLoop, or typed edges.
 * setPattern and setGradient record the fill, and isSolidFill reads it back. transformBy accepts
 * only pure moves and shifts every stored 2D point plus the elevation. addExtentsTo lifts loops
 * back to 3D through the plane frame and the caller's matrix: polyline spans go to addOcsSegment,
 * and edges go to addEdge, which uses parameterOf to turn elliptic angles into parameters.
 */
#include "db_hatch.h"

#include <cmath>

#include "db_geometry_utils.h"

ODDB_DEFINE_MEMBERS(OdDbHatch, OdDbEntity)

double OdDbHatchEdge::parameterOf(double angle) const {
  const double ratio = minorRatio;
  // Only a proper ellipse is converted; non-elliptic edges, circular ratios, zero, negative or NaN
  // ratios and infinite input return the angle unchanged.
  if (type != kEllArc || ratio == 1.0 || !(ratio > 0.0) || !std::isfinite(ratio + angle)) return angle;
  // The point at parameter t is (cos t, ratio·sin t) in the axis frame, so tan t =
  // tan(angle)/ratio; e.g. angle π/4 with ratio 0.5 gives atan2(1.414, 0.707) ≈ 1.107.
  const double parameter = std::atan2(std::sin(angle) / ratio, std::cos(angle));
  // atan2 only yields a value within half a turn of zero; adding the remainder of the difference
  // keeps the result in the same turn as the input, e.g. angle 2π+π/4 gives 2π+1.107, not 1.107.
  return angle + std::remainder(parameter - angle, oddb::kTwoPi);
}

void OdDbHatch::appendLoop(OdInt32 type, const OdArray<OdGePoint2d>& vertices, const OdArray<double>& bulges) {
  OdDbHatchLoop loop;
  // The kPolyline bit is ORed into whatever type the caller passes, so the loop is read as
  // vertices and bulges and its edges stay empty.
  loop.type = type | OdDbHatchLoop::kPolyline;
  loop.vertices = vertices;
  loop.bulges = bulges;
  m_loops.append(loop);
}

bool OdDbHatch::isSolidFill() const {
  // A gradient never counts as solid, even with the pattern name SOLID; the name itself is
  // compared through iCompare.
  return m_objectType != kGradientObject && m_patternName.iCompare(L"SOLID") == 0;
}

void OdDbHatch::setPattern(HatchPatternType type, const OdString& name) {
  m_patternType = type;
  m_patternName = name;
}

void OdDbHatch::setGradient(GradientPatternType type, const OdString& name) {
  m_gradientType = type;
  m_gradientName = name;
  // Switching to a gradient makes isSolidFill false, and setPattern does not switch the object
  // type back.
  m_objectType = kGradientObject;
}

OdResult OdDbHatch::transformBy(const OdGeMatrix3d& transform) {
  // Only a move within the plane keeps the boundary's OCS coordinates meaningful here.
  const OdGeVector3d offset = transform.translation();
  // Any rotation, scale or shear makes the matrix differ from the pure translation built from its
  // own offset, so the call returns eNotImplemented with the hatch untouched.
  if (!transform.isEqualTo(OdGeMatrix3d::translation(offset))) return eNotImplemented;
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(m_normal);
  OdGeVector3d local = offset;
  // The world offset is re-expressed in the plane's axes: x and y shift the 2D data and z changes
  // the elevation, e.g. normal +Z turns offset (1,2,3) into shift (1,2) and elevation +3.
  local.transformBy(toPlane);
  const OdGeVector2d shift(local.x, local.y);
  for (OdDbHatchLoop& loop : m_loops) {
    for (OdGePoint2d& vertex : loop.vertices) vertex += shift;
    for (OdDbHatchEdge& edge : loop.edges) {
      edge.start += shift;
      edge.end += shift;
      // Every point field shifts whatever the edge type; vectors such as majorAxis and scalar
      // radii are unchanged by a translation.
      edge.center += shift;
      for (OdGePoint2d& point : edge.controlPoints) point += shift;
      for (OdGePoint2d& point : edge.fitPoints) point += shift;
    }
  }
  // Pattern base points move with the boundary, so the pattern keeps its place relative to it.
  for (OdHatchPatternLine& line : m_patternLines) line.basePoint += shift;
  m_elevation += local.z;
  return eOk;
}

namespace {
void addEdge(const OdGeMatrix3d& planeToBox, const OdDbHatchEdge& edge, double elevation, OdGeExtents3d& box) {
  // Each 2D point is lifted to the elevation, then mapped by the combined plane-to-box matrix.
  auto add = [&](const OdGePoint2d& p) { box.addPoint(planeToBox * OdGePoint3d(p.x, p.y, elevation)); };
  switch (edge.type) {
    case OdDbHatchEdge::kLine:
      add(edge.start);
      add(edge.end);
      break;
    case OdDbHatchEdge::kCircArc:
    case OdDbHatchEdge::kEllArc: {
      OdGeVector3d major(edge.radius, 0.0, 0.0);
      double ratio = 1.0;
      if (edge.type == OdDbHatchEdge::kEllArc) {
        major.set(edge.majorAxis.x, edge.majorAxis.y, 0.0);
        ratio = edge.minorRatio;
      }
      // The minor axis is the major axis turned 90 degrees counter-clockwise and scaled by the
      // ratio; circles use the radius along X with ratio 1.
      const OdGeVector3d minor(-major.y * ratio, major.x * ratio, 0.0);
      // Clockwise arcs store their angles measured clockwise: mirror them to counter-clockwise.
      double start = edge.parameterOf(edge.startAngle);
      double end = edge.parameterOf(edge.endAngle);
      // E.g. a clockwise arc stored from 0 to π/2 becomes -π/2 to 0, the same sweep taken
      // counter-clockwise.
      if (!edge.isCounterClockwise) {
        const double clockwiseStart = start;
        start = -end;
        end = -clockwiseStart;
      }
      oddb::addArcRange(planeToBox, OdGePoint3d(edge.center.x, edge.center.y, elevation), major, minor, start, end,
                        box);
      break;
    }
    case OdDbHatchEdge::kSpline:
      // A B-spline lies within the hull of its control points, and fit points lie on the curve, so
      // these points bound it.
      for (const OdGePoint2d& point : edge.controlPoints) add(point);
      for (const OdGePoint2d& point : edge.fitPoints) add(point);
      break;
  }
}
}  // namespace

bool OdDbHatch::addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box, OdDbExtentsContext&) const {
  // The plane frame is applied first and the caller's transform after it, so plane coordinates map
  // straight into box space.
  const OdGeMatrix3d planeToBox = transform * OdGeMatrix3d::planeToWorld(m_normal);
  bool added = false;
  for (const OdDbHatchLoop& loop : m_loops) {
    if (loop.isPolyline()) {
      const unsigned count = loop.vertices.size();
      for (unsigned i = 0; i < count; ++i) {
        const bool last = i + 1 == count;
        // Open loops skip the wrap-around span from the last vertex back to the first, e.g. three
        // open vertices give spans 0-1 and 1-2. A single-vertex loop still adds one span from the
        // vertex to itself.
        if (last && !loop.closed && count > 1) break;
        // A missing bulge counts as a straight span.
        const double bulge = i < loop.bulges.size() ? loop.bulges[i] : 0.0;
        oddb::addOcsSegment(planeToBox, loop.vertices[i], loop.vertices[(i + 1) % count], bulge, m_elevation, box);
        added = true;
      }
      continue;
    }
    for (const OdDbHatchEdge& edge : loop.edges) {
      addEdge(planeToBox, edge, m_elevation, box);
      added = true;
    }
  }
  // False when no loop contributed anything, e.g. an empty hatch, empty polyline loops or edge
  // loops without edges.
  return added;
}

/*
 * Builds an OdDbHatch from a HATCH record. Cursor holds the record's own groups in file order, so
 * the readers can consume them one by one and treat a group as absent when the next code differs.
 * readHatch dispatches on each code and hands every 92 group to readLoop. readLoop reads either a
 * polyline loop's vertices or an edge loop's edges, through readEdge and readSplineEdge. Pattern
 * lines, the pattern name and gradient colours are gathered first and set on the hatch after the
 * last group. Pattern and edge angles arrive in degrees and are stored in radians.
 */
#include "dxf_hatch_reader.h"

#include <vector>

#include "db_hatch.h"
#include "dxf_read_context.h"

namespace dxf {
namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

// Sequential access to the hatch's own groups (application groups and extended data left out).
class Cursor {
 public:
  // The scan stops at the first extended-data code (1000 and up). Groups between a 102 group
  // opening with '{' and its closing 102 are left out, and nested openings are counted.
  explicit Cursor(const Record& record) {
    int appDepth = 0;
    for (const Group& group : record.groups) {
      if (group.code >= 1000) break;
      if (group.code == 102) {
        if (!group.text.empty() && group.text.front() == '{') ++appDepth;
        else if (appDepth > 0) --appDepth;
        continue;
      }
      if (appDepth == 0) m_groups.push_back(&group);
    }
  }
  bool done() const { return m_index >= m_groups.size(); }
  // At the end this returns -1, so the loops that test for a specific code stop there.
  int peek() const { return done() ? -1 : m_groups[m_index]->code; }
  int peekAfter() const { return m_index + 1 < m_groups.size() ? m_groups[m_index + 1]->code : -1; }
  const Group& take() { return *m_groups[m_index++]; }
  // The group is taken only when the next code matches; otherwise the fallback is returned and
  // nothing is consumed.
  double real(int code, double fallback = 0.0) {
    if (peek() != code) return fallback;
    return take().real;
  }
  long long integer(int code, long long fallback = 0) {
    if (peek() != code) return fallback;
    return take().integer;
  }
  // X comes from xCode and Y from xCode + 10, so 10 reads 10 and 20 and then skips a 30 if one
  // follows. A missing coordinate is 0.
  OdGePoint2d point(int xCode) {
    OdGePoint2d point;
    point.x = real(xCode);
    point.y = real(xCode + 10);
    if (peek() == xCode + 20) take();  // a z some writers add
    return point;
  }

 private:
  std::vector<const Group*> m_groups;
  std::size_t m_index = 0;
};

void readSplineEdge(Cursor& cursor, OdDbHatchEdge& edge) {
  // The degree is 3 when 94 is absent. The 95 and 96 counts are read and discarded, because the
  // knot and control-point lists are read for as long as their codes follow.
  edge.degree = static_cast<int>(cursor.integer(94, 3));
  edge.rational = cursor.integer(73) != 0;
  edge.periodic = cursor.integer(74) != 0;
  cursor.integer(95);
  cursor.integer(96);
  while (cursor.peek() == 40) edge.knots.append(cursor.take().real);
  while (cursor.peek() == 10) {
    edge.controlPoints.append(cursor.point(10));
    if (cursor.peek() == 42) edge.weights.append(cursor.take().real);
  }
  // Fit points follow a 97 count, and the 12 and 13 tangents after them are consumed but not kept.
  if (cursor.peek() == 97) {
    cursor.take();
    while (cursor.peek() == 11) edge.fitPoints.append(cursor.point(11));
    if (cursor.peek() == 12) cursor.point(12);
    if (cursor.peek() == 13) cursor.point(13);
  }
  // Weights are kept only for a rational spline with exactly one weight per control point; for
  // example, 4 control points with 3 weights lose all their weights.
  if (!edge.rational || edge.weights.size() != edge.controlPoints.size()) edge.weights.clear();
}

bool readEdge(Cursor& cursor, OdDbHatchEdge& edge) {
  // An unknown or missing 72 type reads nothing and returns false, which ends the loop's edges.
  long long type = cursor.integer(72);
  switch (type) {
    case 1:
      edge.type = OdDbHatchEdge::kLine;
      edge.start = cursor.point(10);
      edge.end = cursor.point(11);
      return true;
    case 2:
      edge.type = OdDbHatchEdge::kCircArc;
      edge.center = cursor.point(10);
      edge.radius = cursor.real(40);
      edge.startAngle = cursor.real(50) * kDegree;
      edge.endAngle = cursor.real(51) * kDegree;
      // With 73 absent, the arc counts as counter-clockwise.
      edge.isCounterClockwise = cursor.integer(73, 1) != 0;
      return true;
    case 3: {
      edge.type = OdDbHatchEdge::kEllArc;
      edge.center = cursor.point(10);
      OdGePoint2d axis = cursor.point(11);
      edge.majorAxis = OdGeVector2d(axis.x, axis.y);
      edge.minorRatio = cursor.real(40, 1.0);
      edge.startAngle = cursor.real(50) * kDegree;
      edge.endAngle = cursor.real(51) * kDegree;
      edge.isCounterClockwise = cursor.integer(73, 1) != 0;
      return true;
    }
    case 4:
      edge.type = OdDbHatchEdge::kSpline;
      readSplineEdge(cursor, edge);
      return true;
    default:
      return false;
  }
}

void readLoop(Cursor& cursor, OdDbHatch& hatch) {
  OdDbHatchLoop loop;
  loop.type = static_cast<OdInt32>(cursor.integer(92));
  if (loop.isPolyline()) {
    // When 72 flags bulges, one bulge is stored per vertex, 0 where 42 is missing, so bulges stay
    // aligned with vertices.
    bool hasBulges = cursor.integer(72) != 0;
    loop.closed = cursor.integer(73, 1) != 0;
    // The 93 vertex count is discarded; vertices are read for as long as 10 groups follow.
    cursor.integer(93);
    while (cursor.peek() == 10) {
      loop.vertices.append(cursor.point(10));
      double bulge = cursor.peek() == 42 ? cursor.take().real : 0.0;
      if (hasBulges) loop.bulges.append(bulge);
    }
  } else {
    // Edges are read up to the 93 count, and only while a 72 type comes next. An unknown type
    // stops early and keeps the edges read so far.
    long long count = cursor.integer(93);
    for (long long i = 0; i < count && cursor.peek() == 72; ++i) {
      OdDbHatchEdge edge;
      if (!readEdge(cursor, edge)) break;
      loop.edges.append(edge);
    }
  }
  // Source boundary objects: associativity links the reader does not keep.
  while (cursor.peek() == 97 || cursor.peek() == 330) cursor.take();
  hatch.appendLoop(loop);
}

}  // namespace

OdDbEntityPtr readHatch(const Record& record, ReadContext& context) {
  Cursor cursor(record);
  auto hatch = OdDbHatch::createObject();
  OdGeVector3d normal = OdGeVector3d::kZAxis;
  std::string_view patternName;
  bool solid = false;
  long long patternType = 1;
  OdHatchPattern lines;
  OdArray<OdCmEntityColor> gradientColors;
  OdArray<double> gradientValues;
  std::string_view gradientName;
  bool gradient = false;
  while (!cursor.done()) {
    const int code = cursor.peek();
    // The 92 group is left for readLoop, which takes it as the loop type.
    if (code == 92) {
      readLoop(cursor, *hatch);
      continue;
    }
    // Each other group is consumed here, so codes without a case are skipped rather than stalling
    // the loop.
    const Group& group = cursor.take();
    switch (code) {
      case 30: hatch->setElevation(group.real); break;
      case 210: normal.x = group.real; break;
      case 220: normal.y = group.real; break;
      case 230: normal.z = group.real; break;
      case 2: patternName = group.text; break;
      case 70: solid = group.integer != 0; break;
      case 71: hatch->setAssociative(group.integer != 0); break;
      // A style outside 0..2 becomes 0.
      case 75: hatch->setHatchStyle(static_cast<OdDbHatch::HatchStyle>(group.integer >= 0 && group.integer <= 2 ? group.integer : 0)); break;
      case 76: patternType = group.integer; break;
      case 52: hatch->setPatternAngle(group.real * kDegree); break;
      case 41: hatch->setPatternScale(group.real); break;
      case 77: hatch->setPatternDouble(group.integer != 0); break;
      case 53: {
        OdHatchPatternLine line;
        line.angle = group.real * kDegree;
        lines.append(line);
        break;
      }
      // Groups 43 to 46 and 49 belong to the pattern line that the last 53 started; any that come
      // before the first 53 are dropped.
      case 43: if (!lines.isEmpty()) lines.last().basePoint.x = group.real; break;
      case 44: if (!lines.isEmpty()) lines.last().basePoint.y = group.real; break;
      case 45: if (!lines.isEmpty()) lines.last().patternOffset.x = group.real; break;
      case 46: if (!lines.isEmpty()) lines.last().patternOffset.y = group.real; break;
      case 49: if (!lines.isEmpty()) lines.last().dashes.append(group.real); break;
      case 450: gradient = group.integer != 0; break;
      case 452: hatch->setGradientOneColorMode(group.integer != 0); break;
      case 460: hatch->setGradientAngle(group.real); break;
      case 461: hatch->setGradientShift(group.real); break;
      case 462: hatch->setShadeTintValue(group.real); break;
      case 463: gradientValues.append(group.real); break;
      case 421: {
        // The colour is packed as 0xRRGGBB: 0xFF8000 gives red 255, green 128 and blue 0.
        auto rgb = static_cast<std::uint32_t>(group.integer);
        gradientColors.append(OdCmEntityColor(static_cast<OdUInt8>((rgb >> 16) & 0xFF),
                                              static_cast<OdUInt8>((rgb >> 8) & 0xFF),
                                              static_cast<OdUInt8>(rgb & 0xFF)));
        break;
      }
      case 470: gradientName = group.text; break;
      default: break;
    }
  }
  hatch->setNormal(normal);
  // The type defaults to 1 when 76 is absent, and any value outside 0..2 becomes kPreDefined.
  OdDbHatch::HatchPatternType type =
      patternType >= 0 && patternType <= 2 ? static_cast<OdDbHatch::HatchPatternType>(patternType) : OdDbHatch::kPreDefined;
  // The solid flag overrides any pattern name with SOLID.
  hatch->setPattern(type, solid ? OdString(L"SOLID") : context.decode(patternName));
  hatch->setPatternLines(lines);
  if (gradient) {
    hatch->setHatchObjectType(OdDbHatch::kGradientObject);
    hatch->setGradient(OdDbHatch::kPreDefinedGradient, context.decode(gradientName));
    // Values are padded with 0 or cut to match the number of colours; two colours with one 463
    // value give a second value of 0.
    if (gradientValues.size() != gradientColors.size()) gradientValues.resize(gradientColors.size(), 0.0);
    hatch->setGradientColors(gradientColors, gradientValues);
  }
  return OdDbEntityPtr(static_cast<const OdDbEntity*>(hatch.get()));
}

}  // namespace dxf

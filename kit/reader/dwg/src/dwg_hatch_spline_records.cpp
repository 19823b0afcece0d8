// HATCH (boundary paths of every kind, pattern and gradient data) and SPLINE: the entities
// whose data is mostly counted lists. Every count is checked against the bits that remain
// before anything is written for it.
#include "dwg_hatch_spline_records.h"

namespace dwg {

namespace {

// Angles are stored in radians and written in degrees; for example, 1.5708 becomes about 90.
constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;
// This caps any count at 16,777,216 items, whatever bits remain.
constexpr std::uint32_t kMaxItems = 1u << 24;

// A count read as BL that must leave room for `count` items of at least `minimumBits` each.
bool readCount(BitStream& data, std::uint32_t& count, std::size_t minimumBits) {
  count = static_cast<std::uint32_t>(data.readBitLong());
  // minimumBits is the smallest size one item can take; for example, 128 is two raw 64-bit doubles
  // for a 2D point.
  return count <= kMaxItems && data.canHold(count, minimumBits);
}

bool writeSplineEdge(BitStream& d, RecordWriter& out, Version version) {
  out.integer(94, d.readBitLong());
  const bool rational = d.readBit();
  const bool periodic = d.readBit();
  std::uint32_t knots = 0, controls = 0;
  // Both counts are checked before groups 73-96 are written, so a bad count leaves only the 94
  // group behind.
  if (!readCount(d, knots, 2)) return false;
  if (!readCount(d, controls, 128)) return false;
  out.integer(73, rational);
  out.integer(74, periodic);
  out.integer(95, knots);
  out.integer(96, controls);
  for (std::uint32_t i = 0; i < knots; ++i) out.real(40, d.readBitDouble());
  for (std::uint32_t i = 0; i < controls; ++i) {
    out.point(10, d.readRawPoint2());
    // A weight follows each control point only when the rational bit is set.
    if (rational) out.real(42, d.readBitDouble());
  }
  if (version >= Version::kR2010) {
    std::uint32_t fits = 0;
    // From R2010 on, fit data follows; the 97, 11, 12 and 13 groups are written only when the fit
    // count is non-zero.
    if (!readCount(d, fits, 128)) return false;
    if (fits > 0) {
      out.integer(97, fits);
      for (std::uint32_t i = 0; i < fits; ++i) out.point(11, d.readRawPoint2());
      out.point(12, d.readRawPoint2());
      out.point(13, d.readRawPoint2());
    }
  }
  return true;
}

bool writeEdge(BitStream& d, RecordWriter& out, Version version) {
  const std::uint8_t type = d.readRawChar();
  // The type is written before it is checked, so an unknown type still leaves its 72 group and
  // then fails the path.
  out.integer(72, type);
  switch (type) {
    case 1:
      out.point(10, d.readRawPoint2());
      out.point(11, d.readRawPoint2());
      return true;
    case 2:
      out.point(10, d.readRawPoint2());
      out.real(40, d.readBitDouble());
      out.real(50, d.readBitDouble() * kDegreesPerRadian);
      out.real(51, d.readBitDouble() * kDegreesPerRadian);
      out.integer(73, d.readBit());
      return true;
    case 3:
      // Type 3 adds a second point (11) before the same four values and bit as type 2.
      out.point(10, d.readRawPoint2());
      out.point(11, d.readRawPoint2());
      out.real(40, d.readBitDouble());
      out.real(50, d.readBitDouble() * kDegreesPerRadian);
      out.real(51, d.readBitDouble() * kDegreesPerRadian);
      out.integer(73, d.readBit());
      return true;
    case 4:
      return writeSplineEdge(d, out, version);
    default:
      return false;
  }
}

// One boundary path; `boundaryHandles` adds its count of boundary object handles.
bool writePath(BitStream& d, RecordWriter& out, Version version, std::uint64_t& boundaryHandles, bool& pixelSize) {
  const std::uint32_t flags = static_cast<std::uint32_t>(d.readBitLong());
  out.integer(92, flags);
  // If any path sets bit 4, writeHatch reads an extra 47 value after the pattern.
  if (flags & 4) pixelSize = true;
  // With bit 2 clear the path is a list of typed edges; with it set the path is a polyline of
  // vertices.
  if (!(flags & 2)) {
    std::uint32_t edges = 0;
    // An edge needs at least its 8-bit type byte.
    if (!readCount(d, edges, 8)) return false;
    out.integer(93, edges);
    for (std::uint32_t i = 0; i < edges; ++i) {
      if (!writeEdge(d, out, version) || d.overrun()) return false;
    }
  } else {
    const bool bulges = d.readBit();
    const bool closed = d.readBit();
    std::uint32_t vertices = 0;
    if (!readCount(d, vertices, 128)) return false;
    out.integer(72, bulges);
    out.integer(73, closed);
    out.integer(93, vertices);
    for (std::uint32_t i = 0; i < vertices; ++i) {
      out.point(10, d.readRawPoint2());
      if (bulges) out.real(42, d.readBitDouble());
    }
  }
  std::uint32_t handles = 0;
  // Only the count of boundary handles is read here; the handles themselves are checked in
  // writeHatch against the separate handle stream.
  if (!readCount(d, handles, 0)) return false;
  out.integer(97, handles);
  boundaryHandles += handles;
  return true;
}

bool writeGradient(BitStream& d, RecordWriter& out) {
  const std::int32_t gradient = d.readBitLong();
  d.readBitLong();  // reserved
  const double angle = d.readBitDouble();
  const double shift = d.readBitDouble();
  const std::int32_t singleColor = d.readBitLong();
  const double tint = d.readBitDouble();
  std::uint32_t colors = 0;
  // All the scalar values are read before the colour count is checked, so a bad count writes no
  // gradient groups at all.
  if (!readCount(d, colors, 16)) return false;
  out.integer(450, gradient != 0);
  out.integer(452, singleColor != 0);
  out.real(460, angle);
  out.real(461, shift);
  out.real(462, tint);
  for (std::uint32_t i = 0; i < colors; ++i) {
    out.real(463, d.readBitDouble());
    d.readBitShort();
    // Only the low 24 bits are kept; for example, 0xC2FF0000 gives 0xFF0000. The bit-short and raw
    // byte around it are read and dropped.
    out.integer(421, static_cast<std::uint32_t>(d.readBitLong()) & 0xFFFFFF);
    d.readRawChar();
  }
  std::string name;
  d.readText(name);
  out.text(470, name);
  return true;
}

bool writePattern(BitStream& d, RecordWriter& out) {
  out.real(52, d.readBitDouble() * kDegreesPerRadian);
  out.real(41, d.readBitDouble());
  out.integer(77, d.readBit());
  const std::uint16_t lines = static_cast<std::uint16_t>(d.readBitShort());
  // A pattern line needs at least 12 bits: 2 for the angle, 4 for each of the two bit-double
  // points, and 2 for the dash count.
  if (!d.canHold(lines, 12)) return false;
  out.integer(78, lines);
  for (std::uint16_t i = 0; i < lines; ++i) {
    out.real(53, d.readBitDouble() * kDegreesPerRadian);
    const Point2 base = d.readBitPoint2();
    const Point2 offset = d.readBitPoint2();
    out.real(43, base.x);
    out.real(44, base.y);
    out.real(45, offset.x);
    out.real(46, offset.y);
    const std::uint16_t dashes = static_cast<std::uint16_t>(d.readBitShort());
    if (!d.canHold(dashes, 2)) return false;
    out.integer(79, dashes);
    for (std::uint16_t dash = 0; dash < dashes; ++dash) out.real(49, d.readBitDouble());
  }
  return true;
}

}  // namespace

bool writeHatch(BitStream& d, BitStream& handles, RecordWriter& out, Version version) {
  // The gradient block exists only from R2004 on and comes before the elevation. Any false return
  // leaves the groups already written.
  if (version >= Version::kR2004 && !writeGradient(d, out)) return false;
  out.real(30, d.readBitDouble());
  out.extrusion(d.readBitPoint3());
  std::string name;
  d.readText(name);
  out.text(2, name);
  const bool solid = d.readBit();
  out.integer(70, solid);
  out.integer(71, d.readBit());
  std::uint32_t paths = 0;
  if (!readCount(d, paths, 8)) return false;
  out.integer(91, paths);
  std::uint64_t boundaryHandles = 0;
  bool pixelSize = false;
  for (std::uint32_t i = 0; i < paths; ++i) {
    if (!writePath(d, out, version, boundaryHandles, pixelSize) || d.overrun()) return false;
  }
  out.integer(75, d.readBitShort());
  out.integer(76, d.readBitShort());
  // Pattern data is present only for non-solid fills.
  if (!solid && !writePattern(d, out)) return false;
  if (pixelSize) out.real(47, d.readBitDouble());
  std::uint32_t seeds = 0;
  if (!readCount(d, seeds, 128)) return false;
  out.integer(98, seeds);
  for (std::uint32_t i = 0; i < seeds; ++i) out.point(10, d.readRawPoint2());
  // Every boundary handle must fit in the handle stream at 8 bits or more; for example, 3 + 2
  // handles need 40 bits, although none are read here.
  if (!handles.canHold(boundaryHandles, 8)) return false;
  return true;
}

bool writeSpline(BitStream& d, RecordWriter& out, Version version) {
  std::uint32_t scenario = static_cast<std::uint32_t>(d.readBitLong());
  // R2013+ derive the kind from the flags: fit points (flag 1) unless the knots are custom.
  if (version >= Version::kR2013) {
    constexpr std::uint32_t kFitPoints = 1, kCustomKnots = 15;
    const std::uint32_t flags = static_cast<std::uint32_t>(d.readBitLong());
    const std::uint32_t knotParameter = static_cast<std::uint32_t>(d.readBitLong());
    // In R2013+ the scenario read first is replaced; for example, flags 1 with knot parameter 0
    // gives 2 (fit points), and knot parameter 15 gives 1.
    scenario = (knotParameter == kCustomKnots || !(flags & kFitPoints)) ? 1 : 2;
  }
  const std::int32_t degree = d.readBitLong();
  out.integer(71, degree);
  if (scenario == 2) {
    const double tolerance = d.readBitDouble();
    const Point3 startTangent = d.readBitPoint3();
    const Point3 endTangent = d.readBitPoint3();
    std::uint32_t fits = 0;
    if (!readCount(d, fits, 6)) return false;
    // Fit-point splines always get flag 8 only.
    out.integer(70, 8);
    out.real(44, tolerance);
    out.point(12, startTangent);
    out.point(13, endTangent);
    out.integer(74, fits);
    for (std::uint32_t i = 0; i < fits; ++i) out.point(11, d.readBitPoint3());
    return true;
  }
  // Any other scenario fails, leaving only the 71 group written.
  if (scenario != 1) return false;
  const bool rational = d.readBit();
  const bool closed = d.readBit();
  const bool periodic = d.readBit();
  // For example, a closed rational spline gives 1 | 4 | 8 = 13.
  out.integer(70, (closed ? 1 : 0) | (periodic ? 2 : 0) | (rational ? 4 : 0) | 8);
  out.real(42, d.readBitDouble());
  out.real(43, d.readBitDouble());
  std::uint32_t knots = 0, controls = 0;
  // Fit points and control points need at least 6 bits each: three bit-doubles of 2 bits.
  if (!readCount(d, knots, 2) || !readCount(d, controls, 6)) return false;
  // This weighted bit, not the rational flag, decides whether a 41 weight follows each control
  // point.
  const bool weighted = d.readBit();
  out.integer(72, knots);
  out.integer(73, controls);
  for (std::uint32_t i = 0; i < knots; ++i) out.real(40, d.readBitDouble());
  for (std::uint32_t i = 0; i < controls; ++i) {
    out.point(10, d.readBitPoint3());
    if (weighted) out.real(41, d.readBitDouble());
  }
  return true;
}

}  // namespace dwg

/*
 * Turns a proxy graphics byte stream into ordinary entities appended to a parts array.
 * explodeProxyGraphics reads a header with a total length and a chunk count, then splits the
 * stream into chunks made of a size, a type and data. Each chunk goes to ProxyGraphicsDecoder. The
 * decoder keeps the traits set so far and a stack of model transforms with the placement at the
 * bottom. Geometry chunks build lines, arcs, circles, solids, text and construction lines that
 * take the owner's properties, the current traits and the top transform. A short read or an
 * inconsistent count stops decoding with false, and parts already appended stay in the array.
 */
#include "db_proxy_graphics.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "db_construction_lines.h"
#include "db_curves.h"
#include "db_exploded_parts.h"
#include "db_geometry_utils.h"
#include "db_point_entities.h"
#include "db_proxy_graphics_stream.h"
#include "db_text.h"

namespace oddb {
namespace {

// These are the chunk type codes with their own handling; any other code reaches trait, which
// passes it over.
enum ChunkType : std::uint32_t {
  kCircle = 2,
  kCircleThreePoints = 3,
  kCircularArc = 4,
  kCircularArcThreePoints = 5,
  kPolyline = 6,
  kPolygon = 7,
  kMesh = 8,
  kShell = 9,
  kText = 10,
  kText2 = 11,
  kXline = 12,
  kRay = 13,
  kColor = 14,
  kFillOn = 20,
  kTrueColor = 22,
  kLineWeight = 23,
  kLinetypeScale = 24,
  kPushModelTransform = 29,
  kPushModelTransform2 = 30,
  kPopModelTransform = 31,
  kPolylineWithNormal = 32,
  kUnicodeText = 36,
  kUnicodeText2 = 38,
};

// The stream header and each chunk header are both two 32-bit words.
constexpr std::size_t kChunkHeaderSize = 8;
// Each point is three doubles.
constexpr std::size_t kPointSize = 24;
// A push beyond this depth counts as damage, which keeps the transform stack bounded.
constexpr std::size_t kMaxTransformDepth = 64;

// The traits set so far; unset ones leave the owner's.
struct Traits {
  bool hasColor = false;
  OdCmEntityColor color;
  bool hasLineWeight = false;
  OdDb::LineWeight lineWeight = OdDb::kLnWtByLayer;
  double linetypeScale = 0.0;  // 0: the owner's
  // Fill matters only for polygons: with fill on, a 3- or 4-point polygon becomes a solid.
  bool fill = false;
};

OdCmEntityColor colorOfIndex(std::uint32_t index) {
  // Index 0 gives by block, and 1 to 255 set that colour index.
  OdCmEntityColor color;
  if (index == 0) color.setColorMethod(OdCmEntityColor::kByBlock);
  else if (index >= 1 && index <= 255) color.setColorIndex(static_cast<OdInt16>(index));
  return color;  // 256 and anything else: by layer
}

// The method in the high byte: by layer, by block, RGB in the low three bytes, an index in the
// low byte. false for another method.
bool colorOfTrueColor(std::uint32_t value, OdCmEntityColor& color) {
  switch (value >> 24) {
    case 0xC0: color = OdCmEntityColor(); return true;
    // Uses index 0 so that it shares the by-block colour from colorOfIndex.
    case 0xC1: color = colorOfIndex(0); return true;
    case 0xC2:
      color.setRGB(static_cast<OdUInt8>(value >> 16), static_cast<OdUInt8>(value >> 8), static_cast<OdUInt8>(value));
      return true;
    case 0xC3: color = colorOfIndex(value & 0xFF); return true;
    default: return false;
  }
}

bool isFinite(const OdGePoint3d& point) {
  return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

// The centre of the circle through three points and its normal (points turn counter-clockwise
// about it); false when they lie on one line.
bool circleThrough(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, OdGePoint3d& center,
                   OdGeVector3d& normal) {
  const OdGeVector3d u = b - a, v = c - a;
  const OdGeVector3d w = u.crossProduct(v);
  const double w2 = w.dotProduct(w);
  // A squared cross product below 1e-24 means the points are collinear or nearly so. Writing the
  // test negated also rejects NaN.
  if (!(w2 > 1e-24) || !std::isfinite(w2)) return false;
  // For a=(0,0,0), b=(1,0,0), c=(0,1,0): w=(0,0,1), w2=1, and the centre is (1,1,0)/2 =
  // (0.5,0.5,0) with normal +Z.
  center = a + (v * u.dotProduct(u) - u * v.dotProduct(v)).crossProduct(w) / (2.0 * w2);
  normal = w / std::sqrt(w2);
  return isFinite(center);
}

// Decodes one chunk at a time and keeps the state that later chunks inherit: the current traits
// and the transform stack. It holds references to the owner and the parts array, so it must not
// outlive them.
class ProxyGraphicsDecoder {
 public:
  ProxyGraphicsDecoder(const OdDbEntity& owner, const OdGeMatrix3d& placement, OdRxObjectPtrArray& parts)
      : m_owner(owner), m_parts(parts) {
    // The placement sits at the bottom of the stack and is never popped.
    m_transforms.push_back(placement);
  }

  // One chunk's data; false when it is damaged.
  bool decodeChunk(std::uint32_t type, ProxyGraphicsStream& in) {
    switch (type) {
      case kCircle: return circle(in);
      case kCircleThreePoints: return circleThreePoints(in);
      case kCircularArc: return circularArc(in);
      case kCircularArcThreePoints: return arcThreePoints(in);
      case kPolyline: return polyline(in, false);
      case kPolylineWithNormal: return polyline(in, false);
      case kPolygon: return polyline(in, true);
      case kMesh: return mesh(in);
      case kShell: return shell(in);
      case kText: return text(in, false, false);
      case kUnicodeText: return text(in, true, false);
      case kText2: return text(in, false, true);
      case kUnicodeText2: return text(in, true, true);
      case kXline: return constructionLine(in, false);
      case kRay: return constructionLine(in, true);
      // Every type that is not geometry is either a trait or skipped.
      default: return trait(type, in);
    }
  }

 private:
  bool trait(std::uint32_t type, ProxyGraphicsStream& in) {
    std::uint32_t value = 0;
    switch (type) {
      case kColor:
        if (!in.readUInt32(value)) return false;
        m_traits.color = colorOfIndex(value);
        m_traits.hasColor = true;
        return true;
      case kTrueColor:
        if (!in.readUInt32(value)) return false;
        // An unknown colour method leaves the earlier colour and flag as they were.
        m_traits.hasColor = colorOfTrueColor(value, m_traits.color) || m_traits.hasColor;
        return true;
      case kLineWeight: return lineWeight(in);
      case kLinetypeScale: {
        double scale = 0.0;
        if (!in.readDouble(scale)) return false;
        m_traits.linetypeScale = std::isfinite(scale) && scale > 0.0 ? scale : 0.0;
        return true;
      }
      case kFillOn:
        if (!in.readUInt32(value)) return false;
        // Only the value 1 turns fill on; any other value turns it off.
        m_traits.fill = value == 1;
        return true;
      case kPushModelTransform:
      case kPushModelTransform2: return pushTransform(in);
      case kPopModelTransform:
        // A pop with only the placement left is ignored, so unbalanced pops never remove it.
        if (m_transforms.size() > 1) m_transforms.pop_back();
        return true;
      default: return true;  // markers, layers, linetypes, clips...: passed over
    }
  }

  bool lineWeight(ProxyGraphicsStream& in) {
    std::int32_t value = 0;
    if (!in.readInt32(value)) return false;
    // A value outside -3 to 211 clears hasLineWeight. Parts then get the owner's line weight
    // rather than an earlier trait.
    const bool known = (value >= -3 && value <= -1) || (value >= 0 && value <= 211);
    m_traits.hasLineWeight = known;
    if (known) m_traits.lineWeight = static_cast<OdDb::LineWeight>(value);
    return true;
  }

  bool pushTransform(ProxyGraphicsStream& in) {
    OdGeMatrix3d matrix;
    if (!in.readMatrix(matrix)) return false;
    // Going past kMaxTransformDepth, or any non-finite entry, ends decoding as damaged.
    if (m_transforms.size() >= kMaxTransformDepth) return false;
    for (const auto& row : matrix.entry) {
      for (double value : row) {
        if (!std::isfinite(value)) return false;
      }
    }
    // The new matrix applies first, then the enclosing ones down to the placement, so nested
    // pushes compose from the inside out.
    m_transforms.push_back(m_transforms.back() * matrix);
    return true;
  }

  // Gives the part the owner's properties and the traits, places it and appends it.
  template <class T>
  void append(const OdSmartPtr<T>& part) {
    // The owner's properties come first, and the traits then override only what has been set.
    part->setPropertiesFrom(&m_owner);
    if (m_traits.hasColor) part->setColor(m_traits.color);
    if (m_traits.hasLineWeight) part->setLineWeight(m_traits.lineWeight);
    if (m_traits.linetypeScale > 0.0) part->setLinetypeScale(m_traits.linetypeScale);
    // A part that cannot take the transform (text under a shear) is left out, not misplaced.
    if (part->transformBy(m_transforms.back()) == eOk) appendPart(m_parts, part);
  }

  void appendLine(const OdGePoint3d& start, const OdGePoint3d& end) {
    auto line = OdDbLine::createObject();
    line->setStartPoint(start);
    line->setEndPoint(end);
    append(line);
  }

  void appendArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal, double start, double end) {
    // A zero, negative or non-finite radius, or a non-finite centre, drops the part without
    // failing the chunk.
    if (!(radius > 0.0) || !std::isfinite(radius) || !isFinite(center)) return;
    auto arc = OdDbArc::createObject();
    arc->setCenter(center);
    arc->setRadius(radius);
    arc->setNormal(normal);
    arc->setStartAngle(start);
    arc->setEndAngle(end);
    append(arc);
  }

  void appendCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) {
    if (!(radius > 0.0) || !std::isfinite(radius) || !isFinite(center)) return;
    auto circle = OdDbCircle::createObject();
    circle->setCenter(center);
    circle->setRadius(radius);
    circle->setNormal(normal);
    append(circle);
  }

  bool circle(ProxyGraphicsStream& in) {
    OdGePoint3d center;
    double radius = 0.0;
    OdGeVector3d normal;
    if (!in.readPoint(center) || !in.readDouble(radius) || !in.readVector(normal)) return false;
    // A zero normal falls back to +Z.
    appendCircle(center, radius, unitOr(normal, OdGeVector3d::kZAxis));
    return true;
  }

  bool circleThreePoints(ProxyGraphicsStream& in) {
    OdGePoint3d a, b, c, center;
    OdGeVector3d normal;
    if (!in.readPoint(a) || !in.readPoint(b) || !in.readPoint(c)) return false;
    // Collinear points give no circle, but the chunk is still accepted.
    if (circleThrough(a, b, c, center, normal)) appendCircle(center, center.distanceTo(a), normal);
    return true;
  }

  bool circularArc(ProxyGraphicsStream& in) {
    OdGePoint3d center;
    double radius = 0.0, sweep = 0.0;
    OdGeVector3d normal, startDirection;
    std::uint32_t arcType = 0;
    if (!in.readPoint(center) || !in.readDouble(radius) || !in.readVector(normal) || !in.readVector(startDirection) ||
        !in.readDouble(sweep) || !in.readUInt32(arcType)) {
      return false;
    }
    // A non-finite sweep skips the arc but keeps the chunk valid.
    if (!std::isfinite(sweep)) return true;
    const OdGeVector3d unitNormal = unitOr(normal, OdGeVector3d::kZAxis);
    const double start = ocsAngle(startDirection, unitNormal);
    // A negative sweep is stored as the reversed range, so start 0.5 with sweep -1 gives an arc
    // from -0.5 to 0.5, with angles still rising from start to end.
    if (sweep >= 0.0) appendArc(center, radius, unitNormal, start, start + sweep);
    else appendArc(center, radius, unitNormal, start + sweep, start);
    return true;
  }

  bool arcThreePoints(ProxyGraphicsStream& in) {
    OdGePoint3d a, b, c, center;
    OdGeVector3d normal;
    std::uint32_t arcType = 0;
    if (!in.readPoint(a) || !in.readPoint(b) || !in.readPoint(c) || !in.readUInt32(arcType)) return false;
    // Collinear points become a straight line from the first point to the last.
    if (!circleThrough(a, b, c, center, normal)) {
      appendLine(a, c);
      return true;
    }
    // circleThrough orients the normal so that a, b, c turn counter-clockwise about it, so the arc
    // from a's angle to c's angle passes through b.
    appendArc(center, center.distanceTo(a), normal, ocsAngle(a - center, normal), ocsAngle(c - center, normal));
    return true;
  }

  bool readPoints(ProxyGraphicsStream& in, std::uint64_t count, std::vector<OdGePoint3d>& points) {
    // holds is checked before resize, so the vector is only sized once the stream passes that
    // check for count points of kPointSize bytes.
    if (!in.holds(count, kPointSize)) return false;
    points.resize(static_cast<std::size_t>(count));
    for (OdGePoint3d& point : points) {
      if (!in.readPoint(point)) return false;
    }
    return true;
  }

  bool polyline(ProxyGraphicsStream& in, bool polygon) {
    std::uint32_t count = 0;
    std::vector<OdGePoint3d> points;
    if (!in.readUInt32(count) || !readPoints(in, count, points)) return false;
    // Polygons with fill on and 3 or 4 points become one solid; everything else is drawn as edges.
    if (polygon && m_traits.fill && (count == 3 || count == 4)) {
      auto solid = OdDbSolid::createObject();
      // The normal comes from the first three points; collinear points give a zero vector, which
      // falls back to +Z.
      const OdGeVector3d normal = (points[1] - points[0]).crossProduct(points[2] - points[0]);
      solid->setNormal(unitOr(normal, OdGeVector3d::kZAxis));
      // Solid corners run 0-1-3-2 around the outline.
      solid->setPointAt(0, points[0]);
      solid->setPointAt(1, points[1]);
      // With 3 points, corners 2 and 3 both take points[2], which gives a triangle. With 4 points,
      // points[3] and points[2] fill corners 2 and 3.
      solid->setPointAt(2, points[count - 1]);
      solid->setPointAt(3, points[2]);
      append(solid);
      return true;
    }
    // Consecutive points become lines, and a polygon with more than two points also gets its
    // closing edge.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) appendLine(points[i], points[i + 1]);
    if (polygon && points.size() > 2) appendLine(points.back(), points.front());
    return true;
  }

  bool mesh(ProxyGraphicsStream& in) {
    std::uint32_t rows = 0, columns = 0;
    if (!in.readUInt32(rows) || !in.readUInt32(columns)) return false;
    // The product is taken in 64 bits, so two 32-bit counts cannot overflow before the size check.
    const std::uint64_t count = static_cast<std::uint64_t>(rows) * columns;
    std::vector<OdGePoint3d> points;
    if (!readPoints(in, count, points)) return false;
    // Points are stored row by row, and each links to its right and lower neighbours. For example,
    // 2 rows by 3 columns give 4 row edges and 3 column edges.
    for (std::size_t row = 0; row < rows; ++row) {
      for (std::size_t column = 0; column < columns; ++column) {
        const std::size_t at = row * columns + column;
        if (column + 1 < columns) appendLine(points[at], points[at + 1]);
        if (row + 1 < rows) appendLine(points[at], points[at + columns]);
      }
    }
    return true;  // edge, face and vertex traits follow: not needed to draw the edges
  }

  bool shell(ProxyGraphicsStream& in) {
    std::uint32_t count = 0, entries = 0;
    std::vector<OdGePoint3d> points;
    if (!in.readUInt32(count) || !readPoints(in, count, points) || !in.readUInt32(entries)) return false;
    // Each list entry is a 4-byte integer.
    if (!in.holds(entries, 4)) return false;
    std::vector<std::int32_t> list(entries);
    for (std::int32_t& entry : list) {
      if (!in.readInt32(entry)) return false;
    }
    // Each face: a vertex count (negative for a hole) and that many vertex indexes.
    for (std::size_t at = 0; at < list.size();) {
      // A face of size n takes the next n entries, so a count of -3 is a three-vertex hole.
      const std::int64_t size = list[at] < 0 ? -static_cast<std::int64_t>(list[at]) : list[at];
      ++at;
      // A face that claims more entries than remain marks the chunk as damaged.
      if (size > static_cast<std::int64_t>(list.size() - at)) return false;
      const std::size_t first = at;
      at += static_cast<std::size_t>(size);
      for (std::size_t i = first; i < at; ++i) {
        // Edges wrap within the face: entries 5, 6, 7 give the edges 5-6, 6-7 and 7-5.
        const std::int32_t from = list[i], to = list[i + 1 < at ? i + 1 : first];
        // Any index outside the point list fails the whole chunk.
        if (from < 0 || to < 0 || static_cast<std::uint32_t>(from) >= count || static_cast<std::uint32_t>(to) >= count) {
          return false;
        }
        appendLine(points[static_cast<std::size_t>(from)], points[static_cast<std::size_t>(to)]);
      }
    }
    return true;
  }

  bool text(ProxyGraphicsStream& in, bool unicode, bool second) {
    OdGePoint3d position;
    OdGeVector3d normal, direction;
    double height = 0.0, widthFactor = 1.0, oblique = 0.0;
    OdString value;
    if (!in.readPoint(position) || !in.readVector(normal) || !in.readVector(direction)) return false;
    if (second) {
      // The second text form carries the string before the metrics, followed by two integers.
      std::int32_t length = 0, raw = 0;
      if (!readString(in, unicode, value) || !in.readInt32(length) || !in.readInt32(raw)) return false;
    }
    if (!in.readDouble(height) || !in.readDouble(widthFactor) || !in.readDouble(oblique)) return false;
    if (!second && !readString(in, unicode, value)) return false;
    // A non-positive or non-finite height, a non-finite position or an empty string produces no
    // text, but the chunk is still accepted.
    if (!(height > 0.0) || !std::isfinite(height) || !isFinite(position) || value.isEmpty()) return true;
    const OdGeVector3d unitNormal = unitOr(normal, OdGeVector3d::kZAxis);
    auto text = OdDbText::createObject();
    text->setPosition(position);
    text->setNormal(unitNormal);
    // The rotation is the direction's angle in the normal's OCS.
    text->setRotation(ocsAngle(direction, unitNormal));
    text->setHeight(height);
    // A non-finite or non-positive width factor falls back to 1, and a non-finite oblique angle
    // falls back to 0.
    text->setWidthFactor(std::isfinite(widthFactor) && widthFactor > 0.0 ? widthFactor : 1.0);
    text->setOblique(std::isfinite(oblique) ? oblique : 0.0);
    text->setTextString(value);
    append(text);
    return true;
  }

  static bool readString(ProxyGraphicsStream& in, bool unicode, OdString& value) {
    return unicode ? in.readPaddedUnicodeString(value) : in.readPaddedString(value);
  }

  bool constructionLine(ProxyGraphicsStream& in, bool ray) {
    OdGePoint3d base, through;
    if (!in.readPoint(base) || !in.readPoint(through)) return false;
    const OdGeVector3d direction = through - base;
    // A direction shorter than 1e-12, or non-finite end points, produce no part, and the chunk
    // stays valid.
    if (!(direction.length() > 1e-12) || !isFinite(base) || !isFinite(through)) return true;
    if (ray) {
      auto line = OdDbRay::createObject();
      line->setBasePoint(base);
      line->setUnitDir(direction / direction.length());
      append(line);
    } else {
      auto line = OdDbXline::createObject();
      line->setBasePoint(base);
      line->setUnitDir(direction / direction.length());
      append(line);
    }
    return true;
  }

  const OdDbEntity& m_owner;
  OdRxObjectPtrArray& m_parts;
  Traits m_traits;
  // back() is the matrix that append applies to each new part.
  std::vector<OdGeMatrix3d> m_transforms;
};

}  // namespace

// Returns false on damaged data; parts appended before the damage stay in the array.
bool explodeProxyGraphics(const OdBinaryData& graphics, const OdDbEntity& owner, const OdGeMatrix3d& placement,
                          OdRxObjectPtrArray& parts) {
  ProxyGraphicsStream header(graphics.getPtr(), graphics.size());
  std::uint32_t total = 0, count = 0;
  if (!header.readUInt32(total) || !header.readUInt32(count)) return false;
  // Chunks are read only up to the smaller of the declared total and the real data size.
  const std::size_t end = total < graphics.size() ? total : graphics.size();
  ProxyGraphicsDecoder decoder(owner, placement, parts);
  // The first chunk follows the 8-byte header. A chunk of size 40 at offset 8 has 32 bytes of
  // data, and the next one starts at 48.
  std::size_t position = kChunkHeaderSize;
  // Stops after count chunks or at the end of the data, whichever comes first.
  for (std::uint32_t i = 0; i < count && position < end; ++i) {
    ProxyGraphicsStream chunk(graphics.getPtr() + position, end - position);
    std::uint32_t size = 0, type = 0;
    if (!chunk.readUInt32(size) || !chunk.readUInt32(type)) return false;
    // A size below the chunk header would never advance the position, and one past the end would
    // run beyond the data, so both end decoding.
    if (size < kChunkHeaderSize || size > end - position) return false;
    ProxyGraphicsStream data(graphics.getPtr() + position + kChunkHeaderSize, size - kChunkHeaderSize);
    if (!decoder.decodeChunk(type, data)) return false;
    position += size;
  }
  return true;
}

}  // namespace oddb

// One function per entity type: the type's data from the object's streams, written as the
// groups a DXF file gives the same entity. Angles go out in degrees where DXF has degrees.
#include <algorithm>
#include <cmath>

#include "db_ocs.h"
#include "dwg_embedded_mtext.h"
#include "dwg_extended_data.h"
#include "dwg_hatch_spline_records.h"
#include "dwg_mline_records.h"
#include "dwg_multileader_records.h"
#include "dwg_object_context.h"
#include "dwg_object_types.h"

namespace dwg {

namespace {

constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;
constexpr std::uint32_t kMaxVertices = 1u << 24;

struct EntityIo {
  const ObjectFrame& frame;
  ObjectContext& context;
  RecordWriter& out;
  BitStream data;
  BitStream handles;
  std::string text;
  bool r2000() const { return context.version >= Version::kR2000; }
  std::uint64_t handle() { return handles.readHandle().absolute(frame.handle); }
};

void thicknessAndExtrusion(EntityIo& io) {
  const double thickness = io.data.readThickness();
  const Point3 normal = io.data.readExtrusion();
  if (thickness != 0.0) io.out.real(39, thickness);
  io.out.extrusion(normal);
}

bool writeLine(EntityIo& io) {
  Point3 start, end;
  if (io.r2000()) {
    const bool flat = io.data.readBit();
    start.x = io.data.readRawDouble();
    end.x = io.data.readDefaultDouble(start.x);
    start.y = io.data.readRawDouble();
    end.y = io.data.readDefaultDouble(start.y);
    if (!flat) {
      start.z = io.data.readRawDouble();
      end.z = io.data.readDefaultDouble(start.z);
    }
  } else {
    start = io.data.readBitPoint3();
    end = io.data.readBitPoint3();
  }
  io.out.point(10, start);
  io.out.point(11, end);
  thicknessAndExtrusion(io);
  return true;
}

bool writeCircleOrArc(EntityIo& io, bool arc) {
  io.out.point(10, io.data.readBitPoint3());
  io.out.real(40, io.data.readBitDouble());
  thicknessAndExtrusion(io);
  if (arc) {
    io.out.real(50, io.data.readBitDouble() * kDegreesPerRadian);
    io.out.real(51, io.data.readBitDouble() * kDegreesPerRadian);
  }
  return true;
}

bool writePoint(EntityIo& io) {
  io.out.point(10, io.data.readBitPoint3());
  thicknessAndExtrusion(io);
  io.out.real(50, io.data.readBitDouble() * kDegreesPerRadian);
  return true;
}

// TEXT and the text part of ATTRIB and ATTDEF; `verticalCode` 73 for TEXT, 74 for attributes.
void writeTextData(EntityIo& io, int verticalCode) {
  BitStream& d = io.data;
  double elevation = 0.0, oblique = 0.0, rotation = 0.0, height = 0.0, width = 1.0, thickness = 0.0;
  Point2 insertion, alignment;
  Point3 normal{0.0, 0.0, 1.0};
  std::int16_t generation = 0, horizontal = 0, vertical = 0;
  if (io.r2000()) {
    const std::uint8_t flags = d.readRawChar();
    if (!(flags & 0x01)) elevation = d.readRawDouble();
    insertion = d.readRawPoint2();
    alignment = insertion;
    if (!(flags & 0x02)) alignment = d.readDefaultPoint2(insertion);
    normal = d.readExtrusion();
    thickness = d.readThickness();
    if (!(flags & 0x04)) oblique = d.readRawDouble();
    if (!(flags & 0x08)) rotation = d.readRawDouble();
    height = d.readRawDouble();
    if (!(flags & 0x10)) width = d.readRawDouble();
    d.readText(io.text);
    if (!(flags & 0x20)) generation = d.readBitShort();
    if (!(flags & 0x40)) horizontal = d.readBitShort();
    if (!(flags & 0x80)) vertical = d.readBitShort();
  } else {
    elevation = d.readBitDouble();
    insertion = d.readRawPoint2();
    alignment = d.readRawPoint2();
    normal = d.readBitPoint3();
    thickness = d.readBitDouble();
    oblique = d.readBitDouble();
    rotation = d.readBitDouble();
    height = d.readBitDouble();
    width = d.readBitDouble();
    d.readText(io.text);
    generation = d.readBitShort();
    horizontal = d.readBitShort();
    vertical = d.readBitShort();
  }
  RecordWriter& out = io.out;
  out.point(10, insertion, elevation);
  if (horizontal != 0 || vertical != 0) out.point(11, alignment, elevation);
  out.real(40, height);
  out.text(1, io.text);
  if (rotation != 0.0) out.real(50, rotation * kDegreesPerRadian);
  if (width != 1.0) out.real(41, width);
  if (oblique != 0.0) out.real(51, oblique * kDegreesPerRadian);
  if (thickness != 0.0) out.real(39, thickness);
  if (generation != 0) out.integer(71, generation);
  if (horizontal != 0) out.integer(72, horizontal);
  if (vertical != 0) out.integer(verticalCode, vertical);
  out.extrusion(normal);
}

void writeStyle(EntityIo& io) {
  const std::string_view style = io.context.nameOf(io.handle());
  if (!style.empty()) io.out.text(7, style);
}

bool writeText(EntityIo& io) {
  writeTextData(io, 73);
  writeStyle(io);
  return true;
}

// The attribute part after the text data: R2010+ a version byte; R2018+ the attribute type.
// A multi-line attribute embeds an MTEXT before its tag; it keeps the text of its single-line
// part, as a DXF file's reading does.
bool writeAttributeTail(EntityIo& io, bool definition) {
  constexpr std::uint8_t kSingleLine = 1;
  if (io.context.version >= Version::kR2010) io.data.readRawChar();
  const bool multiLine = io.context.version >= Version::kR2018 && io.data.readRawChar() != kSingleLine;
  if (multiLine && !skipEmbeddedMText(io.data)) return false;
  std::string tag;
  io.data.readText(tag);
  io.data.readBitShort();  // field length (multi-line: unused)
  const std::uint8_t flags = io.data.readRawChar();
  if (io.context.version >= Version::kR2007) io.data.readBit();  // lock position
  io.out.text(2, tag);
  io.out.integer(70, flags);
  if (definition) {
    if (io.context.version >= Version::kR2010) io.data.readRawChar();
    std::string prompt;
    io.data.readText(prompt);
    io.out.text(3, prompt);
  }
  return true;
}

bool writeAttribute(EntityIo& io, bool definition) {
  writeTextData(io, 74);
  if (!writeAttributeTail(io, definition)) return false;
  writeStyle(io);
  return true;
}

// What a block reference stores before its own fields, shared by INSERT, MINSERT and tables.
struct BlockReferencePart {
  Point3 position;
  Point3 scale{1.0, 1.0, 1.0};
  double rotation = 0.0;
  Point3 normal{0.0, 0.0, 1.0};
  bool hasAttributes = false;
};

BlockReferencePart readBlockReferencePart(EntityIo& io) {
  BitStream& d = io.data;
  BlockReferencePart part;
  part.position = d.readBitPoint3();
  Point3& scale = part.scale;
  if (io.r2000()) {
    switch (d.readBitPair()) {
      case 3: break;
      case 1:
        scale.y = d.readDefaultDouble(1.0);
        scale.z = d.readDefaultDouble(1.0);
        break;
      case 2:
        scale.x = scale.y = scale.z = d.readRawDouble();
        break;
      default:
        scale.x = d.readRawDouble();
        scale.y = d.readDefaultDouble(scale.x);
        scale.z = d.readDefaultDouble(scale.x);
        break;
    }
  } else {
    scale = d.readBitPoint3();
  }
  part.rotation = d.readBitDouble();
  part.normal = d.readBitPoint3();
  part.hasAttributes = d.readBit();
  // R2004+: the number of attributes owned, only when there are attributes.
  if (part.hasAttributes && io.context.version >= Version::kR2004) d.readBitLong();
  return part;
}

bool writeInsert(EntityIo& io, bool multiple) {
  BitStream& d = io.data;
  const BlockReferencePart part = readBlockReferencePart(io);
  io.out.point(10, part.position);
  if (multiple) {
    const std::int16_t columns = d.readBitShort();
    const std::int16_t rows = d.readBitShort();
    const double columnSpacing = d.readBitDouble();
    const double rowSpacing = d.readBitDouble();
    io.out.integer(70, columns);
    io.out.integer(71, rows);
    io.out.real(44, columnSpacing);
    io.out.real(45, rowSpacing);
  }
  if (part.scale.x != 1.0) io.out.real(41, part.scale.x);
  if (part.scale.y != 1.0) io.out.real(42, part.scale.y);
  if (part.scale.z != 1.0) io.out.real(43, part.scale.z);
  if (part.rotation != 0.0) io.out.real(50, part.rotation * kDegreesPerRadian);
  io.out.extrusion(part.normal);
  if (part.hasAttributes) io.out.integer(66, 1);
  const std::string_view block = io.context.nameOf(io.handle());
  io.out.text(2, block);
  return !block.empty();
}

// A table is drawn by its anonymous block: only the block-reference part and the block record
// (the first handle after the common ones) are read; cells, styles and the 2010+ table content
// that follow are not needed. False, with nothing written, when these do not read: the table is
// then kept as a proxy with its graphics. Up to 2007 the horizontal direction (world) comes right after the
// table's flags; 2010+ stores it behind the table content, so there it is made from the rotation,
// which holds the same turn in the table's plane.
bool writeTable(EntityIo& io) {
  const BlockReferencePart part = readBlockReferencePart(io);
  Point3 direction;
  if (io.context.version < Version::kR2010) {
    io.data.readBitShort();  // flags
    direction = io.data.readBitPoint3();
  } else {
    const OdGeVector3d turned =
        odDbOcsAngleToWcsDirection(part.rotation, OdGeVector3d(part.normal.x, part.normal.y, part.normal.z));
    direction = Point3{turned.x, turned.y, turned.z};
  }
  const std::string_view block = io.context.nameOf(io.handle());
  if (block.empty() || io.data.overrun() || io.handles.overrun()) return false;
  io.out.text(2, block);
  io.out.point(10, part.position);
  io.out.point(11, direction);
  io.out.extrusion(part.normal);
  return true;
}

bool writeLightweightPolyline(EntityIo& io) {
  BitStream& d = io.data;
  const std::int16_t flags = d.readBitShort();
  if (flags & 4) io.out.real(43, d.readBitDouble());
  if (flags & 8) io.out.real(38, d.readBitDouble());
  if (flags & 2) io.out.real(39, d.readBitDouble());
  if (flags & 1) io.out.extrusion(d.readBitPoint3());
  const std::uint32_t points = static_cast<std::uint32_t>(d.readBitLong());
  std::uint32_t bulges = 0, widths = 0, identifiers = 0;
  if (flags & 16) bulges = static_cast<std::uint32_t>(d.readBitLong());
  if (io.context.version >= Version::kR2010 && (flags & 1024)) identifiers = static_cast<std::uint32_t>(d.readBitLong());
  if (flags & 32) widths = static_cast<std::uint32_t>(d.readBitLong());
  // Each point takes at least 4 bits (two DDs), bulges and widths at least 2 and 4.
  if (points > kMaxVertices || !d.canHold(points, 4) || bulges > points || widths > points || identifiers > points) {
    return false;
  }
  io.out.integer(70, (flags & 512) ? 1 : 0);  // closed
  io.out.integer(90, points);
  std::vector<Point2> vertices(points);
  for (std::uint32_t i = 0; i < points; ++i) {
    if (i == 0 || !io.r2000()) {
      vertices[i] = d.readRawPoint2();
    } else {
      vertices[i] = d.readDefaultPoint2(vertices[i - 1]);
    }
  }
  std::vector<double> bulgeValues(bulges);
  for (double& bulge : bulgeValues) bulge = d.readBitDouble();
  for (std::uint32_t i = 0; i < identifiers; ++i) d.readBitLong();
  std::vector<std::pair<double, double>> widthValues(widths);
  for (auto& width : widthValues) {
    width.first = d.readBitDouble();
    width.second = d.readBitDouble();
  }
  for (std::uint32_t i = 0; i < points; ++i) {
    io.out.point(10, vertices[i]);
    if (i < widths && (widthValues[i].first != 0.0 || widthValues[i].second != 0.0)) {
      io.out.real(40, widthValues[i].first);
      io.out.real(41, widthValues[i].second);
    }
    if (i < bulges && bulgeValues[i] != 0.0) io.out.real(42, bulgeValues[i]);
  }
  return true;
}

bool writePolyline2d(EntityIo& io) {
  BitStream& d = io.data;
  const std::int16_t flags = d.readBitShort();
  const std::int16_t curve = d.readBitShort();
  const double startWidth = d.readBitDouble();
  const double endWidth = d.readBitDouble();
  const double thickness = d.readThickness();
  const double elevation = d.readBitDouble();
  const Point3 normal = d.readExtrusion();
  io.out.integer(66, 1);
  io.out.point(10, Point3{0.0, 0.0, elevation});
  io.out.integer(70, flags);
  if (curve != 0) io.out.integer(75, curve);
  if (startWidth != 0.0) io.out.real(40, startWidth);
  if (endWidth != 0.0) io.out.real(41, endWidth);
  if (thickness != 0.0) io.out.real(39, thickness);
  io.out.extrusion(normal);
  return true;
}

bool writePolyline3d(EntityIo& io) {
  const std::uint8_t splineFlags = io.data.readRawChar();
  const std::uint8_t closedFlags = io.data.readRawChar();
  int flags = 8;
  if (closedFlags & 1) flags |= 1;
  if (splineFlags & 3) flags |= 4;
  io.out.integer(66, 1);
  io.out.point(10, Point3{});
  io.out.integer(70, flags);
  if (splineFlags & 1) io.out.integer(75, 5);
  if (splineFlags & 2) io.out.integer(75, 6);
  return true;
}

bool writeVertex2d(EntityIo& io) {
  BitStream& d = io.data;
  const std::uint8_t flags = d.readRawChar();
  io.out.point(10, d.readBitPoint3());
  double start = d.readBitDouble(), end = start;
  if (start < 0.0) {
    start = end = -start;
  } else {
    end = d.readBitDouble();
  }
  const double bulge = d.readBitDouble();
  if (io.context.version >= Version::kR2010) d.readBitLong();
  const double tangent = d.readBitDouble();
  if (start != 0.0) io.out.real(40, start);
  if (end != 0.0) io.out.real(41, end);
  if (bulge != 0.0) io.out.real(42, bulge);
  io.out.integer(70, flags);
  if (tangent != 0.0) io.out.real(50, tangent * kDegreesPerRadian);
  return true;
}

// 3D, mesh and polyface vertices: flags and a point; `kind` the DXF flag of the family.
bool writeVertex3d(EntityIo& io, int kind) {
  const std::uint8_t flags = io.data.readRawChar();
  io.out.point(10, io.data.readBitPoint3());
  io.out.integer(70, flags | kind);
  return true;
}

bool writePolyfaceFace(EntityIo& io) {
  io.out.point(10, Point3{});
  io.out.integer(70, 128);
  for (int corner = 0; corner < 4; ++corner) io.out.integer(71 + corner, io.data.readBitShort());
  return true;
}

bool writePolyface(EntityIo& io) {
  const std::int16_t vertices = io.data.readBitShort();
  const std::int16_t faces = io.data.readBitShort();
  io.out.integer(66, 1);
  io.out.point(10, Point3{});
  io.out.integer(70, 64);
  io.out.integer(71, vertices);
  io.out.integer(72, faces);
  return true;
}

bool writeMesh(EntityIo& io) {
  BitStream& d = io.data;
  const std::int16_t flags = d.readBitShort();
  const std::int16_t curve = d.readBitShort();
  io.out.integer(66, 1);
  io.out.point(10, Point3{});
  io.out.integer(70, flags | 16);
  for (int code = 71; code <= 74; ++code) io.out.integer(code, d.readBitShort());
  if (curve != 0) io.out.integer(75, curve);
  return true;
}

// RAY and XLINE: a base point and a direction.
bool writeConstructionLine(EntityIo& io) {
  io.out.point(10, io.data.readBitPoint3());
  io.out.point(11, io.data.readBitPoint3());
  return true;
}

// The leader's path, its dimension style by name, and its extended data, where the style's
// overrides (arrow size and block, scale) are kept.
bool writeLeader(EntityIo& io) {
  BitStream& d = io.data;
  d.readBit();
  const std::int16_t annotation = d.readBitShort();
  const std::int16_t path = d.readBitShort();
  const std::uint32_t points = static_cast<std::uint32_t>(d.readBitLong());
  // Each point takes at least 6 bits (three BDs).
  if (points > kMaxVertices || !d.canHold(points, 6)) return false;
  io.out.integer(72, path);
  io.out.integer(73, annotation);
  io.out.integer(76, points);
  for (std::uint32_t i = 0; i < points; ++i) io.out.point(10, d.readBitPoint3());
  d.readBitPoint3();  // plane origin
  const Point3 normal = d.readBitPoint3();
  d.readBitPoint3();  // x direction
  d.readBitPoint3();  // offset to the block's insertion point
  if (io.context.version >= Version::kR14) d.readBitPoint3();  // end point projection
  if (io.context.version < Version::kR2000) d.readBitDouble();  // DIMGAP
  // The annotation's box size; R2010+ files no longer store it.
  if (io.context.version < Version::kR2010) {
    d.readBitDouble();
    d.readBitDouble();
  }
  d.readBit();  // hook line on the x direction
  io.out.integer(71, d.readBit() ? 1 : 0);  // arrowhead
  io.handle();  // the annotation
  const std::string_view style = io.context.nameOf(io.handle());
  if (!style.empty()) io.out.text(3, style);
  if (io.context.version >= Version::kR2000) {  // R13-R14 fields up to the arrow size follow instead
    d.readBitShort();
    d.readBit();
    d.readBit();
    io.out.extrusion(normal);
  }
  writeExtendedData(io.frame, io.context, io.out);
  return true;
}

bool writeEllipse(EntityIo& io) {
  BitStream& d = io.data;
  io.out.point(10, d.readBitPoint3());
  io.out.point(11, d.readBitPoint3());
  io.out.extrusion(d.readBitPoint3());
  io.out.real(40, d.readBitDouble());
  io.out.real(41, d.readBitDouble());
  io.out.real(42, d.readBitDouble());
  return true;
}

// SOLID and TRACE: thickness, elevation, four 2D corners; 3DFACE below.
bool writeFourCorner(EntityIo& io) {
  BitStream& d = io.data;
  const double thickness = d.readThickness();
  const double elevation = d.readBitDouble();
  for (int corner = 0; corner < 4; ++corner) io.out.point(10 + corner, d.readRawPoint2(), elevation);
  const Point3 normal = d.readExtrusion();
  if (thickness != 0.0) io.out.real(39, thickness);
  io.out.extrusion(normal);
  return true;
}

bool writeFace(EntityIo& io) {
  BitStream& d = io.data;
  if (!io.r2000()) {
    for (int corner = 0; corner < 4; ++corner) io.out.point(10 + corner, d.readBitPoint3());
    io.out.integer(70, d.readBitShort());
    return true;
  }
  const bool noFlags = d.readBit();
  const bool flat = d.readBit();
  Point3 corners[4];
  corners[0].x = d.readRawDouble();
  corners[0].y = d.readRawDouble();
  if (!flat) corners[0].z = d.readRawDouble();
  for (int corner = 1; corner < 4; ++corner) {
    corners[corner].x = d.readDefaultDouble(corners[corner - 1].x);
    corners[corner].y = d.readDefaultDouble(corners[corner - 1].y);
    corners[corner].z = d.readDefaultDouble(corners[corner - 1].z);
  }
  for (int corner = 0; corner < 4; ++corner) io.out.point(10 + corner, corners[corner]);
  if (!noFlags) io.out.integer(70, d.readBitShort());
  return true;
}

bool writeMText(EntityIo& io) {
  BitStream& d = io.data;
  io.out.point(10, d.readBitPoint3());
  io.out.extrusion(d.readBitPoint3());
  io.out.point(11, d.readBitPoint3());
  io.out.real(41, d.readBitDouble());  // reference width
  if (io.context.version >= Version::kR2007) d.readBitDouble();
  io.out.real(40, d.readBitDouble());
  io.out.integer(71, d.readBitShort());
  io.out.integer(72, d.readBitShort());
  // The stored extents are the saving program's measure with its own fonts; as for the DXF
  // saves, which leave them out, the text is measured here.
  d.readBitDouble();
  d.readBitDouble();
  d.readText(io.text);
  io.out.text(1, io.text);
  if (io.r2000()) {
    io.out.integer(73, d.readBitShort());
    io.out.real(44, d.readBitDouble());
    d.readBit();  // unknown
  }
  writeStyle(io);
  return true;
}

// Types kept as proxies that the DXF places by their first point (group 10): that point, as it
// comes after a few fields of their own.
bool placedByFirstPoint(std::uint16_t type, std::string_view name) {
  return type == kTolerance || type == kShape || name == "IMAGE" || name == "WIPEOUT";
}

void writeFirstPoint(EntityIo& io, std::string_view name) {
  BitStream& d = io.data;
  if (io.frame.type == kTolerance && !io.r2000()) {
    d.readBitShort();
    d.readBitDouble();  // height
    d.readBitDouble();  // gap
  } else if (name == "IMAGE" || name == "WIPEOUT") {
    d.readBitLong();  // class version
  }
  const Point3 point = d.readBitPoint3();
  if (!d.overrun()) io.out.point(10, point);
}

// The graphics as DXF gives them: their size (92), then chunks of at most 127 bytes (310) in
// hexadecimal.
void writeGraphicsGroups(const std::string& graphics, RecordWriter& out) {
  constexpr std::size_t kChunkBytes = 127;
  out.integer(92, static_cast<std::int64_t>(graphics.size()));
  std::string hex;
  for (std::size_t start = 0; start < graphics.size(); start += kChunkBytes) {
    hex.clear();
    const std::size_t end = std::min(graphics.size(), start + kChunkBytes);
    for (std::size_t i = start; i < end; ++i) {
      const auto byte = static_cast<std::uint8_t>(graphics[i]);
      hex.push_back("0123456789ABCDEF"[byte >> 4]);
      hex.push_back("0123456789ABCDEF"[byte & 0xF]);
    }
    out.text(310, hex);
  }
}

// An entity whose type-specific data is not read: kept as a proxy with its proxy graphics, which
// the database draws and measures. Types the DXF places by their first point are given it.
bool writeProxy(EntityIo& io, std::string_view name) {
  io.out.record().keepAsProxy = true;
  if (placedByFirstPoint(io.frame.type, name)) writeFirstPoint(io, name);
  if (io.frame.common.graphicsBytes > 0) {
    const std::string graphics = proxyGraphics(io.frame);
    if (!graphics.empty()) writeGraphicsGroups(graphics, io.out);
  }
  return true;
}

// Types the appending layer builds entities of from what this reader writes.
bool isModelledType(std::string_view name) {
  static constexpr std::string_view kModelled[] = {"LINE", "LWPOLYLINE", "TEXT", "INSERT", "CIRCLE", "ARC",
                                                   "MTEXT", "POLYLINE", "POINT", "ELLIPSE", "SPLINE", "SOLID",
                                                   "TRACE", "3DFACE", "HATCH", "DIMENSION", "VIEWPORT", "ATTDEF",
                                                   "ATTRIB", "VERTEX", "SEQEND", "BLOCK", "ENDBLK",
                                                   "RAY", "XLINE", "LEADER", "MLINE", "ACAD_TABLE"};
  for (std::string_view modelled : kModelled) {
    if (name == modelled) return true;
  }
  return false;
}

// The common dimension data and the block drawn for the dimension; the points of each kind are
// not needed (the block holds the drawing).
bool writeDimension(EntityIo& io) {
  BitStream& d = io.data;
  if (io.context.version >= Version::kR2010) d.readRawChar();
  const Point3 normal = d.readBitPoint3();
  const Point2 textPosition = d.readRawPoint2();
  const double elevation = d.readBitDouble();
  d.readRawChar();  // flags
  std::string userText;
  d.readText(userText);
  d.readBitDouble();  // text rotation
  d.readBitDouble();  // horizontal direction
  d.readBitPoint3();  // insertion scale
  d.readBitDouble();  // insertion rotation
  double measurement = 0.0;
  if (io.r2000()) {
    d.readBitShort();
    d.readBitShort();
    d.readBitDouble();
    measurement = d.readBitDouble();
  }
  int kind = 0;
  switch (io.frame.type) {
    case kDimensionOrdinate: kind = 6; break;
    case kDimensionAligned: kind = 1; break;
    case kDimensionAngular2Line: kind = 2; break;
    case kDimensionDiameter: kind = 3; break;
    case kDimensionRadius: kind = 4; break;
    case kDimensionAngular3Point: kind = 5; break;
    default: kind = 0; break;
  }
  io.handles.readHandle();  // dimension style
  const std::string_view block = io.context.nameOf(io.handle());
  if (!block.empty()) io.out.text(2, block);
  io.out.point(11, textPosition, elevation);
  io.out.integer(70, kind);
  io.out.text(1, userText);
  io.out.real(42, measurement);
  io.out.extrusion(normal);
  return true;
}

bool writeViewport(EntityIo& io) {
  BitStream& d = io.data;
  io.out.point(10, d.readBitPoint3());
  io.out.real(40, d.readBitDouble());
  io.out.real(41, d.readBitDouble());
  io.out.integer(68, 1);
  io.out.integer(69, ++io.context.viewportNumber);
  if (!io.r2000()) {  // R13-R14 keep the view in extended data
    writeExtendedData(io.frame, io.context, io.out);
    return true;
  }
  io.out.point(17, d.readBitPoint3());
  io.out.point(16, d.readBitPoint3());
  io.out.real(51, d.readBitDouble() * kDegreesPerRadian);
  io.out.real(45, d.readBitDouble());
  io.out.real(42, d.readBitDouble());
  io.out.real(43, d.readBitDouble());
  io.out.real(44, d.readBitDouble());
  d.readBitDouble();  // snap angle
  io.out.point(12, d.readRawPoint2());
  for (int i = 0; i < 3; ++i) d.readRawPoint2();  // snap base, snap and grid spacing
  d.readBitShort();
  if (io.context.version >= Version::kR2007) d.readBitShort();
  const std::uint32_t frozen = static_cast<std::uint32_t>(d.readBitLong());
  io.out.integer(90, d.readBitLong());
  if (!io.handles.canHold(frozen, 8)) return false;
  for (std::uint32_t i = 0; i < frozen; ++i) io.handles.readHandle();
  const std::uint64_t clip = io.handle();
  if (clip != 0) io.out.handle(340, clip);
  return true;
}

// A multileader whose data does not decode keeps its graphics as a proxy: nothing is lost. The
// record is begun again: the groups written before the damage are dropped.
bool writeMultiLeaderOrProxy(EntityIo& io) {
  if (writeMultiLeader(io.data, io.handles, io.frame.handle, io.out)) return true;
  io.out.begin("MULTILEADER");
  writeEntityCommon(io.frame, io.context, io.out);
  return writeProxy(io, "MULTILEADER");
}

}  // namespace

std::string_view entityName(std::uint16_t type, const ClassMap& classes) {
  switch (type) {
    case kText: return "TEXT";
    case kAttribute: return "ATTRIB";
    case kAttributeDefinition: return "ATTDEF";
    case kBlock: return "BLOCK";
    case kEndBlock: return "ENDBLK";
    case kSequenceEnd: return "SEQEND";
    case kInsert: case kMinsert: return "INSERT";
    case kVertex2d: case kVertex3d: case kVertexMesh: case kVertexPface: case kVertexPfaceFace: return "VERTEX";
    case kPolyline2d: case kPolyline3d: case kPolylinePface: case kPolylineMesh: return "POLYLINE";
    case kArc: return "ARC";
    case kCircle: return "CIRCLE";
    case kLine: return "LINE";
    case kDimensionOrdinate: case kDimensionLinear: case kDimensionAligned: case kDimensionAngular3Point:
    case kDimensionAngular2Line: case kDimensionRadius: case kDimensionDiameter: return "DIMENSION";
    case kPoint: return "POINT";
    case k3dFace: return "3DFACE";
    case kSolid: return "SOLID";
    case kTrace: return "TRACE";
    case kShape: return "SHAPE";
    case kViewport: return "VIEWPORT";
    case kEllipse: return "ELLIPSE";
    case kSpline: return "SPLINE";
    case kRegion: return "REGION";
    case k3dSolid: return "3DSOLID";
    case kBody: return "BODY";
    case kRay: return "RAY";
    case kXline: return "XLINE";
    case kOleFrame: return "OLEFRAME";
    case kMText: return "MTEXT";
    case kLeader: return "LEADER";
    case kTolerance: return "TOLERANCE";
    case kMLine: return "MLINE";
    case kOle2Frame: return "OLE2FRAME";
    default: return className(type, classes);
  }
}

bool writeEntity(const ObjectFrame& frame, ObjectContext& context, RecordWriter& writer) {
  const std::string_view name = entityName(frame.type, context.classes);
  if (name.empty()) return false;
  writer.begin(name);
  writeEntityCommon(frame, context, writer);
  EntityIo io{frame, context, writer, frame.data, frame.handles, {}};
  bool written = false;
  switch (frame.type) {
    case kLine: written = writeLine(io); break;
    case kCircle: written = writeCircleOrArc(io, false); break;
    case kArc: written = writeCircleOrArc(io, true); break;
    case kPoint: written = writePoint(io); break;
    case kText: written = writeText(io); break;
    case kAttribute: written = writeAttribute(io, false); break;
    case kAttributeDefinition: written = writeAttribute(io, true); break;
    case kInsert: written = writeInsert(io, false); break;
    case kMinsert: written = writeInsert(io, true); break;
    case kPolyline2d: written = writePolyline2d(io); break;
    case kPolyline3d: written = writePolyline3d(io); break;
    case kVertex2d: written = writeVertex2d(io); break;
    case kVertex3d: written = writeVertex3d(io, 32); break;
    case kVertexMesh: written = writeVertex3d(io, 64); break;
    case kVertexPface: written = writeVertex3d(io, 192); break;
    case kVertexPfaceFace: written = writePolyfaceFace(io); break;
    case kPolylinePface: written = writePolyface(io); break;
    case kPolylineMesh: written = writeMesh(io); break;
    case kSequenceEnd: written = true; break;
    case kEllipse: written = writeEllipse(io); break;
    case kRay: case kXline: written = writeConstructionLine(io); break;
    case kLeader: written = writeLeader(io); break;
    case kMLine: written = writeMline(io.data, io.handles, frame.handle, writer); break;
    case kSolid: case kTrace: written = writeFourCorner(io); break;
    case k3dFace: written = writeFace(io); break;
    case kMText: written = writeMText(io); break;
    case kDimensionOrdinate: case kDimensionLinear: case kDimensionAligned: case kDimensionAngular3Point:
    case kDimensionAngular2Line: case kDimensionRadius: case kDimensionDiameter:
      written = writeDimension(io);
      break;
    case kViewport: written = writeViewport(io); break;
    case kSpline: written = writeSpline(io.data, writer, context.version); break;
    default:
      if (name == "LWPOLYLINE") {
        written = writeLightweightPolyline(io);
      } else if (name == "HATCH") {
        written = writeHatch(io.data, io.handles, writer, context.version);
      } else if (name == "ACAD_TABLE") {
        written = writeTable(io) || writeProxy(io, name);
      } else if (name == "MULTILEADER") {
        written = writeMultiLeaderOrProxy(io);
      } else {
        written = !isModelledType(name) && writeProxy(io, name);
      }
      break;
  }
  // An R13-R14 viewport's record already holds every application's data.
  const bool extendedDataWritten = frame.type == kViewport && !io.r2000();
  if (written && !extendedDataWritten) writeKeptExtendedData(frame, context, writer);
  // A proxy stays whatever its own data held: its type's fields are not read.
  if (written && writer.record().keepAsProxy) return true;
  return written && !io.data.overrun() && !io.handles.overrun();
}

}  // namespace dwg

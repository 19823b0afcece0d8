/*
 * Turns one parsed record into a database entity: readEntity rejects incomplete records or those
 * with an invalid group of the entity's own, buildEntity picks a reader by record name, and
 * readCommon then applies layer, colour, linetype and the other common properties while filling
 * the EntityPlacement. Each type reader scans only the entity's own groups, mostly keeping the
 * last value of each code over a default, and returns null to have the record counted as skipped.
 * Unknown names, and records marked to be kept as proxies, become proxy entities carrying their
 * graphics. VERTEX and ATTRIB records, which readEntity ignores, are read by addPolylineVertex and
 * readAttribute on the appender's call. A viewport's clip entity is pushed onto the context by
 * handle.
 */
#include "dxf_entity_reader.h"

#include <cmath>
#include <type_traits>
#include <vector>

#include "db_block_reference.h"
#include "db_construction_lines.h"
#include "db_curves.h"
#include "db_dimension.h"
#include "db_hatch.h"
#include "db_meshes.h"
#include "db_heavy_polylines.h"
#include "db_mtext.h"
#include "db_ocs.h"
#include "db_point_entities.h"
#include "db_polyline.h"
#include "db_proxy_entity.h"
#include "db_text.h"
#include "db_viewport.h"
#include "dxf_annotation_reader.h"
#include "dxf_binary_chunks.h"
#include "dxf_entity_groups.h"
#include "dxf_extended_data.h"
#include "dxf_hatch_reader.h"
#include "dxf_mesh_reader.h"
#include "dxf_mline_reader.h"
#include "dxf_read_context.h"
#include "dxf_tokenizer.h"

namespace dxf {
namespace {

bool hasInvalidOwnGroup(const Record& record) {
  // Groups inside application groups and extended data do not count: one invalid group among the
  // entity's own rejects the whole record.
  bool invalid = false;
  forEachOwnGroup(record, [&](const Group& group) { invalid = invalid || !group.valid; });
  return invalid;
}

OdDb::LineWeight lineWeightOf(long long value) {
  // The three special negative values are kept; any other value outside 0..211 becomes ByLayer, so
  // -5 and 250 both read as ByLayer.
  if (value == OdDb::kLnWtByLayer || value == OdDb::kLnWtByBlock || value == OdDb::kLnWtByLwDefault) {
    return static_cast<OdDb::LineWeight>(value);
  }
  if (value < 0 || value > 211) return OdDb::kLnWtByLayer;
  return static_cast<OdDb::LineWeight>(value);
}

// Layer, colour, linetype, lineweight, visibility and where the entity belongs.
void readCommon(const Record& record, ReadContext& context, OdDbEntity& entity, EntityPlacement& placement) {
  // Views into the record's groups, resolved only after the scan so the last group 8 and 6 win.
  std::string_view layer;
  std::string_view linetype;
  bool hasTrueColor = false;
  // 256 is ByLayer, used when the record has no group 62.
  long long colorIndex = 256;
  long long trueColor = 0;
  forEachOwnGroup(record, [&](const Group& group) {
    switch (group.code) {
      case 5: {
        std::uint64_t handle = 0;
        if (parseHandle(group.text, handle)) placement.handle = handle;
        break;
      }
      case 330:
        // Only the first 330 that parses sets the owner; later 330 groups leave it alone.
        if (placement.ownerHandle == 0) {
          std::uint64_t handle = 0;
          if (parseHandle(group.text, handle)) placement.ownerHandle = handle;
        }
        break;
      case 8: layer = group.text; break;
      case 6: linetype = group.text; break;
      case 62: colorIndex = group.integer; break;
      case 420: hasTrueColor = true; trueColor = group.integer; break;
      case 370: entity.setLineWeight(lineWeightOf(group.integer), false); break;
      case 48: entity.setLinetypeScale(group.real, false); break;
      // Only the value 1 hides the entity; every other value makes it visible.
      case 60: entity.setVisibility(group.integer == 1 ? OdDb::kInvisible : OdDb::kVisible, false); break;
      case 67: placement.paperSpace = group.integer == 1; break;
      case 440: {
        // Transparency: 0x02000000 marks an alpha value in the low byte; other forms are by layer.
        auto raw = static_cast<std::uint32_t>(group.integer);
        // 0x020000FF sets alpha 255; a value without the 0x02000000 bit leaves the entity's
        // transparency untouched.
        if (raw & 0x02000000u) entity.setTransparency(static_cast<OdUInt8>(raw & 0xFFu), false);
        break;
      }
      default: break;
    }
  });
  entity.setLayer(context.layerId(layer), false);
  // Without a group 6 the entity keeps the linetype it was created with.
  if (!linetype.empty()) entity.setLinetype(context.linetypeId(linetype), false);
  // Group 420 wins over 62; an index of -3 gives colour 3, and one below -255 gives 7.
  entity.setColor(colorOfGroups(colorIndex, hasTrueColor, trueColor), false);
}

// ---------------------------------------------------------------- simple entities

OdDbEntityPtr readLine(const Record& record) {
  PointSlots points;
  NormalSlot normal;
  double thickness = 0.0;
  forEachOwnGroup(record, [&](const Group& group) {
    if (points.take(group) || normal.take(group)) return;
    if (group.code == 39) thickness = group.real;
  });
  auto line = OdDbLine::createObject();
  // Group 10 is the start and 11 the end; both go in as read, with no conversion by the normal.
  line->setStartPoint(points[0]);
  line->setEndPoint(points[1]);
  line->setNormal(normal.normal);
  line->setThickness(thickness);
  return asEntity(line);
}

OdDbEntityPtr readConstructionLine(const Record& record, bool ray) {
  PointSlots points;
  // Group 10 gives the base point and 11 the direction.
  forEachOwnGroup(record, [&](const Group& group) { points.take(group); });
  OdDbConstructionLine* line = nullptr;
  OdDbEntityPtr entity;
  if (ray) {
    auto created = OdDbRay::createObject();
    // The base-class pointer sets what rays and xlines share, while entity holds the new object.
    line = created.get();
    entity = asEntity(created);
  } else {
    auto created = OdDbXline::createObject();
    line = created.get();
    entity = asEntity(created);
  }
  line->setBasePoint(points[0]);
  // The direction is passed as read, without normalising it here.
  line->setUnitDir(OdGeVector3d(points[1].x, points[1].y, points[1].z));
  return entity;
}

OdDbEntityPtr readPoint(const Record& record) {
  PointSlots points;
  NormalSlot normal;
  double thickness = 0.0, rotation = 0.0;
  forEachOwnGroup(record, [&](const Group& group) {
    if (points.take(group) || normal.take(group)) return;
    if (group.code == 39) thickness = group.real;
    // Group 50 is in degrees; the entity takes radians.
    if (group.code == 50) rotation = group.real * kDegree;
  });
  auto point = OdDbPoint::createObject();
  point->setPosition(points[0]);
  point->setNormal(normal.normal);
  point->setThickness(thickness);
  point->setEcsRotation(rotation);
  return asEntity(point);
}

OdDbEntityPtr readCircleOrArc(const Record& record, bool arc) {
  PointSlots points;
  NormalSlot normal;
  double thickness = 0.0, radius = 0.0, start = 0.0, end = 360.0;
  forEachOwnGroup(record, [&](const Group& group) {
    if (points.take(group) || normal.take(group)) return;
    switch (group.code) {
      case 39: thickness = group.real; break;
      case 40: radius = group.real; break;
      case 50: start = group.real; break;
      case 51: end = group.real; break;
      default: break;
    }
  });
  // Written as a negated test so that a NaN radius is rejected as well as a negative one; a radius
  // of 0 passes.
  if (!(radius >= 0.0)) return OdDbEntityPtr();
  // The centre is in the object coordinate system of the normal; ocsToWorld leaves it unchanged
  // when the normal points exactly along +Z.
  OdGePoint3d center = ocsToWorld(points[0], normal.normal);
  if (!arc) {
    auto circle = OdDbCircle::createObject();
    circle->setCenter(center);
    circle->setRadius(radius);
    circle->setNormal(normal.normal);
    circle->setThickness(thickness);
    return asEntity(circle);
  }
  auto result = OdDbArc::createObject();
  result->setCenter(center);
  result->setRadius(radius);
  result->setNormal(normal.normal);
  result->setThickness(thickness);
  // The defaults 0 and 360 degrees give a full turn when 50 or 51 is missing.
  result->setStartAngle(start * kDegree);
  result->setEndAngle(end * kDegree);
  return asEntity(result);
}

OdDbEntityPtr readEllipse(const Record& record) {
  PointSlots points;
  NormalSlot normal;
  // Ellipse parameters are read as radians, unconverted; the defaults span the full ellipse.
  double ratio = 1.0, start = 0.0, end = 2.0 * 3.14159265358979323846;
  forEachOwnGroup(record, [&](const Group& group) {
    if (points.take(group) || normal.take(group)) return;
    if (group.code == 40) ratio = group.real;
    if (group.code == 41) start = group.real;
    if (group.code == 42) end = group.real;
  });
  // The ratio must lie in (0, 1] with a tolerance of 1e-9: 1.0000000005 passes, 0 and 1.1 reject
  // the record.
  if (!(ratio > 0.0 && ratio <= 1.0 + 1e-9)) return OdDbEntityPtr();
  auto ellipse = OdDbEllipse::createObject();
  ellipse->setCenter(points[0]);
  ellipse->setNormal(normal.normal);
  // Group 11 is the major axis as a vector from the centre, not a point.
  ellipse->setMajorAxis(OdGeVector3d(points[1].x, points[1].y, points[1].z));
  ellipse->setRadiusRatio(ratio);
  ellipse->setStartParam(start);
  ellipse->setEndParam(end);
  return asEntity(ellipse);
}

OdDbEntityPtr readSpline(const Record& record) {
  NormalSlot normal;
  long long flags = 0, degree = 3;
  OdGePoint3dArray control, fit;
  OdGeDoubleArray knots, weights;
  OdGeVector3d startTangent, endTangent;
  double fitTolerance = 0.0;
  forEachOwnGroup(record, [&](const Group& group) {
    if (normal.take(group)) return;
    switch (group.code) {
      case 70: flags = group.integer; break;
      case 71: degree = group.integer; break;
      case 40: knots.append(group.real); break;
      case 41: weights.append(group.real); break;
      case 44: fitTolerance = group.real; break;
      // Each 10 starts a new control point and 20 and 30 fill the last one; a 20 or 30 before any
      // 10 is dropped. Fit points work the same with 11, 21 and 31.
      case 10: control.append(OdGePoint3d(group.real, 0.0, 0.0)); break;
      case 20: if (!control.isEmpty()) control.last().y = group.real; break;
      case 30: if (!control.isEmpty()) control.last().z = group.real; break;
      case 11: fit.append(OdGePoint3d(group.real, 0.0, 0.0)); break;
      case 21: if (!fit.isEmpty()) fit.last().y = group.real; break;
      case 31: if (!fit.isEmpty()) fit.last().z = group.real; break;
      case 12: startTangent.x = group.real; break;
      case 22: startTangent.y = group.real; break;
      case 32: startTangent.z = group.real; break;
      case 13: endTangent.x = group.real; break;
      case 23: endTangent.y = group.real; break;
      case 33: endTangent.z = group.real; break;
      default: break;
    }
  });
  // A degree outside 1..25 rejects the record before any spline is built.
  if (degree < 1 || degree > 25) return OdDbEntityPtr();
  auto spline = OdDbSpline::createObject();
  spline->setNormal(normal.normal);
  const bool closed = (flags & 1) != 0, periodic = (flags & 2) != 0, rational = (flags & 4) != 0;
  if (!control.isEmpty()) {
    // Weights are kept only for a rational spline with exactly one per control point: four control
    // points with three weights give a non-rational spline.
    if (!rational || weights.size() != control.size()) weights.clear();
    spline->setNurbsData(static_cast<int>(degree), rational && !weights.isEmpty(), closed, periodic,
                         control, knots, weights);
  }
  if (!fit.isEmpty()) {
    // Fit data is set after the NURBS data, and closure is set again after it.
    spline->setFitData(fit, static_cast<int>(degree), fitTolerance, startTangent, endTangent);
    spline->setClosed(closed);
  }
  // A record with neither control nor fit points is rejected, and the spline built above is
  // dropped.
  if (control.isEmpty() && fit.isEmpty()) return OdDbEntityPtr();
  return asEntity(spline);
}

template <class FourCorner>
OdDbEntityPtr readFourCorner(const Record& record, bool ocs) {
  PointSlots points;
  NormalSlot normal;
  double thickness = 0.0;
  long long invisibleEdges = 0;
  forEachOwnGroup(record, [&](const Group& group) {
    if (points.take(group) || normal.take(group)) return;
    if (group.code == 39) thickness = group.real;
    if (group.code == 70) invisibleEdges = group.integer;
  });
  // A triangle gives three corners; the fourth repeats the third.
  OdGePoint3d corners[4] = {points[0], points[1], points[2], points.seen[3] ? points[3] : points[2]};
  auto entity = FourCorner::createObject();
  if constexpr (std::is_same<FourCorner, OdDbFace>::value) {
    for (int i = 0; i < 4; ++i) {
      entity->setVertexAt(i, corners[i]);
      // Bit i of group 70 hides edge i: 70 = 5 hides edges 0 and 2.
      if (invisibleEdges & (1 << i)) entity->makeEdgeInvisibleAt(i);
    }
    (void)ocs;
    (void)thickness;
  } else {
    // Only when ocs is set are the corners converted through the normal.
    for (int i = 0; i < 4; ++i) entity->setPointAt(i, ocs ? ocsToWorld(corners[i], normal.normal) : corners[i]);
    entity->setNormal(normal.normal);
    entity->setThickness(thickness);
  }
  return asEntity(entity);
}

// ---------------------------------------------------------------- text

struct TextGroups {
  PointSlots points;
  NormalSlot normal;
  std::string_view text, style, tag, prompt;
  double height = 0.0, widthFactor = 1.0, rotation = 0.0, oblique = 0.0, thickness = 0.0;
  long long horizontal = 0, vertical = 0, generation = 0, flags = 0, fieldLength = 0;
};

// TEXT, ATTRIB and ATTDEF. Attributes keep their vertical alignment in 74 and their field length
// in 73; an embedded multi-line part (after group 101) is not read.
TextGroups readTextGroups(const Record& record, bool attribute) {
  TextGroups text;
  bool embedded = false;
  forEachOwnGroup(record, [&](const Group& group) {
    // Once group 101 appears, every later group is passed over.
    if (embedded) return;
    if (group.code == 101) {
      embedded = true;
      return;
    }
    if (text.points.take(group) || text.normal.take(group)) return;
    switch (group.code) {
      case 1: text.text = group.text; break;
      case 2: text.tag = group.text; break;
      case 3: text.prompt = group.text; break;
      case 7: text.style = group.text; break;
      case 39: text.thickness = group.real; break;
      case 40: text.height = group.real; break;
      case 41: text.widthFactor = group.real; break;
      case 50: text.rotation = group.real * kDegree; break;
      case 51: text.oblique = group.real * kDegree; break;
      case 70: text.flags = group.integer; break;
      case 71: text.generation = group.integer; break;
      case 72: text.horizontal = group.integer; break;
      // In ATTRIB and ATTDEF, 73 = 8 is a field length and 74 the vertical mode; in TEXT, 73 is
      // the vertical mode and 74 is not read.
      case 73:
        if (attribute) text.fieldLength = group.integer;
        else text.vertical = group.integer;
        break;
      case 74: if (attribute) text.vertical = group.integer; break;
      default: break;
    }
  });
  return text;
}

void applyText(const TextGroups& groups, ReadContext& context, OdDbText& text) {
  const OdGeVector3d& normal = groups.normal.normal;
  text.setNormal(normal);
  // Both points are in object coordinates and are converted by the record's normal.
  text.setPosition(ocsToWorld(groups.points[0], normal));
  // Without a second point the alignment point is the first one (left-aligned writers omit it).
  text.setAlignmentPoint(ocsToWorld(groups.points.seen[1] ? groups.points[1] : groups.points[0], normal));
  text.setHeight(groups.height);
  // A zero or negative width factor becomes 1.
  text.setWidthFactor(groups.widthFactor > 0.0 ? groups.widthFactor : 1.0);
  text.setRotation(groups.rotation);
  text.setOblique(groups.oblique);
  text.setThickness(groups.thickness);
  // Codes out of range fall back to 0: horizontal 7 or vertical -1 both become 0.
  long long horizontal = groups.horizontal >= 0 && groups.horizontal <= 5 ? groups.horizontal : 0;
  long long vertical = groups.vertical >= 0 && groups.vertical <= 3 ? groups.vertical : 0;
  text.setHorizontalMode(static_cast<OdDb::TextHorzMode>(horizontal));
  text.setVerticalMode(static_cast<OdDb::TextVertMode>(vertical));
  // Group 71 bit 2 mirrors in X and bit 4 in Y, as the code reads them.
  text.mirrorInX((groups.generation & 2) != 0);
  text.mirrorInY((groups.generation & 4) != 0);
  // The text is copied to a string only when it holds a caret, since decodeCaretControls works in
  // place.
  if (groups.text.find('^') == std::string_view::npos) {
    text.setTextString(context.decode(groups.text));
  } else {
    std::string value(groups.text);
    decodeCaretControls(value);
    text.setTextString(context.decode(value));
  }
  // Group 7 is resolved by the context after the other properties.
  text.setTextStyle(context.textStyleId(groups.style));
}

OdDbEntityPtr readText(const Record& record, ReadContext& context) {
  auto text = OdDbText::createObject();
  applyText(readTextGroups(record, false), context, *text);
  return asEntity(text);
}

OdDbEntityPtr readAttributeDefinition(const Record& record, ReadContext& context) {
  TextGroups groups = readTextGroups(record, true);
  auto definition = OdDbAttributeDefinition::createObject();
  applyText(groups, context, *definition);
  definition->setTag(context.decode(groups.tag));
  definition->setPrompt(context.decode(groups.prompt));
  definition->setFieldLength(static_cast<int>(groups.fieldLength));
  // Flag bits 1, 2, 4 and 8 of group 70 set invisible, constant, verifiable and preset.
  definition->setInvisible(groups.flags & 1);
  definition->setConstant(groups.flags & 2);
  definition->setVerifiable(groups.flags & 4);
  definition->setPreset(groups.flags & 8);
  return asEntity(definition);
}

OdDbEntityPtr readMText(const Record& record, ReadContext& context) {
  PointSlots points;
  NormalSlot normal;
  std::string contents;  // chunks 3 then the last part 1, as bytes of the file
  std::string_view style;
  double height = 0.0, width = 0.0, rotation = 0.0, spacing = 1.0, actualWidth = 0.0, actualHeight = 0.0;
  bool hasRotation = false;
  long long attachment = 1, flow = 1, spacingStyle = 1;
  bool embedded = false;
  forEachOwnGroup(record, [&](const Group& group) {
    // The 101 test comes before the point groups, so nothing after it, points included, is read.
    if (embedded || group.code == 101) {
      embedded = true;
      return;
    }
    if (points.take(group) || normal.take(group)) return;
    switch (group.code) {
      case 1:
      // Groups 1 and 3 are appended in the order the record holds them, as raw file bytes, and
      // decoded only once at the end.
      case 3: contents.append(group.text.data(), group.text.size()); break;
      case 7: style = group.text; break;
      case 40: height = group.real; break;
      case 41: width = group.real; break;
      case 42: actualWidth = group.real; break;
      case 43: actualHeight = group.real; break;
      case 44: spacing = group.real; break;
      // Degrees, as CAD programs write and read it (some references say radians).
      case 50: rotation = group.real * kDegree; hasRotation = true; break;
      case 71: attachment = group.integer; break;
      case 72: flow = group.integer; break;
      case 73: spacingStyle = group.integer; break;
      default: break;
    }
  });
  auto mtext = OdDbMText::createObject();
  mtext->setLocation(points[0]);
  mtext->setNormal(normal.normal);
  // A direction from 11/21/31 wins; the rotation of group 50 is used only when no direction came.
  if (points.seen[1]) {
    mtext->setDirection(OdGeVector3d(points[1].x, points[1].y, points[1].z));
  } else if (hasRotation) {
    mtext->setRotation(rotation);
  }
  mtext->setTextHeight(height);
  mtext->setWidth(width);
  mtext->setActualSize(actualWidth, actualHeight);
  // A spacing factor of 0 or below keeps the object's default.
  if (spacing > 0.0) mtext->setLineSpacingFactor(spacing);
  // An attachment outside 1..9 becomes 1, and a flow direction outside 1..5 becomes 1.
  mtext->setAttachment(static_cast<OdDbMText::AttachmentPoint>(attachment >= 1 && attachment <= 9 ? attachment : 1));
  mtext->setFlowDirection(static_cast<OdDbMText::FlowDirection>(flow >= 1 && flow <= 5 ? flow : 1));
  // Only 2 means exactly; every other value gives at least.
  mtext->setLineSpacingStyle(spacingStyle == 2 ? OdDbMText::kExactly : OdDbMText::kAtLeast);
  // Caret controls are decoded over the joined bytes before the character set is applied.
  decodeCaretControls(contents);
  mtext->setContents(context.decode(contents));
  mtext->setTextStyle(context.textStyleId(style));
  return asEntity(mtext);
}

// ---------------------------------------------------------------- references and dimensions

OdDbEntityPtr readInsert(const Record& record, ReadContext& context, EntityPlacement& placement) {
  PointSlots points;
  NormalSlot normal;
  std::string_view name;
  double sx = 1.0, sy = 1.0, sz = 1.0, rotation = 0.0, columnSpacing = 0.0, rowSpacing = 0.0;
  long long columns = 1, rows = 1;
  forEachOwnGroup(record, [&](const Group& group) {
    if (points.take(group) || normal.take(group)) return;
    switch (group.code) {
      case 2: name = group.text; break;
      case 41: sx = group.real; break;
      case 42: sy = group.real; break;
      case 43: sz = group.real; break;
      case 44: columnSpacing = group.real; break;
      case 45: rowSpacing = group.real; break;
      case 50: rotation = group.real * kDegree; break;
      // 66 = 1 tells the appender that ATTRIB records follow this reference.
      case 66: placement.followedBySequence = group.integer == 1; break;
      case 70: columns = group.integer; break;
      case 71: rows = group.integer; break;
      default: break;
    }
  });
  // A reference without a block name is rejected.
  if (name.empty()) return OdDbEntityPtr();
  OdDbBlockReferencePtr reference;
  // A multiple insert is built only when a count exceeds 1 and both lie in 1..32767: 70 = 3 with
  // 71 = 0 gives a plain reference.
  if ((columns > 1 || rows > 1) && columns >= 1 && rows >= 1 && columns <= 32767 && rows <= 32767) {
    auto array = OdDbMInsertBlock::createObject();
    array->setColumns(static_cast<OdUInt16>(columns));
    array->setRows(static_cast<OdUInt16>(rows));
    array->setColumnSpacing(columnSpacing);
    array->setRowSpacing(rowSpacing);
    reference = OdDbBlockReferencePtr(static_cast<const OdDbBlockReference*>(array.get()));
  } else {
    reference = OdDbBlockReference::createObject();
  }
  // The block record is looked up by name; the appender later links the reference to it for the
  // nesting check.
  reference->setBlockTableRecord(context.blockRecordId(name));
  reference->setNormal(normal.normal);
  // The insertion point is in object coordinates and is converted by the normal.
  reference->setPosition(ocsToWorld(points[0], normal.normal));
  reference->setScaleFactors(OdGeScale3d(sx, sy, sz));
  reference->setRotation(rotation);
  return asEntity(reference);
}

OdDbEntityPtr readDimension(const Record& record, ReadContext& context) {
  PointSlots points;
  NormalSlot normal;
  std::string_view block, text;
  double measurement = 0.0;
  long long kind = 0;
  forEachOwnGroup(record, [&](const Group& group) {
    if (points.take(group) || normal.take(group)) return;
    switch (group.code) {
      case 1: text = group.text; break;
      case 2: block = group.text; break;
      case 42: measurement = group.real; break;
      case 70: kind = group.integer; break;
      default: break;
    }
  });
  OdDbDimensionPtr dimension;
  // Only the record name picks the class; any other dimension record name, DIMENSION included,
  // gives the generic dimension.
  if (record.name == "ARC_DIMENSION") dimension = OdDbArcDimension::createObject();
  else if (record.name == "LARGE_RADIAL_DIMENSION") dimension = OdDbRadialDimensionLarge::createObject();
  else dimension = OdDbDimension::createObject();
  // Without group 2 no block is set, so the appender records no link for this dimension.
  if (!block.empty()) dimension->setDimBlockId(context.blockRecordId(block));
  dimension->setNormal(normal.normal);
  // The text position comes from 11/21/31 in object coordinates.
  dimension->setTextPosition(ocsToWorld(points[1], normal.normal));
  dimension->setDimensionText(context.decode(text));
  dimension->setMeasurement(measurement);
  // Only the low four bits choose the kind: 70 = 33 gives 1, while 7 through 15 fall back to 0.
  long long low = kind & 0x0F;
  dimension->setKind(static_cast<OdDbDimension::Kind>(low <= 6 ? low : 0));
  return asEntity(dimension);
}

// ---------------------------------------------------------------- polylines

OdDbEntityPtr readLightweightPolyline(const Record& record) {
  struct Vertex {
    // A width of -1 marks a vertex without group 40 or 41 and is passed on as is.
    double x = 0.0, y = 0.0, bulge = 0.0, startWidth = -1.0, endWidth = -1.0;
  };
  NormalSlot normal;
  double elevation = 0.0, thickness = 0.0, constantWidth = 0.0;
  long long flags = 0;
  std::vector<Vertex> vertices;  // as many as the record holds, never the file's own count
  forEachOwnGroup(record, [&](const Group& group) {
    if (normal.take(group)) return;
    // Each 10 starts a vertex; a 20, 40, 41 or 42 before the first 10 is dropped.
    if (group.code == 10) {
      vertices.emplace_back();
      vertices.back().x = group.real;
      return;
    }
    Vertex* last = vertices.empty() ? nullptr : &vertices.back();
    switch (group.code) {
      case 20: if (last) last->y = group.real; break;
      case 40: if (last) last->startWidth = group.real; break;
      case 41: if (last) last->endWidth = group.real; break;
      case 42: if (last) last->bulge = group.real; break;
      case 38: elevation = group.real; break;
      case 39: thickness = group.real; break;
      case 43: constantWidth = group.real; break;
      case 70: flags = group.integer; break;
      default: break;
    }
  });
  auto polyline = OdDbPolyline::createObject();
  // Group 43 is applied only when non-zero and before the vertices are added.
  if (constantWidth != 0.0) polyline->setConstantWidth(constantWidth);
  polyline->reserveVertices(static_cast<unsigned>(vertices.size()));
  for (const Vertex& vertex : vertices) {
    polyline->addVertexAt(polyline->numVerts(), OdGePoint2d(vertex.x, vertex.y), vertex.bulge,
                          vertex.startWidth, vertex.endWidth);
  }
  // Flag 1 closes the polyline and flag 128 turns on linetype generation.
  polyline->setClosed((flags & 1) != 0);
  polyline->setPlinegen((flags & 128) != 0);
  polyline->setElevation(elevation);
  polyline->setThickness(thickness);
  polyline->setNormal(normal.normal);
  return asEntity(polyline);
}

// Heavy polyline head: 2D, 3D, polyface mesh or polygon mesh.
OdDbEntityPtr readHeavyPolyline(const Record& record, EntityPlacement& placement) {
  PointSlots points;
  NormalSlot normal;
  long long flags = 0, smooth = 0, meshRows = 0, meshColumns = 0;
  double startWidth = 0.0, endWidth = 0.0, thickness = 0.0;
  forEachOwnGroup(record, [&](const Group& group) {
    if (points.take(group) || normal.take(group)) return;
    switch (group.code) {
      case 39: thickness = group.real; break;
      case 40: startWidth = group.real; break;
      case 41: endWidth = group.real; break;
      case 70: flags = group.integer; break;
      case 71: meshRows = group.integer; break;
      case 72: meshColumns = group.integer; break;
      case 75: smooth = group.integer; break;
      default: break;
    }
  });
  // Vertices follow whatever 66 says (some writers omit it).
  placement.followedBySequence = true;
  // Flag 64 is tested first, so a head with 64 and 16 becomes a polyface mesh; a 3D polyline needs
  // flag 8 without either.
  if (flags & 64) return asEntity(OdDbPolyFaceMesh::createObject());
  if (flags & 16) {
    auto mesh = OdDbPolygonMesh::createObject();
    // Sizes outside 0..32767 leave the mesh size unset rather than truncated.
    const bool sane = meshRows >= 0 && meshRows <= 32767 && meshColumns >= 0 && meshColumns <= 32767;
    if (sane) mesh->setSize(static_cast<OdInt16>(meshRows), static_cast<OdInt16>(meshColumns));
    // Flag 1 closes the mesh in one direction and flag 32 in the other.
    mesh->setClosed((flags & 1) != 0, (flags & 32) != 0);
    return asEntity(mesh);
  }
  if (flags & 8) {
    auto polyline = OdDb3dPolyline::createObject();
    polyline->setClosed((flags & 1) != 0);
    // Smooth type 5 gives a quadratic spline; any other value gives a cubic one.
    if (flags & 4) polyline->setPolyType(smooth == 5 ? OdDb::k3dQuadSplinePoly : OdDb::k3dCubicSplinePoly);
    return asEntity(polyline);
  }
  auto polyline = OdDb2dPolyline::createObject();
  polyline->setClosed((flags & 1) != 0);
  polyline->setLinetypeGeneration((flags & 128) != 0);
  polyline->setNormal(normal.normal);
  // A 2D polyline's elevation is the z of its point group 10/20/30.
  polyline->setElevation(points[0].z);
  polyline->setThickness(thickness);
  polyline->setDefaultStartWidth(startWidth);
  polyline->setDefaultEndWidth(endWidth);
  if (flags & 2) polyline->setPolyType(OdDb::k2dFitCurvePoly);
  // Tested after flag 2, so a head with both flags gets a spline type.
  if (flags & 4) polyline->setPolyType(smooth == 5 ? OdDb::k2dQuadSplinePoly : OdDb::k2dCubicSplinePoly);
  return asEntity(polyline);
}

// ---------------------------------------------------------------- viewports

// R12 keeps the model view of a viewport in extended data ("ACAD" / "MVIEW").
void readR12ViewportData(const Record& record, OdDbViewport& viewport) {
  bool inAcad = false;
  int realIndex = 0, pointIndex = 0;
  OdGePoint3d target;
  OdGeVector3d direction = OdGeVector3d::kZAxis;
  for (const Group& group : record.groups) {
    // Each 1001 group switches application; only groups after an ACAD name, and before the next
    // name, are read.
    if (group.code == 1001) {
      inAcad = group.text == "ACAD";
      continue;
    }
    if (!inAcad || !group.valid) continue;
    switch (group.code) {
      // The first 1010/1020/1030 point is the target and the next is the direction; the index
      // moves on each 1030.
      case 1010: (pointIndex == 0 ? target.x : direction.x) = group.real; break;
      case 1020: (pointIndex == 0 ? target.y : direction.y) = group.real; break;
      case 1030: (pointIndex == 0 ? target.z : direction.z) = group.real; ++pointIndex; break;
      case 1040:
        // The reals come in order: twist in degrees, view height, view centre x, view centre y,
        // lens length.
        switch (realIndex++) {
          case 0: viewport.setTwistAngle(group.real * kDegree); break;
          case 1: viewport.setViewHeight(group.real); break;
          case 2: viewport.setViewCenter(OdGePoint2d(group.real, viewport.viewCenter().y)); break;
          case 3: viewport.setViewCenter(OdGePoint2d(viewport.viewCenter().x, group.real)); break;
          case 4: viewport.setLensLength(group.real); break;
          default: break;
        }
        break;
      default: break;
    }
    // The scan stops once two points and five reals are read.
    if (pointIndex >= 2 && realIndex >= 5) break;
  }
  viewport.setViewTarget(target);
  viewport.setViewDirection(direction);
}

OdDbEntityPtr readViewport(const Record& record, ReadContext& context) {
  PointSlots points;
  double width = 0.0, height = 0.0, viewHeight = 0.0, twist = 0.0, lens = 50.0, front = 0.0, back = 0.0;
  long long status = 1, number = 0, flags = 0;
  bool hasModelView = false, hasFlags = false;
  OdDbObjectIdArray frozen;
  std::string_view clipEntity;
  forEachOwnGroup(record, [&](const Group& group) {
    if (points.take(group)) {
      // A group 12 or 16 point, or a 45, marks a record carrying its own model view; without any
      // of them the R12 extended data is read instead.
      if (group.code == 16 || group.code == 12) hasModelView = true;
      return;
    }
    switch (group.code) {
      case 40: width = group.real; break;
      case 41: height = group.real; break;
      case 42: lens = group.real; break;
      case 43: front = group.real; break;
      case 44: back = group.real; break;
      case 45: viewHeight = group.real; hasModelView = true; break;
      case 51: twist = group.real * kDegree; break;
      case 68: status = group.integer; break;
      case 69: number = group.integer; break;
      case 90: flags = group.integer; hasFlags = true; break;
      case 340: clipEntity = group.text; break;  // an entity, maybe one further on
      case 341: {
        // The frozen layer is resolved now; a handle not yet known gives the null id and is left
        // out.
        OdDbObjectId layer = context.idOfHandle(group.text);
        if (!layer.isNull()) frozen.append(layer);
        break;
      }
      default: break;
    }
  });
  auto viewport = OdDbViewport::createObject();
  viewport->setCenterPoint(points[0]);
  viewport->setWidth(width);
  viewport->setHeight(height);
  viewport->setNumber(static_cast<int>(number));
  if (hasModelView) {
    viewport->setViewCenter(OdGePoint2d(points[2].x, points[2].y));
    viewport->setViewHeight(viewHeight);
    OdGeVector3d direction(points[6].x, points[6].y, points[6].z);
    // A zero direction is replaced by +Z.
    viewport->setViewDirection(direction.length() > 0.0 ? direction : OdGeVector3d::kZAxis);
    viewport->setViewTarget(points[7]);
    viewport->setTwistAngle(twist);
    viewport->setLensLength(lens);
  } else {
    readR12ViewportData(record, *viewport);
  }
  // Flag bits 1, 2, 4, 0x4000 and 0x10000 of group 90 set perspective, front clip, back clip, lock
  // and non-rectangular clipping.
  viewport->setPerspective((flags & 1) != 0);
  viewport->setFrontClip((flags & 2) != 0, front);
  viewport->setBackClip((flags & 4) != 0, back);
  viewport->setLocked((flags & 0x4000) != 0);
  viewport->setNonRectClipOn((flags & 0x10000) != 0);
  // The viewport's own "off" flag decides; status 0 (off) only where the file has no flags (R12):
  // writers put 0 there for the viewports of every layout but the current one.
  const bool off = hasFlags ? (flags & 0x20000) != 0 : status == 0;
  if (off) viewport->setOff();
  else viewport->setOn();
  if (!frozen.isEmpty()) viewport->freezeLayersInViewport(frozen);
  OdDbEntityPtr entity = asEntity(viewport);
  std::uint64_t clipHandle = 0;
  // The clip entity is kept by handle for resolution later, since it may come further on; a handle
  // of 0 or one that does not parse is dropped.
  if (parseHandle(clipEntity, clipHandle) && clipHandle != 0) {
    context.viewportClipLinks().push_back(ReadContext::ViewportClipLink{entity, clipHandle});
  }
  return entity;
}

// ---------------------------------------------------------------- unknown types

// The proxy graphics: the 310 chunks right after a graphics size (92, or 160 for large ones; a
// 92 of another meaning has no chunks after it). A chunk that does not decode drops the graphics:
// a part of them would misdraw.
OdBinaryData readProxyGraphics(const Record& record, const ReadContext& context) {
  OdBinaryData graphics;
  bool inGraphics = false;
  bool done = false;
  forEachOwnGroup(record, [&](const Group& group) {
    if (done) return;
    // Trace: 92, 310, 310, 94 keeps two chunks and stops at 94; 92 then 90 clears inGraphics at
    // the 90, and no chunk is taken.
    if (inGraphics && group.code == 310) {
      if (!appendBinaryChunk(group.text, context.isBinaryFile(), graphics)) {
        // A chunk that fails drops all graphics gathered so far and ends the scan.
        graphics.clear();
        done = true;
      }
      return;
    }
    // Once chunks are gathered, the first other group ends the scan, so a later 92 cannot start a
    // second run.
    if (!graphics.isEmpty()) {
      done = true;
      return;
    }
    inGraphics = group.code == 92 || group.code == 160;
  });
  return graphics;
}

OdDbEntityPtr readProxy(const Record& record, ReadContext& context) {
  auto proxy = OdDbProxyEntity::createObject();
  // The record's own name is kept on the proxy.
  proxy->setOriginalDxfName(context.decode(record.name));
  proxy->setGraphicsData(readProxyGraphics(record, context));
  OdGePoint3d point;
  bool open = false;
  forEachOwnGroup(record, [&](const Group& group) {
    switch (group.code) {
      // Each 10 starts a point, stored when the next 10 arrives or at the end: 10, 20, 10 keeps
      // two points, the second with y of 0.
      case 10:
        if (open) proxy->addKeptPoint(point);
        point = OdGePoint3d(group.real, 0.0, 0.0);
        open = true;
        break;
      case 20: point.y = group.real; break;
      case 30: point.z = group.real; break;
      default: break;
    }
  });
  if (open) proxy->addKeptPoint(point);
  return asEntity(proxy);
}

OdDbEntityPtr orProxy(OdDbEntityPtr entity, const Record& record, ReadContext& context) {
  return entity.isNull() ? readProxy(record, context) : entity;
}

OdDbEntityPtr buildEntity(const Record& record, ReadContext& context, EntityPlacement& placement) {
  // A record marked as a proxy skips the type readers entirely.
  if (record.keepAsProxy) return readProxy(record, context);
  const std::string_view type = record.name;
  if (type == "LINE") return readLine(record);
  if (type == "LWPOLYLINE") return readLightweightPolyline(record);
  if (type == "TEXT") return readText(record, context);
  if (type == "INSERT") return readInsert(record, context, placement);
  if (type == "CIRCLE") return readCircleOrArc(record, false);
  if (type == "ARC") return readCircleOrArc(record, true);
  if (type == "MTEXT") return readMText(record, context);
  if (type == "POLYLINE") return readHeavyPolyline(record, placement);
  if (type == "POINT") return readPoint(record);
  if (type == "ELLIPSE") return readEllipse(record);
  if (type == "SPLINE") return readSpline(record);
  if (type == "SOLID") return readFourCorner<OdDbSolid>(record, true);
  if (type == "TRACE") return readFourCorner<OdDbTrace>(record, true);
  if (type == "3DFACE") return readFourCorner<OdDbFace>(record, false);
  if (type == "HATCH") return readHatch(record, context);
  if (type == "DIMENSION" || type == "ARC_DIMENSION" || type == "LARGE_RADIAL_DIMENSION") {
    return readDimension(record, context);
  }
  if (type == "LEADER") return readLeader(record, context);
  if (type == "MESH") return readSubDMesh(record);
  if (type == "MLINE") return readMline(record, context);
  if (type == "RAY" || type == "XLINE") return readConstructionLine(record, type == "RAY");
  // A table or multileader without the data it is drawn from is still kept, as a proxy, for its
  // extents.
  if (type == "MULTILEADER" || type == "MLEADER") return orProxy(readMultiLeader(record, context), record, context);
  if (type == "ACAD_TABLE") return orProxy(readTable(record, context), record, context);
  if (type == "VIEWPORT") return readViewport(record, context);
  if (type == "ATTDEF") return readAttributeDefinition(record, context);
  // Any other name is kept as a proxy rather than skipped.
  return readProxy(record, context);
}

}  // namespace

EntityOutcome readEntity(const Record& record, ReadContext& context, OdDbEntityPtr& entity,
                         EntityPlacement& placement) {
  // Both outputs are reset first, so a caller sees a null entity and a default placement on every
  // outcome but kRead.
  entity = nullptr;
  placement = EntityPlacement();
  // These three belong to sequences the appender assembles itself.
  if (record.name == "SEQEND" || record.name == "VERTEX" || record.name == "ATTRIB") {
    return EntityOutcome::kIgnored;
  }
  if (!record.complete || hasInvalidOwnGroup(record)) return EntityOutcome::kSkipped;
  entity = buildEntity(record, context, placement);
  if (entity.isNull()) return EntityOutcome::kSkipped;
  // Common groups are applied after the type reader, so they fill placement alongside what the
  // reader set there, such as followedBySequence.
  readCommon(record, context, *entity, placement);
  readKeptExtendedData(record, context, *entity);
  return EntityOutcome::kRead;
}

bool addPolylineVertex(OdDbEntity* polyline, const Record& vertex, ReadContext& context) {
  (void)context;
  // A false result makes the appender refuse the whole polyline.
  if (!vertex.complete || hasInvalidOwnGroup(vertex)) return false;
  PointSlots points;
  OdDb2dVertexData data;
  long long flags = 0, faceIndexes[4] = {0, 0, 0, 0};
  bool hasStartWidth = false, hasEndWidth = false;
  forEachOwnGroup(vertex, [&](const Group& group) {
    if (points.take(group)) return;
    switch (group.code) {
      case 40: data.startWidth = group.real; hasStartWidth = true; break;
      case 41: data.endWidth = group.real; hasEndWidth = true; break;
      case 42: data.bulge = group.real; break;
      case 70: flags = group.integer; break;
      case 71: case 72: case 73: case 74:
        // A face index outside the 16-bit range becomes 0.
        faceIndexes[group.code - 71] = group.integer >= -32768 && group.integer <= 32767 ? group.integer : 0;
        break;
      default: break;
    }
  });
  data.position = points[0];
  const OdRxClass* kind = polyline->isA();
  if (kind == OdDb2dPolyline::desc()) {
    auto* flat = static_cast<OdDb2dPolyline*>(polyline);
    // A vertex with flag 16 is accepted but not added, so the polyline is not refused over it.
    if (flags & 16) return true;  // the control frame of a spline-fit polyline is not drawn
    // A vertex without its own widths takes the head's defaults from groups 40 and 41.
    if (!hasStartWidth) data.startWidth = flat->defaultStartWidth();
    if (!hasEndWidth) data.endWidth = flat->defaultEndWidth();
    flat->appendVertex(data);
    return true;
  }
  if (kind == OdDb3dPolyline::desc()) {
    if (flags & 16) return true;
    static_cast<OdDb3dPolyline*>(polyline)->appendVertex(points[0]);
    return true;
  }
  if (kind == OdDbPolyFaceMesh::desc()) {
    auto* mesh = static_cast<OdDbPolyFaceMesh*>(polyline);
    // Face records (flag 128 without 64) carry vertex indexes, not points.
    if ((flags & 128) && !(flags & 64)) {
      OdDbPolyFaceMesh::Face face;
      for (int i = 0; i < 4; ++i) face.indexes[i] = static_cast<OdInt32>(faceIndexes[i]);
      mesh->appendFace(face);
    } else {
      mesh->appendVertex(points[0]);
    }
    return true;
  }
  if (kind == OdDbPolygonMesh::desc()) {
    static_cast<OdDbPolygonMesh*>(polyline)->appendVertex(points[0]);
    return true;
  }
  // A held entity of any other class refuses the vertex.
  return false;
}

OdDbEntityPtr readAttribute(const Record& record, ReadContext& context) {
  // A null result makes the appender count the attribute as skipped.
  if (!record.complete || hasInvalidOwnGroup(record)) return OdDbEntityPtr();
  TextGroups groups = readTextGroups(record, true);
  auto attribute = OdDbAttribute::createObject();
  applyText(groups, context, *attribute);
  attribute->setTag(context.decode(groups.tag));
  attribute->setFieldLength(static_cast<int>(groups.fieldLength));
  attribute->setInvisible(groups.flags & 1);
  attribute->setConstant(groups.flags & 2);
  attribute->setVerifiable(groups.flags & 4);
  attribute->setPreset(groups.flags & 8);
  // The attribute's own placement is discarded; it goes with the reference it follows.
  EntityPlacement ignored;
  readCommon(record, context, *attribute, ignored);
  return asEntity(attribute);
}

}  // namespace dxf

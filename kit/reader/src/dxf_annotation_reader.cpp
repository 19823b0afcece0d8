/*
 * Turns DXF LEADER and ACAD_TABLE records into database entities. readLeader collects the record's
 * own groups, starts from the named dimension style, and applies the overrides in the record's
 * ACAD DSTYLE extended data before setting the arrow size and arrow block. readTable makes a
 * reference to the table's anonymous block, placed and turned by its points and normal.
 */
#include "dxf_annotation_reader.h"

#include <string_view>
#include <vector>

#include "db_leader.h"
#include "db_table.h"
#include "dxf_entity_groups.h"
#include "dxf_read_context.h"
#include "dxf_tokenizer.h"

namespace dxf {
namespace {

// Dimension variables a leader's extended data overrides ("ACAD" / "DSTYLE" { code value ... }).
void applyStyleOverrides(const Record& record, ReadContext::DimensionStyle& style) {
  // Works as a state machine: 1001 selects the application, 1000 "DSTYLE" opens the override list,
  // then each 1070 variable code is paired with the value group that follows it.
  bool inAcad = false, inStyle = false;
  long long variable = -1;
  for (const Group& group : record.groups) {
    if (group.code == 1001) {
      inAcad = group.text == "ACAD";
      inStyle = false;
      continue;
    }
    if (!inAcad || !group.valid) continue;
    if (group.code == 1000) {
      inStyle = group.text == "DSTYLE";
      continue;
    }
    if (!inStyle) continue;
    // Example: 1070 41 then 1040 0.18 sets arrowSize to 0.18.
    if (group.code == 1070 && variable < 0) {
      variable = group.integer;
      continue;
    }
    if (variable == 41 && group.code == 1040) style.arrowSize = group.real;
    if (variable == 40 && group.code == 1040) style.scale = group.real;
    // A handle override clears the arrow name, so the handle decides the arrow block.
    if (variable == 341 && group.code == 1005) {
      style.leaderArrowName.clear();
      parseHandle(group.text, style.leaderArrowHandle);
    }
    // Any group after a code ends the pair, so pairs for other variables are consumed without
    // effect.
    variable = -1;
  }
}

}  // namespace

OdDbEntityPtr readLeader(const Record& record, ReadContext& context) {
  NormalSlot normal;
  std::string_view styleName;
  long long arrow = 1, path = 0;
  std::vector<OdGePoint3d> vertices;
  forEachOwnGroup(record, [&](const Group& group) {
    if (normal.take(group)) return;
    switch (group.code) {
      case 3: styleName = group.text; break;
      case 71: arrow = group.integer; break;
      case 72: path = group.integer; break;
      case 10: vertices.emplace_back(group.real, 0.0, 0.0); break;
      // Y and Z fill the last vertex begun by a 10; a 20 or 30 before any 10 is dropped.
      case 20: if (!vertices.empty()) vertices.back().y = group.real; break;
      case 30: if (!vertices.empty()) vertices.back().z = group.real; break;
      default: break;
    }
  });
  ReadContext::DimensionStyle style = context.dimensionStyle(styleName);
  applyStyleOverrides(record, style);
  auto leader = OdDbLeader::createObject();
  for (const OdGePoint3d& vertex : vertices) leader->appendVertex(vertex);
  leader->setNormal(normal.normal);
  if (arrow == 0) leader->disableArrowHead();
  if (path == 1) leader->setSplined();
  // DIMSCALE 0 leaves sizes as they are.
  const double scale = style.scale > 0.0 ? style.scale : 1.0;
  leader->setDimasz(style.arrowSize * scale);
  leader->setDimldrblk(context.leaderArrowBlock(style));
  return asEntity(leader);
}

OdDbEntityPtr readTable(const Record& record, ReadContext& context) {
  PointSlots points;
  NormalSlot normal;
  std::string_view block;
  forEachOwnGroup(record, [&](const Group& group) {
    if (points.take(group) || normal.take(group)) return;
    if (group.code == 2) block = group.text;
  });
  // Without a block name no entity is made.
  if (block.empty()) return OdDbEntityPtr();
  auto table = OdDbTable::createObject();
  table->setBlockTableRecord(context.blockRecordId(block));
  table->setNormal(normal.normal);
  table->setPosition(ocsToWorld(points[0], normal.normal));
  // The horizontal direction (world) turns the table in its plane.
  const OdGePoint3d direction = odDbWcsToOcs(points[1], normal.normal);
  // The rotation is the OCS angle of the direction: (0, 1, 0) under the default normal gives pi/2.
  // A direction that is missing or of zero length leaves the rotation unset.
  if (points.seen[1] && std::hypot(direction.x, direction.y) > 1e-12) {
    table->setRotation(std::atan2(direction.y, direction.x));
  }
  return asEntity(table);
}

}  // namespace dxf

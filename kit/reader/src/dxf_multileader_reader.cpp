// MULTILEADER records: the entity's own groups, then CONTEXT_DATA{ ... } with the content and,
// nested, LEADER{ ... } sections each holding LEADER_LINE{ ... } sections.
#include <cmath>
#include <string_view>

#include "db_mleader.h"
#include "dxf_annotation_reader.h"
#include "dxf_entity_groups.h"
#include "dxf_read_context.h"

namespace dxf {
namespace {

// A colour stored as one 32-bit value: the method in the high byte (0xC0 ByLayer, 0xC1 ByBlock,
// 0xC2 true colour, 0xC3 index), the colour in the low bytes.
OdCmEntityColor colorFromRaw(long long value) {
  // For example 0xC2FF8000 gives the true colour 255, 128, 0, and 0xC3000007 gives index 7.
  const auto raw = static_cast<std::uint32_t>(value);
  switch (raw >> 24) {
    case 0xC1: return OdCmEntityColor(OdCmEntityColor::kByBlock);
    case 0xC2:
      return OdCmEntityColor(static_cast<OdUInt8>((raw >> 16) & 0xFF), static_cast<OdUInt8>((raw >> 8) & 0xFF),
                             static_cast<OdUInt8>(raw & 0xFF));
    case 0xC3: {
      OdCmEntityColor color;
      color.setColorIndex(static_cast<OdInt16>(raw & 0xFF));
      return color;
    }
    // 0xC0 and any unknown method fall to a default-constructed colour.
    default: return OdCmEntityColor();
  }
}

// Which block of groups is being read; moved only by the brace markers in readGroups.
enum class Section { kEntity, kContext, kLeader, kLine };

struct TextContent {
  bool present = false;
  std::string_view contents, styleHandle;
  PointSlots points;  // 11 normal, 12 location, 13 direction
  double rotation = 0.0, width = 0.0;
  // The colour defaults use the raw ByBlock encoding read by colorFromRaw.
  long long attachment = 1, color = 0xC1000000LL;
};

struct BlockContent {
  bool present = false;
  std::string_view blockHandle;
  PointSlots points;  // 14 normal, 15 position, 16 scale
  double rotation = 0.0;
  long long color = 0xC1000000LL;
};

struct MultiLeaderGroups {
  OdArray<OdDbMLeader::Leader> leaders;
  TextContent text;
  BlockContent block;
  // contextArrowSize stays at -1 unless a 140 appears in the context block, which lets
  // readMultiLeader tell "not given" from zero.
  double contextArrowSize = -1.0, entityArrowSize = 0.18, scale = 1.0, textHeight = 0.0;
  long long leaderType = 1, leaderColor = 0xC1000000LL;
  bool dogleg = true;
  std::string_view arrowHandle;

  void takeContext(const Group& group);
  void takeLeader(const Group& group, OdDbMLeader::Leader& leader);
  void takeEntity(const Group& group);
};

void MultiLeaderGroups::takeContext(const Group& group) {
  // Point groups go to the text only after a 290 has turned the text on; before that, the codes
  // this switch lacks are dropped.
  if (text.present && text.points.take(group)) return;
  // Only codes 14 to 36 are offered to the block's slots, so no other code can land in them.
  if (block.present && group.code >= 14 && group.code <= 36 && block.points.take(group)) return;
  switch (group.code) {
    case 40: scale = group.real; break;
    case 41: textHeight = group.real; break;
    case 140: contextArrowSize = group.real; break;
    // The same code means different things by section: 290 here turns on text, while in a leader
    // it sets hasConnection.
    case 290: text.present = group.integer != 0; break;
    case 296: block.present = group.integer != 0; break;
    case 304: text.contents = group.text; break;
    case 340: text.styleHandle = group.text; break;
    case 42: text.rotation = group.real; break;
    case 43: text.width = group.real; break;
    case 90: text.color = group.integer; break;
    case 171: text.attachment = group.integer; break;
    case 341: block.blockHandle = group.text; break;
    case 46: block.rotation = group.real; break;
    case 93: block.color = group.integer; break;
    default: break;
  }
}

void MultiLeaderGroups::takeLeader(const Group& group, OdDbMLeader::Leader& leader) {
  switch (group.code) {
    case 290: leader.hasConnection = group.integer != 0; break;
    case 291: leader.hasDogleg = group.integer != 0; break;
    case 10: leader.connection.x = group.real; break;
    case 20: leader.connection.y = group.real; break;
    case 30: leader.connection.z = group.real; break;
    case 11: leader.doglegDirection.x = group.real; break;
    case 21: leader.doglegDirection.y = group.real; break;
    case 31: leader.doglegDirection.z = group.real; break;
    case 40: leader.doglegLength = group.real; break;
    default: break;
  }
}

void MultiLeaderGroups::takeEntity(const Group& group) {
  switch (group.code) {
    case 170: leaderType = group.integer; break;
    case 91: leaderColor = group.integer; break;
    case 291: dogleg = group.integer != 0; break;
    case 42: entityArrowSize = group.real; break;
    case 342: arrowHandle = group.text; break;
    default: break;
  }
}

// A 10 starts a new vertex, and any 20 or 30 before the first 10 is dropped.
void takeLineVertex(const Group& group, OdGePoint3dArray& line) {
  if (group.code == 10) line.append(OdGePoint3d(group.real, 0.0, 0.0));
  if (line.isEmpty()) return;
  if (group.code == 20) line.last().y = group.real;
  if (group.code == 30) line.last().z = group.real;
}

MultiLeaderGroups readGroups(const Record& record) {
  MultiLeaderGroups groups;
  Section section = Section::kEntity;
  forEachOwnGroup(record, [&](const Group& group) {
    // A marker is a 300 to 305 group whose text ends in '{' or is exactly "}"; markers change the
    // section and are never passed on as values.
    const bool marker = group.code >= 300 && group.code <= 305 && group.text.size() >= 1 &&
                        (group.text.back() == '{' || group.text == "}");
    if (marker) {
      if (group.text == "CONTEXT_DATA{") section = Section::kContext;
      else if (group.text == "LEADER{") {
        section = Section::kLeader;
        groups.leaders.append(OdDbMLeader::Leader());
      } else if (group.text == "LEADER_LINE{" && section == Section::kLeader) {
        section = Section::kLine;
        groups.leaders.last().lines.append(OdGePoint3dArray());
      } else if (group.text == "}") {
        // A closing brace returns by its code: 305 to the leader, 303 to the context, and any
        // other code, such as 301, to the entity groups.
        section = group.code == 305 ? Section::kLeader : group.code == 303 ? Section::kContext : Section::kEntity;
      }
      return;
    }
    switch (section) {
      case Section::kEntity: groups.takeEntity(group); break;
      case Section::kContext: groups.takeContext(group); break;
      case Section::kLeader: groups.takeLeader(group, groups.leaders.last()); break;
      case Section::kLine: takeLineVertex(group, groups.leaders.last().lines.last()); break;
    }
  });
  return groups;
}

OdDbMTextPtr buildText(const TextContent& text, double height, ReadContext& context) {
  auto mtext = OdDbMText::createObject();
  // A normal of near-zero length, as when 11 is absent, leaves the text's own normal.
  const OdGeVector3d normal(text.points[1].x, text.points[1].y, text.points[1].z);
  if (normal.length() > 1e-12) mtext->setNormal(normal);
  mtext->setLocation(text.points[2]);
  const OdGeVector3d direction(text.points[3].x, text.points[3].y, text.points[3].z);
  // A given direction wins over the rotation; the rotation is used only without one.
  if (direction.length() > 1e-12) mtext->setDirection(direction);
  else mtext->setRotation(text.rotation);
  mtext->setTextHeight(height);
  mtext->setWidth(text.width);
  mtext->setAttachment(static_cast<OdDbMText::AttachmentPoint>(
      text.attachment >= 1 && text.attachment <= 9 ? text.attachment : 1));
  mtext->setContents(context.decode(text.contents));
  OdDbObjectId style = context.idOfHandle(text.styleHandle);
  // An unresolved style handle falls back to textStyleId with an empty name.
  mtext->setTextStyle(style.isNull() ? context.textStyleId(std::string_view()) : style);
  mtext->setColor(colorFromRaw(text.color));
  return mtext;
}

OdDbBlockReferencePtr buildBlock(const BlockContent& block, ReadContext& context) {
  OdDbObjectId record = context.idOfHandle(block.blockHandle);
  // Without a resolvable block record no reference is built, and readMultiLeader passes the empty
  // pointer on.
  if (record.isNull()) return OdDbBlockReferencePtr();
  auto reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(record);
  const OdGeVector3d normal(block.points[4].x, block.points[4].y, block.points[4].z);
  if (normal.length() > 1e-12) reference->setNormal(normal);
  reference->setPosition(block.points[5]);
  const OdGePoint3d& scale = block.points[6];
  // The scale is set only when a 16 was seen, so the reference keeps its own default otherwise.
  if (block.points.seen[6]) reference->setScaleFactors(OdGeScale3d(scale.x, scale.y, scale.z));
  reference->setRotation(block.rotation);
  reference->setColor(colorFromRaw(block.color));
  return reference;
}

}  // namespace

OdDbEntityPtr readMultiLeader(const Record& record, ReadContext& context) {
  const MultiLeaderGroups groups = readGroups(record);
  auto leader = OdDbMLeader::createObject();
  for (const OdDbMLeader::Leader& item : groups.leaders) leader->addLeader(item);
  leader->setLeaderLineType(static_cast<OdDbMLeader::LeaderType>(
      groups.leaderType >= 0 && groups.leaderType <= 2 ? groups.leaderType : 1));
  leader->setLeaderLineColor(colorFromRaw(groups.leaderColor));
  leader->setEnableDogleg(groups.dogleg);
  const double scale = groups.scale > 0.0 ? groups.scale : 1.0;
  // The context's 140 wins; otherwise the entity's 42 is multiplied by the context scale, with a
  // scale of zero or below taken as 1. For example, 42 = 0.18 and 40 = 2.5 give 0.45.
  leader->setArrowSize(groups.contextArrowSize >= 0.0 ? groups.contextArrowSize : groups.entityArrowSize * scale);
  leader->setArrowSymbolId(context.idOfHandle(groups.arrowHandle));
  if (groups.text.present) {
    // The text height comes from the context's 41, not from the text style.
    leader->setMText(buildText(groups.text, groups.textHeight, context));
  }
  if (groups.block.present) leader->setBlockContent(buildBlock(groups.block, context));
  return asEntity(leader);
}

}  // namespace dxf

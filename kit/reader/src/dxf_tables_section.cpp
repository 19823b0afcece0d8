/*
 * Reads the TABLES section into the database. readTablesSection walks records up to ENDSEC and
 * hands each entry to readTableEntry, which picks a reader by record name. Each reader collects
 * the record's own groups, builds a table record, adds it to its table by name and registers the
 * record's handle with the context so later handle references resolve. BLOCK_RECORD entries only
 * map their handle, and DIMSTYLE entries are stored in the context rather than the database.
 */
#include <string_view>

#include "db_block_table.h"
#include "db_layer_table.h"
#include "db_linetype_table.h"
#include "db_text_style_table.h"
#include "db_viewport_table.h"
#include "dxf_sections.h"
#include "dxf_tokenizer.h"

namespace dxf {
namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

// The record's own groups: application groups ({...}) and extended data left out.
template <class Visitor>
void forEachOwnGroup(const Record& record, Visitor&& visit) {
  // appDepth counts open {... groups; a 102 whose text does not start with '{' closes one, and
  // groups read while any is open are skipped.
  int appDepth = 0;
  for (const Group& group : record.groups) {
    // Extended data runs from the first code of 1000 or more to the record's end, so the walk
    // stops there.
    if (group.code >= 1000) return;
    if (group.code == 102) {
      if (!group.text.empty() && group.text.front() == '{') ++appDepth;
      else if (appDepth > 0) --appDepth;
      continue;
    }
    if (appDepth == 0) visit(group);
  }
}

std::uint64_t handleOf(const Record& record) {
  std::uint64_t handle = 0;
  const Group* group = record.find(5);
  // parseHandle leaves handle at 0 when the text is absent, malformed or zero, so 0 is returned
  // then.
  if (!group) group = record.find(105);  // dimension styles
  if (group) parseHandle(group->text, handle);
  return handle;
}

// Adds a named record to a table, or gives the existing record of that name (a file may repeat
// a name; the first one wins). Null id when the record has no usable name.
template <class RecordPtr>
OdDbObjectId addToTable(OdDbObjectId tableId, const RecordPtr& record, const OdString& name) {
  if (name.isEmpty()) return OdDbObjectId();
  OdDbSymbolTablePtr table = tableId.safeOpenObject(OdDb::kForWrite);
  OdDbObjectId existing = table->getAt(name);
  // A repeated name gives the first record's id, so the duplicate's handle is registered to that
  // record and the new object is never added.
  if (!existing.isNull()) return existing;
  if (record->setName(name) != eOk) return OdDbObjectId();
  return table->add(record.get());
}

void readLayer(const Record& record, ReadContext& context) {
  auto layer = OdDbLayerTableRecord::createObject();
  std::string_view name, linetype;
  // Defaults for absent groups: colour 7, no flags, and -1 meaning no true colour.
  long long color = 7, flags = 0, trueColor = -1;
  forEachOwnGroup(record, [&](const Group& group) {
    switch (group.code) {
      case 2: name = group.text; break;
      case 6: linetype = group.text; break;
      case 62: color = group.integer; break;
      case 70: flags = group.integer; break;
      case 420: trueColor = group.integer; break;
      case 290: layer->setIsPlottable(group.integer != 0); break;
      case 370:
        if (group.integer >= -3 && group.integer <= 211) layer->setLineWeight(static_cast<OdDb::LineWeight>(group.integer));
        break;
      default: break;
    }
  });
  // A negative colour number marks a layer that is off.
  layer->setIsOff(color < 0);
  // The sign is the on/off state, the magnitude the colour index: -3 gives an off layer with
  // colour 3, while 0, 256 or -300 fall back to 7.
  long long index = color < 0 ? -color : color;
  layer->setColorIndex(static_cast<OdInt16>(index >= 1 && index <= 255 ? index : 7));
  // Group 420 packs red, green and blue as 0xRRGGBB: 0xFF8000 gives 255, 128, 0, replacing the
  // index colour just set.
  if (trueColor >= 0) {
    auto rgb = static_cast<std::uint32_t>(trueColor);
    layer->setColor(OdCmEntityColor(static_cast<OdUInt8>((rgb >> 16) & 0xFF),
                                    static_cast<OdUInt8>((rgb >> 8) & 0xFF), static_cast<OdUInt8>(rgb & 0xFF)));
  }
  // Flag bits: 1 frozen, 2 the VPDFLT setting, 4 locked.
  layer->setIsFrozen((flags & 1) != 0);
  layer->setVPDFLT((flags & 2) != 0);
  layer->setIsLocked((flags & 4) != 0);
  OdDbObjectId linetypeId = linetype.empty() ? OdDbObjectId() : context.linetypeId(linetype);
  // A layer naming no linetype, or one the context does not know, uses Continuous.
  if (linetypeId.isNull()) linetypeId = context.database()->getLinetypeContinuousId();
  layer->setLinetypeObjectId(linetypeId);
  context.registerHandle(handleOf(record), addToTable(context.database()->getLayerTableId(), layer, context.decode(name)));
}

void readLinetype(const Record& record, ReadContext& context) {
  auto linetype = OdDbLinetypeTableRecord::createObject();
  std::string_view name, description;
  OdArray<double> dashes;
  double length = 0.0;
  forEachOwnGroup(record, [&](const Group& group) {
    switch (group.code) {
      case 2: name = group.text; break;
      case 3: description = group.text; break;
      case 40: length = group.real; break;
      case 49: dashes.append(group.real); break;
      default: break;
    }
  });
  linetype->setComments(context.decode(description));
  // The count is set before the lengths so each index below is in range; dashes keep the order of
  // their 49 groups.
  linetype->setNumDashes(static_cast<int>(dashes.size()));
  for (unsigned i = 0; i < dashes.size(); ++i) linetype->setDashLengthAt(static_cast<int>(i), dashes[i]);
  linetype->setPatternLength(length);
  context.registerHandle(handleOf(record), addToTable(context.database()->getLinetypeTableId(), linetype, context.decode(name)));
}

void readTextStyle(const Record& record, ReadContext& context) {
  auto style = OdDbTextStyleTableRecord::createObject();
  std::string_view name, font, bigFont;
  long long flags = 0, generation = 0;
  forEachOwnGroup(record, [&](const Group& group) {
    switch (group.code) {
      case 2: name = group.text; break;
      case 3: font = group.text; break;
      case 4: bigFont = group.text; break;
      case 40: style->setTextSize(group.real); break;
      case 41: if (group.real > 0.0) style->setXScale(group.real); break;
      case 42: style->setPriorSize(group.real); break;
      // The file gives degrees and the style takes radians: 15 becomes about 0.2618.
      case 50: style->setObliquingAngle(group.real * kDegree); break;
      case 70: flags = group.integer; break;
      case 71: generation = group.integer; break;
      default: break;
    }
  });
  // A style that only loads a shape file has no name; nothing refers to it by name.
  if (name.empty()) return;
  style->setFileName(context.decode(font));
  style->setBigFontFileName(context.decode(bigFont));
  // Flag bit 1 marks a shape file and 4 vertical text; generation bit 2 is backwards and 4 upside
  // down.
  style->setIsShapeFile((flags & 1) != 0);
  style->setIsVertical((flags & 4) != 0);
  style->setIsBackwards((generation & 2) != 0);
  style->setIsUpsideDown((generation & 4) != 0);
  context.registerHandle(handleOf(record), addToTable(context.database()->getTextStyleTableId(), style, context.decode(name)));
}

void readViewportRecord(const Record& record, ReadContext& context) {
  auto view = OdDbViewportTableRecord::createObject();
  std::string_view name;
  // Defaults when groups are absent: the window 0,0 to 1,1, height and aspect ratio 1, and a view
  // along the Z axis.
  OdGePoint2d lowerLeft(0.0, 0.0), upperRight(1.0, 1.0), center;
  OdGeVector3d direction = OdGeVector3d::kZAxis;
  OdGePoint3d target;
  double height = 1.0, aspect = 1.0;
  forEachOwnGroup(record, [&](const Group& group) {
    switch (group.code) {
      case 2: name = group.text; break;
      case 10: lowerLeft.x = group.real; break;
      case 20: lowerLeft.y = group.real; break;
      case 11: upperRight.x = group.real; break;
      case 21: upperRight.y = group.real; break;
      case 12: center.x = group.real; break;
      case 22: center.y = group.real; break;
      case 16: direction.x = group.real; break;
      case 26: direction.y = group.real; break;
      case 36: direction.z = group.real; break;
      case 17: target.x = group.real; break;
      case 27: target.y = group.real; break;
      case 37: target.z = group.real; break;
      case 40: height = group.real; break;
      case 41: aspect = group.real; break;
      case 42: view->setLensLength(group.real); break;
      case 51: view->setViewTwist(group.real * kDegree); break;
      default: break;
    }
  });
  if (name.empty()) return;
  view->setLowerLeftCorner(lowerLeft);
  view->setUpperRightCorner(upperRight);
  view->setCenterPoint(center);
  // A zero-length direction is replaced by the Z axis.
  view->setViewDirection(direction.length() > 0.0 ? direction : OdGeVector3d::kZAxis);
  view->setTarget(target);
  view->setHeight(height);
  // The record holds height and aspect ratio; width is their product, so height 10 and aspect 1.5
  // give width 15.
  view->setWidth(height * aspect);
  if (view->setName(context.decode(name)) != eOk) return;
  // The table keeps repeated "*ACTIVE" records (tiled viewports); the first is the current view.
  OdDbSymbolTablePtr table = context.database()->getViewportTableId().safeOpenObject(OdDb::kForWrite);
  context.registerHandle(handleOf(record), table->add(view.get()));
}

void readBlockRecord(const Record& record, ReadContext& context) {
  std::string_view name = record.text(2);
  if (name.empty()) return;
  // No table record is built: the handle is only tied to the block record the context gives for
  // the name.
  OdDbObjectId id = context.blockRecordId(name);
  context.registerHandle(handleOf(record), id);
}

void readDimensionStyle(const Record& record, ReadContext& context) {
  std::string_view name;
  // Starts from the header's dimension settings so absent groups keep the header values; the
  // leader arrow is cleared so the header's arrow is not inherited.
  ReadContext::DimensionStyle style = context.headerDimensionStyle();
  style.leaderArrowName.clear();
  style.leaderArrowHandle = 0;
  forEachOwnGroup(record, [&](const Group& group) {
    switch (group.code) {
      case 2: name = group.text; break;
      case 40: style.scale = group.real; break;
      case 41: style.arrowSize = group.real; break;
      case 341: parseHandle(group.text, style.leaderArrowHandle); break;
      default: break;
    }
  });
  if (!name.empty()) context.addDimensionStyle(name, style);
}

}  // namespace

void readTableEntry(const Record& record, ReadContext& context) {
  if (!record.complete || record.hasInvalidGroup()) return;  // refused: entities fall back to defaults
  const std::string_view type = record.name;
  if (type == "LAYER") readLayer(record, context);
  else if (type == "LTYPE") readLinetype(record, context);
  else if (type == "STYLE") readTextStyle(record, context);
  else if (type == "VPORT") readViewportRecord(record, context);
  else if (type == "BLOCK_RECORD") readBlockRecord(record, context);
  else if (type == "DIMSTYLE") readDimensionStyle(record, context);
}

bool readTablesSection(RecordReader& reader, Record& record, ReadContext& context) {
  while (reader.next(record)) {
    // An incomplete record means the stream broke inside it, so the section counts as
    // unterminated.
    if (!record.complete) return false;
    if (record.name == "ENDSEC") return true;
    // TABLE and ENDTAB only frame each table; every entry names its own type, so no current table
    // needs tracking.
    if (record.name == "TABLE" || record.name == "ENDTAB") continue;
    readTableEntry(record, context);
  }
  return false;
}

}  // namespace dxf

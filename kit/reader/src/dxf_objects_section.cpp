/*
 * Reads the OBJECTS section and then turns the layouts it collected into database objects.
 * readObjectsSection walks records up to ENDSEC and hands each valid one to readObjectRecord,
 * which dispatches dictionaries, layouts, draw-order tables and multiline styles. It also feeds
 * dictionaries, spatial filters and xrecords to a clip collector that is resolved only at ENDSEC.
 * Layouts are not added while reading: they wait in PendingLayouts until finishLayouts, run once
 * all sections are read. It sorts them by tab order, drops repeated names, gives each a block
 * record and a dictionary entry, and marks each paper layout's overall viewport.
 */
#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "db_block_table.h"
#include "db_dictionary.h"
#include "db_layer_table.h"
#include "db_viewport.h"
#include "draw_order_appender.h"
#include "dxf_mline_reader.h"
#include "dxf_sections.h"
#include "dxf_spatial_filters.h"
#include "dxf_tokenizer.h"

namespace dxf {
namespace {

// Plot-settings flags (group 70 of AcDbPlotSettings).
void applyPlotFlags(OdDbPlotSettings& settings, long long flags) {
  // Each bit of the group 70 value drives one setting; bits not tested here, such as 256 and 2048,
  // leave their settings as they are.
  settings.setPlotViewportBorders(flags & 1);
  settings.setShowPlotStyles(flags & 2);
  settings.setPlotCentered(flags & 4);
  settings.setPlotHidden(flags & 8);
  settings.setUseStandardScale(flags & 16);
  settings.setPlotPlotStyles(flags & 32);
  settings.setScaleLineweights(flags & 64);
  settings.setPrintLineweights(flags & 128);
  settings.setDrawViewportsFirst(flags & 512);
  settings.setModelType(flags & 1024);
  settings.setZoomToPaperOnUpdate(flags & 4096);
}

// A LAYOUT record: plot settings (subclass AcDbPlotSettings) and layout data (AcDbLayout).
void readLayout(const Record& record, ReadContext& context, PendingLayouts& pending) {
  // Values that must be set together (margins, paper size, origin, window, scale, limits, extents)
  // are gathered in locals and applied only after every group is read, so their order in the file
  // does not matter.
  auto layout = OdDbLayout::createObject();
  PendingLayouts::Entry entry;
  std::string_view subclass;
  double margins[4] = {0, 0, 0, 0};  // left, bottom, right, top
  // Defaults apply when the file omits the groups: a record without 44 and 45 gets a 210 by 297
  // paper.
  double paper[2] = {210.0, 297.0};
  double origin[2] = {0, 0};
  double window[4] = {0, 0, 0, 0};
  double scale[2] = {1.0, 1.0};
  OdGePoint2d limitsMin(0, 0), limitsMax(420, 297);
  // Extents start inverted, with min above max, so a layout whose file gives no extents keeps an
  // empty box.
  OdGePoint3d extentsMin(1e20, 1e20, 1e20), extentsMax(-1e20, -1e20, -1e20), base;
  std::string_view name;
  // Depth of 102 application groups: a text starting with '{' opens one, any other 102 closes one,
  // and every group inside is skipped.
  int appDepth = 0;
  for (const Group& group : record.groups) {
    // Codes 1000 and up are extended data, which follows the object's own groups, so reading stops
    // at the first of them.
    if (group.code >= 1000) break;
    if (group.code == 102) {
      if (!group.text.empty() && group.text.front() == '{') ++appDepth;
      else if (appDepth > 0) --appDepth;
      continue;
    }
    if (appDepth > 0) continue;
    // A code means different things per subclass (1 is the layout name under AcDbLayout but the
    // plot settings name under AcDbPlotSettings), so the latest 100 marker decides how each later
    // group is read.
    if (group.code == 100) {
      subclass = group.text;
      continue;
    }
    // The handle is taken whatever the subclass, so finishLayouts can register the layout under
    // it.
    if (group.code == 5) {
      entry.handle = handleValue(group.text);
      continue;
    }
    if (subclass == "AcDbLayout") {
      switch (group.code) {
        case 1: name = group.text; break;
        case 71: layout->setTabOrder(static_cast<int>(group.integer)); break;
        case 10: limitsMin.x = group.real; break;
        case 20: limitsMin.y = group.real; break;
        case 11: limitsMax.x = group.real; break;
        case 21: limitsMax.y = group.real; break;
        case 12: base.x = group.real; break;
        case 22: base.y = group.real; break;
        case 32: base.z = group.real; break;
        case 14: extentsMin.x = group.real; break;
        case 24: extentsMin.y = group.real; break;
        case 34: extentsMin.z = group.real; break;
        case 15: extentsMax.x = group.real; break;
        case 25: extentsMax.y = group.real; break;
        case 35: extentsMax.z = group.real; break;
        // 330 and 331 are kept as file handles and resolved only in finishLayouts, once every
        // block record and entity exists.
        case 330: entry.blockRecordHandle = handleValue(group.text); break;
        case 331: entry.viewportHandle = handleValue(group.text); break;
        default: break;
      }
      continue;
    }
    // Groups before any subclass marker, or under another subclass, are ignored.
    if (subclass != "AcDbPlotSettings") continue;
    switch (group.code) {
      case 1: layout->setPlotSettingsName(context.decode(group.text)); break;
      case 2: layout->setPlotCfgName(context.decode(group.text)); break;
      case 4: layout->setCanonicalMediaName(context.decode(group.text)); break;
      case 6: layout->setPlotViewName(context.decode(group.text)); break;
      case 7: layout->setCurrentStyleSheet(context.decode(group.text)); break;
      // Codes 40 to 43 map to indices 0 to 3: 42 goes to margins[2], the right margin.
      case 40: case 41: case 42: case 43: margins[group.code - 40] = group.real; break;
      case 44: paper[0] = group.real; break;
      case 45: paper[1] = group.real; break;
      case 46: origin[0] = group.real; break;
      case 47: origin[1] = group.real; break;
      case 48: window[0] = group.real; break;
      case 49: window[1] = group.real; break;
      case 140: window[2] = group.real; break;
      case 141: window[3] = group.real; break;
      case 142: scale[0] = group.real; break;
      case 143: scale[1] = group.real; break;
      case 147: layout->setStdScale(group.real); break;
      case 70: applyPlotFlags(*layout, group.integer); break;
      case 72:
        // Out-of-range values are dropped before the cast, so the enum never gets a value outside
        // 0 to 2 and the setting keeps its default; 73, 74 and 75 follow the same rule.
        if (group.integer >= 0 && group.integer <= 2) layout->setPlotPaperUnits(static_cast<OdDbPlotSettings::PlotPaperUnits>(group.integer));
        break;
      case 73:
        if (group.integer >= 0 && group.integer <= 3) layout->setPlotRotation(static_cast<OdDbPlotSettings::PlotRotation>(group.integer));
        break;
      case 74:
        if (group.integer >= 0 && group.integer <= 5) layout->setPlotType(static_cast<OdDbPlotSettings::PlotType>(group.integer));
        break;
      case 75:
        if (group.integer >= 0 && group.integer <= 32) layout->setStdScaleType(static_cast<OdDbPlotSettings::StdScaleType>(group.integer));
        break;
      case 78: layout->setShadePlotCustomDPI(static_cast<int>(group.integer)); break;
      default: break;
    }
  }
  if (name.empty()) return;  // a layout without a name cannot be listed
  layout->setLayoutName(context.decode(name));
  layout->setPlotPaperMargins(margins[0], margins[1], margins[2], margins[3]);
  layout->setPlotPaperSize(paper[0], paper[1]);
  layout->setPlotOrigin(origin[0], origin[1]);
  layout->setPlotWindowArea(window[0], window[1], window[2], window[3]);
  layout->setCustomPrintScale(scale[0], scale[1]);
  layout->setLimits(limitsMin, limitsMax);
  layout->setExtents(extentsMin, extentsMax);
  layout->setInsertionBase(base);
  entry.layout = layout;
  // fileOrder is the index this entry gets, its position among the layouts kept so far.
  entry.fileOrder = pending.layouts.size();
  pending.layouts.push_back(entry);
}

// Dictionaries: only the root's "ACAD_LAYOUT" entry matters to the reader.
void readDictionary(const Record& record, PendingLayouts& pending) {
  // The first DICTIONARY met is taken as the root, since the stored handle is still 0 then; every
  // later dictionary returns without being read.
  const std::uint64_t handle = handleValue(record.text(5));
  const bool root = pending.rootDictionaryHandle == 0;
  if (root) pending.rootDictionaryHandle = handle;
  if (!root) return;
  std::string_view key;
  for (const Group& group : record.groups) {
    if (group.code == 3) key = group.text;
    // Each 350 or 360 pairs with the latest 3 key; only the value after "ACAD_LAYOUT" is kept, and
    // the last one wins if that key repeats.
    if ((group.code == 350 || group.code == 360) && key == "ACAD_LAYOUT") {
      pending.layoutDictionaryHandle = handleValue(group.text);
    }
  }
}

// A draw-order table: after its subclass marker, 330 names the block record, then pairs of
// 331 (an entity) and 5 (its sort handle).
void readSortentsTable(const Record& record, ReadContext& context) {
  std::uint64_t blockRecord = 0;
  std::vector<SortHandleEntry> entries;
  bool inTable = false;
  for (const Group& group : record.groups) {
    // Each 100 marker switches reading on or off, so the record's own 5 and 330 before the
    // AcDbSortentsTable marker are skipped.
    if (group.code == 100) inTable = group.text == "AcDbSortentsTable";
    if (!inTable) continue;
    // Only the first 330 after the marker names the block record.
    if (group.code == 330 && blockRecord == 0) blockRecord = handleValue(group.text);
    if (group.code == 331) entries.push_back(SortHandleEntry{handleValue(group.text), 0});
    // A 5 fills only the latest entity's sort handle, and only once: 331 A, 5 B, 5 C gives A the
    // sort handle B and drops C.
    if (group.code == 5 && !entries.empty() && entries.back().sortHandle == 0) {
      entries.back().sortHandle = handleValue(group.text);
    }
  }
  // An entity without its sort handle keeps its own.
  for (SortHandleEntry& entry : entries) {
    if (entry.sortHandle == 0) entry.sortHandle = entry.entityHandle;
  }
  appendDrawOrder(context, blockRecord, entries);
}

// Case-insensitive, so "MODEL" and "model" both name the model layout.
bool isModelName(const OdString& name) { return name.iCompare(OdDbLayout::kModelLayoutName) == 0; }

// The block record the file gives the layout, when it is one and no other layout has it.
OdDbObjectId ownRecord(const PendingLayouts::Entry& entry, ReadContext& context, std::unordered_set<OdDbStub*>& taken) {
  OdDbObjectId id = context.idOfHandle(entry.blockRecordHandle);
  OdDbObject* object = id.object();
  // The file handle must be registered, resolve to a block record and not be held yet; the failed
  // insert keeps a record with the first layout, in tab order, that names it.
  if (object && object->isKindOf(OdDbBlockTableRecord::desc()) && taken.insert(id.stub()).second) return id;
  return OdDbObjectId();
}

// A record for a layout the file gives none: model space for "Model"; else "*Paper_Space" when
// no layout has it yet (a drawing's current paper layout owns that record); else a new one.
OdDbObjectId substituteRecord(const PendingLayouts::Entry& entry, ReadContext& context,
                              std::unordered_set<OdDbStub*>& taken, int& paperCounter) {
  // When the preferred record is taken, numbered names are tried from paperCounter upward,
  // skipping names the table has; the counter is shared across calls, so with *Paper_Space0
  // present two layouts get *Paper_Space1 and *Paper_Space2.
  const bool model = isModelName(entry.layout->getLayoutName());
  OdDbObjectId id = context.blockRecordId(model ? "*Model_Space" : "*Paper_Space");
  if (taken.insert(id.stub()).second) return id;
  OdDbBlockTablePtr table = context.database()->getBlockTableId().safeOpenObject();
  for (;;) {
    OdString name;
    name.format(L"*Paper_Space%d", paperCounter++);
    if (table->has(name)) continue;
    id = context.blockRecordId(OdAnsiString(name).str());
    taken.insert(id.stub());
    return id;
  }
}

// The layout's overall viewport (the paper itself), numbered 1: the viewport of the layout's
// record the layout names; else the one numbered 1; else, when the writer numbered none of them
// (some write 0 for every layout but the current one), the first.
void markOverallViewport(const PendingLayouts::Entry& entry, const OdDbBlockTableRecord& record,
                         ReadContext& context) {
  OdDbViewport* overall = nullptr;
  OdDbViewport* first = nullptr;
  bool numbered = false;
  OdDbObjectId named;  // entities keep the database's handles: find the file's among them
  // Entities carry database handles, so the layout's 331 file handle is matched against the file
  // handles recorded when this record's entities were appended.
  for (const EntityFileHandles::Entry& appended : context.fileHandles().entitiesOf(record.objectId())) {
    if (entry.viewportHandle != 0 && appended.handle == entry.viewportHandle) named = appended.entity;
  }
  for (const OdDbObjectId& id : record.entityIds()) {
    OdDbObject* object = id.object();
    if (!object || !object->isKindOf(OdDbViewport::desc())) continue;
    auto* viewport = static_cast<OdDbViewport*>(object);
    // The named viewport wins at once; otherwise the first one numbered 1 is kept, and the first
    // viewport of any number is remembered as a fallback.
    if (id == named) {
      overall = viewport;
      break;
    }
    if (viewport->number() == 1 && !overall) overall = viewport;
    if (!first) first = viewport;
    numbered = numbered || viewport->number() != 0;
  }
  // The fallback applies only when every viewport is numbered 0: with 0, 0, 0 the first becomes
  // number 1; with 0, 2, 3 and none named, nothing is marked.
  if (!overall && !numbered) overall = first;
  if (!overall) return;
  overall->setNumber(1);
  entry.layout->setOverallVportId(overall->objectId());
}

}  // namespace

bool readObjectsSection(RecordReader& reader, Record& record, ReadContext& context, PendingLayouts& pending) {
  SpatialFilterRecords clips;
  // Returns false when the stream ends or breaks before ENDSEC; an incomplete record stops the
  // section before it is read.
  while (reader.next(record)) {
    if (!record.complete) return false;
    if (record.name == "ENDSEC") {
      // Clip boundaries are resolved only once every dictionary, filter and xrecord of the section
      // has been collected.
      clips.resolve(context);
      return true;
    }
    if (record.hasInvalidGroup()) continue;  // refused object: defaults stand in for it
    readObjectRecord(record, context, pending);
    // A record is both dispatched to readObjectRecord and, when it is a dictionary, filter or
    // xrecord, collected for clips.
    if (record.name == "DICTIONARY") clips.takeDictionary(record);
    else if (record.name == "SPATIAL_FILTER") clips.takeFilter(record);
    else if (record.name == "XRECORD") clips.takeXrecord(record);
  }
  return false;
}

void readObjectRecord(const Record& record, ReadContext& context, PendingLayouts& pending) {
  if (record.hasInvalidGroup()) return;  // refused object: defaults stand in for it
  if (record.name == "DICTIONARY") readDictionary(record, pending);
  else if (record.name == "LAYOUT") readLayout(record, context, pending);
  else if (record.name == "SORTENTSTABLE") readSortentsTable(record, context);
  else if (record.name == "MLINESTYLE") readMlineStyle(record, context);
}

void finishLayouts(ReadContext& context, PendingLayouts& pending) {
  OdDbDatabase* db = context.database();
  // stable_sort keeps file order among equal tab orders: two layouts both at tab 1 stay in the
  // order they were read.
  std::stable_sort(pending.layouts.begin(), pending.layouts.end(),
                   [](const PendingLayouts::Entry& a, const PendingLayouts::Entry& b) {
                     return a.layout->getTabOrder() < b.layout->getTabOrder();
                   });
  OdDbDictionaryPtr dictionary = db->getLayoutDictionaryId(true).safeOpenObject(OdDb::kForWrite);
  // Repeated names: the first in tab order wins.
  std::vector<PendingLayouts::Entry*> kept;
  std::unordered_set<std::wstring> names;
  for (PendingLayouts::Entry& entry : pending.layouts) {
    OdString folded = entry.layout->getLayoutName();
    folded.makeLower();
    // Names are compared lower-cased, so "Layout1" and "LAYOUT1" are one name, and the later one
    // in tab order gets no record or dictionary entry.
    if (names.insert(folded.str()).second) kept.push_back(&entry);
  }
  // Records named by the file first, so a layout without one cannot take another's.
  std::unordered_set<OdDbStub*> taken;
  std::vector<OdDbObjectId> records(kept.size());
  for (std::size_t i = 0; i < kept.size(); ++i) records[i] = ownRecord(*kept[i], context, taken);
  int paperCounter = 0;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (records[i].isNull()) records[i] = substituteRecord(*kept[i], context, taken, paperCounter);
  }
  for (std::size_t i = 0; i < kept.size(); ++i) {
    PendingLayouts::Entry& entry = *kept[i];
    auto* record = static_cast<OdDbBlockTableRecord*>(records[i].object());
    // A layout whose record could not be found or created is skipped: it gets no dictionary entry
    // and its handle is not registered.
    if (!record) continue;
    entry.layout->setBlockTableRecordId(records[i]);
    // The id the dictionary returns links the block record back to its layout.
    OdDbObjectId layoutId = dictionary->setAt(entry.layout->getLayoutName(), entry.layout.get());
    record->setLayoutId(layoutId);
    // The model layout has no overall viewport to mark.
    if (!isModelName(entry.layout->getLayoutName())) markOverallViewport(entry, *record, context);
    context.registerHandle(entry.handle, layoutId);
  }
  OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject();
  OdDbObjectId model = blocks->getAt(OdDbBlockTableRecord::kModelSpaceName);
  OdDbObjectId paper = blocks->getAt(OdDbBlockTableRecord::kPaperSpaceName);
  // Model and paper space ids are set only when those records exist, after layouts have taken
  // their records and before addMissingDefaults.
  if (!model.isNull()) db->setModelSpaceId(model);
  if (!paper.isNull()) db->setPaperSpaceId(paper);
  db->addMissingDefaults();
  // The header's $CLAYER is applied only now, after the tables are read; a name with no layer
  // leaves the current layer unchanged.
  if (!context.currentLayerName().empty()) {
    OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject();
    OdDbObjectId layer = layers->getAt(context.decode(context.currentLayerName()));
    if (!layer.isNull()) db->setCLAYER(layer);
  }
}

}  // namespace dxf

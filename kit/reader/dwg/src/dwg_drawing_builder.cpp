// The section and object stages in the order the appending layer needs them: header variables,
// tables, blocks with their entities, then dictionaries and layouts.
#include "dwg_drawing_builder.h"

#include <unordered_map>
#include <vector>

#include "dwg_classes.h"
#include "dwg_code_pages.h"
#include "dwg_header_variables.h"
#include "dwg_mline_records.h"
#include "dwg_object_records.h"
#include "dwg_object_types.h"
#include "dwg_table_records.h"
#include "dxf_entity_appender.h"
#include "dxf_mline_reader.h"
#include "dxf_sections.h"
#include "dxf_viewport_clips.h"
#include "dxf_text_decoder.h"
#include "read_progress.h"

namespace dwg {

namespace {

// indexObjects reports progress by file offset once per this many object locations, not once per
// object.
constexpr std::size_t kProgressInterval = 4096;  // objects between progress steps

// Holds the state that the stages of build hand on to one another. indexObjects fills m_children
// and the three handle lists. readBlock and readObjects then read them, so build must run the
// stages in the order it does.
class DrawingBuilder {
 public:
  DrawingBuilder(const FileSections& sections, const ClassMap& classes, OdDbDatabase* database,
                 OdDbHostAppProgressMeter* meter, OdDwgReadStatistics& statistics)
      : m_sections(sections), m_objects(sections.objects, sections.version, classes), m_context(database),
        m_progress(meter, sections.objects.size()), m_statistics(statistics) {}

  // Returns false only when the object map, a table control or the model-space block record does
  // not read. Damaged objects in every other stage are counted and skipped.
  bool build(const HeaderVariables& header) {
    // The locations read here are what indexObjects walks and what the statistics count; if the
    // map fails to read, nothing is built.
    if (!m_objects.map.read(m_sections.objectMap, m_sections.objects.size())) return false;
    m_statistics.objects = m_objects.map.locations().size();
    readHeader(header);
    // The five tables are read in this fixed order; the first control whose entries do not read
    // ends the build.
    for (std::uint64_t control : {header.linetypeControl, header.layerControl, header.styleControl, header.vportControl,
                                  header.dimStyleControl}) {
      if (!readTable(control)) return false;
    }
    readKeptApplications(header.appIdControl, m_objects);
    std::vector<BlockHeader> blocks;
    if (!readBlockRecords(header, blocks)) return false;
    // This must come after the block records are read and before any block is read, because
    // readBlock finds each block's entities in m_children.
    indexObjects(header);
    for (const BlockHeader& block : blocks) readBlock(block);
    readObjects(header);
    // Layouts are finished only after readObjects, because every readObjectRecord call before this
    // adds to m_pending.
    dxf::finishLayouts(m_context, m_pending);
    dxf::linkMlineStyles(m_context);
    dxf::linkViewportClipEntities(m_context);
    dxf::eraseRunawayReferences(m_context);
    m_statistics.entitiesRead = m_context.entitiesRead;
    m_statistics.entitiesSkipped = m_context.entitiesSkipped;
    // The final step moves the meter to the full size, since the last object's offset is below it.
    m_progress.advanceTo(m_sections.objects.size());
    return true;
  }

 private:
  // Group 9 carries the variable's name; each caller writes the value's group right after it with
  // a comma expression.
  void variable(const char* name) { m_writer.text(9, name); }

  // The name is the first text that the object's data stream yields. It is empty when the handle
  // does not open.
  std::string recordName(std::uint64_t handle) {
    ObjectFrame frame;
    std::string name;
    if (m_objects.open(handle, frame)) frame.data.readText(name);
    return name;
  }

  void readHeader(const HeaderVariables& v) {
    RecordWriter& w = m_writer;
    const std::string currentLayer = recordName(v.currentLayer);
    w.begin("SECTION");
    variable("$ACADVER"), w.text(1, m_sections.versionText);
    const char* codePage = codePageName(m_sections.codePage);
    // An unknown code page gives null, and then $DWGCODEPAGE is left out.
    if (codePage) variable("$DWGCODEPAGE"), w.text(3, codePage);
    variable("$INSBASE"), w.point(10, v.insBase);
    variable("$EXTMIN"), w.point(10, v.extMin);
    variable("$EXTMAX"), w.point(10, v.extMax);
    variable("$LIMMIN"), w.point(10, v.limMin);
    variable("$LIMMAX"), w.point(10, v.limMax);
    variable("$FILLMODE"), w.integer(70, v.fillMode);
    variable("$MIRRTEXT"), w.integer(70, v.mirrText);
    variable("$LTSCALE"), w.real(40, v.ltScale);
    variable("$TEXTSIZE"), w.real(40, v.textSize);
    variable("$CLAYER"), w.text(8, currentLayer);
    variable("$CELTSCALE"), w.real(40, v.celtScale);
    // The angle is stored in radians and written in degrees: pi/2 becomes 90.
    variable("$ANGBASE"), w.real(50, v.angBase * 180.0 / 3.14159265358979323846);
    variable("$ANGDIR"), w.integer(70, v.angDir);
    variable("$PDMODE"), w.integer(70, v.pdMode);
    variable("$PDSIZE"), w.real(40, v.pdSize);
    variable("$LIMCHECK"), w.integer(70, v.limCheck);
    variable("$TILEMODE"), w.integer(70, v.tileMode);
    variable("$PSLTSCALE"), w.integer(70, v.psLtScale);
    variable("$PINSBASE"), w.point(10, v.pInsBase);
    variable("$PEXTMIN"), w.point(10, v.pExtMin);
    variable("$PEXTMAX"), w.point(10, v.pExtMax);
    variable("$PLIMMIN"), w.point(10, v.pLimMin);
    variable("$PLIMMAX"), w.point(10, v.pLimMax);
    if (m_sections.version >= Version::kR2000) {
      variable("$INSUNITS"), w.integer(70, v.insUnits);
      variable("$LWDISPLAY"), w.integer(290, v.lwDisplay);
    }
    // A negative measurement is left out. buildDatabase replaces the value with the template
    // section's value when that section is not empty.
    if (v.measurement >= 0) variable("$MEASUREMENT"), w.integer(70, v.measurement);
    variable("$DIMSCALE"), w.real(40, v.dimScale);
    variable("$DIMASZ"), w.real(40, v.dimArrowSize);
    // A handle of 0 means there is no leader block, so the variable is left out; otherwise it is
    // written as the block's name.
    if (v.dimLeaderBlock != 0) variable("$DIMLDRBLK"), w.text(1, recordName(v.dimLeaderBlock));
    dxf::readHeaderSection(w.record(), m_context);
  }

  bool readTable(std::uint64_t control) {
    std::vector<std::uint64_t> entries;
    // Only the control's entries decide failure; an entry that does not open or write is counted
    // and skipped.
    if (!readControlEntries(control, m_objects, entries)) return false;
    for (std::uint64_t entry : entries) {
      ObjectFrame frame;
      if (!m_objects.open(entry, frame) || !writeTableRecord(frame, m_objects, m_writer)) {
        ++m_statistics.objectsSkipped;
        continue;
      }
      dxf::readTableEntry(m_writer.record(), m_context);
    }
    m_context.clearNameCaches();
    return true;
  }

  // Block records in the order DXF lists them: model space, paper space, then the others.
  bool readBlockRecords(const HeaderVariables& header, std::vector<BlockHeader>& blocks) {
    std::vector<std::uint64_t> entries;
    if (!readControlEntries(header.blockControl, m_objects, entries)) return false;
    // Model space and paper space come first, and the loop below leaves them out of the rest so
    // that neither is listed twice.
    std::vector<std::uint64_t> ordered{header.modelSpaceBlock, header.paperSpaceBlock};
    for (std::uint64_t entry : entries) {
      if (entry != header.modelSpaceBlock && entry != header.paperSpaceBlock) ordered.push_back(entry);
    }
    // This counter is shared by every paper space except the current one, which numbers them 0, 1,
    // 2 and so on in this order.
    int paperSpaces = 0;
    for (std::size_t index = 0; index < ordered.size(); ++index) {
      const std::uint64_t handle = ordered[index];
      ObjectFrame frame;
      BlockHeader block;
      if (!m_objects.open(handle, frame) || !readBlockHeader(frame, m_objects, block)) {
        // A damaged paper space or other block is only skipped, but a damaged model space ends the
        // build.
        if (handle == header.modelSpaceBlock) return false;  // no drawing without model space
        ++m_statistics.objectsSkipped;
        continue;
      }
      // The index is the place in the ordered list and counts skipped blocks too: an anonymous
      // "*U" at place 2 becomes "*U2".
      nameAsDxf(block, index, handle == header.paperSpaceBlock, paperSpaces);
      // The DXF name replaces the file's name in m_objects.names under this handle.
      m_objects.names[handle] = block.name;
      m_writer.begin("BLOCK_RECORD");
      m_writer.handle(5, handle);
      m_writer.text(2, block.name);
      dxf::readTableEntry(m_writer.record(), m_context);
      blocks.push_back(std::move(block));
    }
    return true;
  }

  // Names as DXF gives them: the current layout's paper space is "*Paper_Space", the others
  // "*Paper_Space0", "*Paper_Space1"... in block order; anonymous blocks ("*D", "*U", "*T"...)
  // are numbered by their place in the block table.
  static void nameAsDxf(BlockHeader& block, std::size_t index, bool currentPaperSpace, int& paperSpaces) {
    if (currentPaperSpace) {
      block.name = "*Paper_Space";
      return;
    }
    // substr also works on shorter names. The case-insensitive match turns, for example,
    // "*PAPER_SPACE7" into "*Paper_Space0" when it is the first such block.
    if (dxf::equalsIgnoringAsciiCase(block.name.substr(0, 12), "*Paper_Space")) {
      block.name = "*Paper_Space" + std::to_string(paperSpaces++);
      return;
    }
    // Only bare two-character anonymous names get a number; names that already carry one keep it.
    if (block.anonymous && block.name.size() == 2) block.name += std::to_string(index);
  }

  // Every object once: entities go under their owner (block header, or the polyline or block
  // reference whose vertices or attributes they are), layouts are noted.
  void indexObjects(const HeaderVariables& header) {
    std::size_t count = 0;
    for (const ObjectLocation& location : m_objects.map.locations()) {
      if (++count % kProgressInterval == 0) m_progress.advanceTo(location.offset);
      std::uint16_t type = 0;
      // Only the type is peeked at first; an object whose type does not read is counted and
      // skipped.
      if (!m_objects.reader.peekType(location.offset, type)) {
        ++m_statistics.objectsSkipped;
        continue;
      }
      // Non-entities are noted only when they are MLINESTYLE, LAYOUT or SORTENTSTABLE; all others
      // are passed over here.
      if (!isEntityType(type, m_objects.classes)) {
        if (type == kMLineStyle) m_mlineStyles.push_back(location.handle);
        const std::string_view name = className(type, m_objects.classes);
        if (name == "LAYOUT") m_layouts.push_back(location.handle);
        if (name == "SORTENTSTABLE") m_drawOrders.push_back(location.handle);
        continue;
      }
      // BLOCK and ENDBLK are not listed as children, because readBlock writes the BLOCK record
      // itself.
      if (type == kBlock || type == kEndBlock) continue;
      ObjectFrame frame;
      if (!m_objects.reader.open(location.offset, frame)) {
        ++m_statistics.objectsSkipped;
        continue;
      }
      std::uint64_t owner = frame.owner;
      // An entity mode of 1 files the entity under paper space and 2 under model space. Any other
      // mode keeps the stored owner, which may be a polyline or block reference whose vertices or
      // attributes it is.
      if (frame.common.entityMode == 1) owner = header.paperSpaceBlock;
      if (frame.common.entityMode == 2) owner = header.modelSpaceBlock;
      // The children of each owner stay in object-map order, which is the order readBlock and
      // readEntity read them in.
      m_children[owner].push_back(location.handle);
    }
  }

  void readBlock(const BlockHeader& block) {
    m_writer.begin("BLOCK");
    m_writer.text(2, block.name);
    m_writer.point(10, block.origin);
    if (!block.xrefPath.empty()) m_writer.text(1, block.xrefPath);
    if (!block.description.empty()) m_writer.text(4, block.description);
    const OdDbObjectId id = dxf::beginBlock(m_writer.record(), m_context);
    // A block that the appending layer does not begin gives a null id, and then none of its
    // entities are read.
    if (id.isNull()) return;
    dxf::EntityAppender appender(m_context);
    appender.setTarget(id);
    // The counter is reset so that the viewports in each block are numbered from 1; writeViewport
    // increments it before writing.
    m_objects.viewportNumber = 0;
    auto found = m_children.find(block.handle);
    if (found != m_children.end()) {
      for (std::uint64_t handle : found->second) readEntity(handle, appender, 0);
    }
    appender.finish();
  }

  // An entity and what it owns (vertices, attributes and their end).
  void readEntity(std::uint64_t handle, dxf::EntityAppender& appender, int depth) {
    ObjectFrame frame;
    if (!m_objects.open(handle, frame) || !writeEntity(frame, m_objects, m_writer)) {
      ++m_statistics.objectsSkipped;
      // A failed entity is counted both in the file statistics and in the context's entity count
      // that build copies out.
      ++m_context.entitiesSkipped;
      return;
    }
    appender.take(m_writer.record());
    // Only one level of owned entities is read, such as vertices or attributes. An entity filed
    // under its own handle is therefore read at most twice and never loops.
    if (depth > 0) return;
    auto found = m_children.find(handle);
    if (found == m_children.end()) return;
    for (std::uint64_t child : found->second) readEntity(child, appender, depth + 1);
  }

  void readObjects(const HeaderVariables& header) {
    ObjectFrame frame;
    // The named objects dictionary goes first, then the multiline styles, then the layouts.
    if (m_objects.open(header.namedObjectsDictionary, frame) && writeDictionary(frame, m_objects, m_writer)) {
      dxf::readObjectRecord(m_writer.record(), m_context, m_pending);
    }
    readObjectsOf(m_mlineStyles, writeMlineStyle);
    readObjectsOf(m_layouts, writeLayout);
  }

  // Objects written by `write` (false when damaged) into the appending layer.
  template <typename Write>
  void readObjectsOf(const std::vector<std::uint64_t>& handles, Write write) {
    // One frame is reused, and each open fills it again.
    ObjectFrame frame;
    for (std::uint64_t handle : handles) {
      if (!m_objects.open(handle, frame) || !write(frame, m_objects, m_writer)) {
        ++m_statistics.objectsSkipped;
        continue;
      }
      dxf::readObjectRecord(m_writer.record(), m_context, m_pending);
    }
    for (std::uint64_t handle : m_drawOrders) {
      if (!m_objects.open(handle, frame) || !writeSortentsTable(frame, m_writer)) {
        ++m_statistics.objectsSkipped;
        continue;
      }
      dxf::readObjectRecord(m_writer.record(), m_context, m_pending);
    }
  }

  const FileSections& m_sections;
  ObjectContext m_objects;
  dxf::ReadContext m_context;
  dxf::PendingLayouts m_pending;
  RecordWriter m_writer;
  drawing_read::ProgressSteps m_progress;
  OdDwgReadStatistics& m_statistics;
  // The keys are owner handles: a block header, or a polyline or block reference for its vertices
  // and attributes.
  std::unordered_map<std::uint64_t, std::vector<std::uint64_t>> m_children;
  std::vector<std::uint64_t> m_layouts;
  std::vector<std::uint64_t> m_mlineStyles;
  std::vector<std::uint64_t> m_drawOrders;
};

}  // namespace

OdDbDatabasePtr buildDatabase(const FileSections& sections, OdDbHostAppServices* services,
                              OdDbHostAppProgressMeter* meter, OdDwgReadStatistics& statistics) {
  HeaderVariables header;
  ClassMap classes;
  // Header variables and classes are read before any database exists; if either fails, null is
  // returned at once.
  if (!readHeaderVariables(sections.header, sections.version, sections.maintenanceVersion, header)) return {};
  if (!readClasses(sections.classes, sections.version, sections.maintenanceVersion, classes)) return {};
  if (!sections.templateSection.empty()) header.measurement = readTemplateMeasurement(sections.templateSection);
  OdDbDatabasePtr database = services->createDatabase(false);
  DrawingBuilder builder(sections, classes, database.get(), meter, statistics);
  // When build fails, the half-filled database is dropped and null is returned.
  if (!builder.build(header)) return {};
  return database;
}

}  // namespace dwg

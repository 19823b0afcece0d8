#include "dxf_reader.h"

#include "db_block_table.h"
#include "dxf_file_bytes.h"
#include "dxf_heap_advice.h"
#include "dxf_mline_reader.h"
#include "dxf_sections.h"
#include "dxf_viewport_clips.h"
#include "dwg_version.h"
#include "od_error.h"
#include "read_progress.h"

namespace {

constexpr std::size_t kReleaseMargin = 1 << 20;

// Reads every section; false when the file is not a complete drawing.
bool readSections(dxf::RecordReader& reader, dxf::ReadContext& context, dxf::PendingLayouts& pending,
                  const dxf::PositionObserver& observer) {
  dxf::Record record;
  bool sawEntities = false;
  while (reader.next(record)) {
    // Whatever follows the end marker (an end-of-file byte, blank or junk lines) is not read.
    if (record.name == "EOF") return sawEntities;
    if (!record.complete) return false;
    if (record.name != "SECTION") return false;  // anything else between sections is not DXF
    const std::string_view name = record.text(2);
    bool closed = false;
    if (name == "HEADER") {
      dxf::readHeaderSection(record, context);
      closed = dxf::skipSection(reader, record);  // the header is one record up to ENDSEC
    } else if (name == "TABLES") {
      closed = dxf::readTablesSection(reader, record, context);
    } else if (name == "BLOCKS") {
      closed = dxf::readBlocksSection(reader, record, context, observer);
    } else if (name == "ENTITIES") {
      sawEntities = true;
      closed = dxf::readEntitiesSection(reader, record, context, observer);
    } else if (name == "OBJECTS") {
      closed = dxf::readObjectsSection(reader, record, context, pending);
    } else {
      closed = dxf::skipSection(reader, record);
    }
    if (!closed) return false;
    observer(reader.position());
  }
  return !reader.broken() && sawEntities;
}

// The read itself; `file`, when given, is told which bytes are done with.
OdDbDatabasePtr readDxf(std::string_view bytes, OdDbHostAppServices* services, OdDbHostAppProgressMeter* meter,
                        OdDxfReadStatistics* statistics, dxf::FileBytes* file) {
  if (dwg::looksLikeDwg(bytes)) {
    throw OdError(eDwgNotSupported, OdString(L"This is a DWG file: the kit's reader reads DXF, not DWG"));
  }
  if (!services) throw OdError(eInvalidInput);
  OdDxfReadStatistics figures;
  figures.bytes = bytes.size();
  dxf::RecordReader reader(bytes);
  figures.binary = reader.binary();
  OdDbDatabasePtr database = services->createDatabase(false);
  dxf::ReadContext context(database.get());
  context.setBinaryFile(figures.binary);
  dxf::PendingLayouts pending;
  drawing_read::ProgressSteps progress(meter, bytes.size());
  // The database takes about twice the file's size.
  dxf::HeapGrowthAdvice heap(2 * bytes.size());
  dxf::PositionObserver observer = [&](std::size_t position) {
    heap.update();
    progress.advanceTo(position);
    // Strings of records already read may still be in use: keep a margin behind the position.
    if (file && position > kReleaseMargin) file->releaseBefore(position - kReleaseMargin);
  };
  if (!readSections(reader, context, pending, observer)) return OdDbDatabasePtr();
  dxf::finishLayouts(context, pending);
  dxf::linkMlineStyles(context);
  dxf::linkViewportClipEntities(context);
  figures.referencesErased = dxf::eraseRunawayReferences(context);
  figures.entitiesRead = context.entitiesRead;
  figures.entitiesSkipped = context.entitiesSkipped;
  progress.advanceTo(bytes.size());
  if (statistics) *statistics = figures;
  return database;
}

}  // namespace

OdDbDatabasePtr odDxfReadBytes(std::string_view bytes, OdDbHostAppServices* services,
                               OdDbHostAppProgressMeter* meter, OdDxfReadStatistics* statistics) {
  return readDxf(bytes, services, meter, statistics, nullptr);
}

OdDbDatabasePtr odDxfReadFile(const OdString& path, OdDbHostAppServices* services,
                              OdDbHostAppProgressMeter* meter, OdDxfReadStatistics* statistics) {
  dxf::FileBytes file;
  file.openOrRaise(path);
  drawing_read::MeterRun run(meter, OdString(L"Loading ") + path);
  OdDbDatabasePtr database = readDxf(file.bytes(), services, meter, statistics, &file);
  if (!database.isNull()) database->setFilename(path);
  return database;
}

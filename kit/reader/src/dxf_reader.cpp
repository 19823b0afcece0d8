#include "dxf_reader.h"

#include "db_block_table.h"
#include "dxf_file_bytes.h"
#include "dxf_heap_advice.h"
#include "dxf_sections.h"
#include "od_error.h"

namespace {

constexpr int kProgressSteps = 100;
constexpr std::size_t kReleaseMargin = 1 << 20;

// DWG files start with their version: "AC1012" ... "AC1032" (older ones "AC1.50", "AC2.10").
bool looksLikeDwg(std::string_view bytes) {
  if (bytes.size() < 6 || bytes.substr(0, 2) != "AC") return false;
  for (std::size_t i = 2; i < 6; ++i) {
    char c = bytes[i];
    if (!((c >= '0' && c <= '9') || c == '.')) return false;
  }
  return true;
}

// Steps the meter by position through the bytes; start and stop are the caller's.
class ProgressSteps {
 public:
  ProgressSteps(OdDbHostAppProgressMeter* meter, std::size_t size) : m_meter(meter), m_size(size) {}
  void advanceTo(std::size_t position) {
    if (!m_meter || m_size == 0) return;
    int reached = static_cast<int>(static_cast<double>(position) / static_cast<double>(m_size) * kProgressSteps);
    if (reached > kProgressSteps) reached = kProgressSteps;
    while (m_steps < reached) {
      m_meter->meterProgress();
      ++m_steps;
    }
  }

 private:
  OdDbHostAppProgressMeter* m_meter;
  std::size_t m_size;
  int m_steps = 0;
};

// start/stop around a read, stop also when the read raises.
class MeterRun {
 public:
  MeterRun(OdDbHostAppProgressMeter* meter, const OdString& message) : m_meter(meter) {
    if (!m_meter) return;
    m_meter->start(message);
    m_meter->setLimit(kProgressSteps);
  }
  MeterRun(const MeterRun&) = delete;
  MeterRun& operator=(const MeterRun&) = delete;
  ~MeterRun() {
    if (m_meter) m_meter->stop();
  }

 private:
  OdDbHostAppProgressMeter* m_meter;
};

// Reads every section; false when the file is not a complete drawing.
bool readSections(dxf::RecordReader& reader, dxf::ReadContext& context, dxf::PendingLayouts& pending,
                  const dxf::PositionObserver& observer) {
  dxf::Record record;
  bool sawEntities = false;
  while (reader.next(record)) {
    if (!record.complete) return false;
    if (record.name == "EOF") break;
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
  if (looksLikeDwg(bytes)) {
    throw OdError(eDwgNotSupported, OdString(L"This is a DWG file: the kit's reader reads DXF, not DWG"));
  }
  if (!services) throw OdError(eInvalidInput);
  OdDxfReadStatistics figures;
  figures.bytes = bytes.size();
  dxf::RecordReader reader(bytes);
  figures.binary = reader.binary();
  OdDbDatabasePtr database = services->createDatabase(false);
  dxf::ReadContext context(database.get());
  dxf::PendingLayouts pending;
  ProgressSteps progress(meter, bytes.size());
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
  switch (file.open(OdAnsiString(path).str())) {
    case dxf::FileBytes::OpenResult::kNotFound:
      throw OdError_FileNotFound(path);
    case dxf::FileBytes::OpenResult::kCannotOpen:
      throw OdError_CantOpenFile(path);
    case dxf::FileBytes::OpenResult::kOk:
      break;
  }
  MeterRun run(meter, OdString(L"Loading ") + path);
  OdDbDatabasePtr database = readDxf(file.bytes(), services, meter, statistics, &file);
  if (!database.isNull()) database->setFilename(path);
  return database;
}

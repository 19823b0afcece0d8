/*
 * Reads the BLOCKS and ENTITIES sections record by record up to their ENDSEC, passing entity
 * records to an EntityAppender, and skips any other section the same way. In BLOCKS, each BLOCK
 * record names a block table record through beginBlock, and that record stays the appender's
 * target until ENDBLK. Records outside an accepted block are dropped. Each reader returns false on
 * an incomplete record or when records run out before ENDSEC, and reports the reader's position to
 * the observer every 4096 records.
 */
#include <cstdint>

#include "dxf_entity_appender.h"
#include "dxf_sections.h"
#include "dxf_tokenizer.h"

namespace dxf {
namespace {

constexpr std::size_t kObserverInterval = 4096;  // records between position reports

}  // namespace

OdDbObjectId beginBlock(const Record& record, ReadContext& context) {
  if (!record.complete || record.hasInvalidGroup()) return OdDbObjectId();
  std::string_view name = record.text(2);
  // Group 3 stands in for the name when group 2 is missing or empty.
  if (name.empty()) name = record.text(3);
  if (name.empty()) return OdDbObjectId();
  OdDbObjectId id = context.blockRecordId(name);
  OdDbObject* object = id.object();
  // An id that resolves to no object, or to something other than a block table record, refuses the
  // block.
  if (!object || !object->isKindOf(OdDbBlockTableRecord::desc())) return OdDbObjectId();
  auto* block = static_cast<OdDbBlockTableRecord*>(object);
  OdGePoint3d origin(record.real(10), record.real(20), record.real(30));
  block->setOrigin(origin);
  std::string_view description = record.text(4);
  if (!description.empty()) block->setComments(context.decode(description));
  std::string_view path = record.text(1);
  if (!path.empty()) block->setPathName(context.decode(path));
  return id;
}

bool readBlocksSection(RecordReader& reader, Record& record, ReadContext& context,
                       const PositionObserver& observer) {
  EntityAppender appender(context);
  bool inBlock = false;
  std::size_t count = 0;
  while (reader.next(record)) {
    if (!record.complete) return false;
    // Every record is counted, ENDSEC included, so the count goes on rising even when no observer
    // is set.
    if (++count % kObserverInterval == 0 && observer) observer(reader.position());
    if (record.name == "ENDSEC") {
      // The appender is finished only on ENDSEC; the false returns leave it unfinished.
      appender.finish();
      return true;
    }
    if (record.name == "BLOCK") {
      OdDbObjectId block = beginBlock(record, context);
      // Entities of a refused block are dropped with it (they would land nowhere sensible).
      appender.setTarget(block);
      inBlock = !block.isNull();
      continue;
    }
    if (record.name == "ENDBLK") {
      appender.setTarget(OdDbObjectId());
      inBlock = false;
      continue;
    }
    if (inBlock) appender.take(record);
  }
  // Running out of records before ENDSEC counts as a failed read.
  return false;
}

bool readEntitiesSection(RecordReader& reader, Record& record, ReadContext& context,
                         const PositionObserver& observer) {
  EntityAppender appender(context);
  std::size_t count = 0;
  while (reader.next(record)) {
    if (!record.complete) return false;
    if (++count % kObserverInterval == 0 && observer) observer(reader.position());
    if (record.name == "ENDSEC") {
      appender.finish();
      return true;
    }
    appender.take(record);
  }
  return false;
}

bool skipSection(RecordReader& reader, Record& record) {
  while (reader.next(record)) {
    if (!record.complete) return false;
    if (record.name == "ENDSEC") return true;
  }
  return false;
}

}  // namespace dxf

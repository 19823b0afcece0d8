#pragma once
// The readers of the sections of a DXF file. Each one starts after the record that opened the
// section ("0 SECTION / 2 NAME") and reads records up to its "0 ENDSEC"; it returns false when
// the stream ends or breaks first (an unterminated section: the caller rejects the file).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "db_layout.h"
#include "dxf_read_context.h"
#include "dxf_record_reader.h"

namespace dxf {

// Called with the reader's byte position from time to time (progress and memory release).
using PositionObserver = std::function<void(std::size_t)>;

// What the OBJECTS section and the tables leave for the end of the read.
struct PendingLayouts {
  struct Entry {
    OdDbLayoutPtr layout;
    std::uint64_t handle = 0;
    std::uint64_t blockRecordHandle = 0;
    std::uint64_t viewportHandle = 0;  // the layout's own (overall) viewport, group 331
    std::size_t fileOrder = 0;
  };
  std::vector<Entry> layouts;
  std::uint64_t rootDictionaryHandle = 0;
  std::uint64_t layoutDictionaryHandle = 0;
};

// HEADER: the section record itself holds every variable (9 $NAME, then its value groups).
// Sets the version and code page of `context` and the database's header variables; a variable
// whose value is missing or refused keeps its default.
void readHeaderSection(const Record& sectionRecord, ReadContext& context);

bool readTablesSection(RecordReader& reader, Record& record, ReadContext& context);
bool readBlocksSection(RecordReader& reader, Record& record, ReadContext& context,
                       const PositionObserver& observer);
bool readEntitiesSection(RecordReader& reader, Record& record, ReadContext& context,
                         const PositionObserver& observer);
bool readObjectsSection(RecordReader& reader, Record& record, ReadContext& context,
                        PendingLayouts& pending);
// One record of each kind, for readers that produce records themselves (the DWG reader):
// a table entry (LAYER, LTYPE, STYLE, VPORT, BLOCK_RECORD; others ignored), a BLOCK record
// (gives its block record with base point, description and xref path set; null when refused),
// an object (DICTIONARY: the first one read is the root; LAYOUT: kept for finishLayouts;
// SORTENTSTABLE: the draw order of its block).
void readTableEntry(const Record& record, ReadContext& context);
OdDbObjectId beginBlock(const Record& record, ReadContext& context);
void readObjectRecord(const Record& record, ReadContext& context, PendingLayouts& pending);

// Any other section: skipped up to its ENDSEC.
bool skipSection(RecordReader& reader, Record& record);

// After the last section: layouts into the layout dictionary in tab order, linked with their
// block records; whatever the drawing lacks created as a CAD program would.
void finishLayouts(ReadContext& context, PendingLayouts& pending);

// Block references that make a block contain itself, or nest deeper than kDxfMaxBlockNesting,
// are erased (the blocks themselves stay). Returns how many.
unsigned eraseRunawayReferences(ReadContext& context);

}  // namespace dxf

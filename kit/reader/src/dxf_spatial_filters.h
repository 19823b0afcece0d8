#pragma once
// Clip boundaries in a DXF file: a block reference's extension dictionary holds "ACAD_FILTER", a
// dictionary whose "SPATIAL" entry is a SPATIAL_FILTER object. The OBJECTS section hands its
// dictionaries and filters here; at its end the chain is followed from each reference.
#include <cstdint>
#include <unordered_map>

#include "db_spatial_filter.h"
#include "dxf_read_context.h"
#include "dxf_record_reader.h"

namespace dxf {

class SpatialFilterRecords {
 public:
  // A DICTIONARY record: its "ACAD_FILTER" and "SPATIAL" entries are kept.
  void takeDictionary(const Record& record);
  // A SPATIAL_FILTER record.
  void takeFilter(const Record& record);
  // Links the filters to the references that name them (through context's reference list).
  void resolve(ReadContext& context) const;

 private:
  // dictionary handle -> its "ACAD_FILTER" or "SPATIAL" entry (handle)
  std::unordered_map<std::uint64_t, std::uint64_t> m_filterEntries;
  std::unordered_map<std::uint64_t, std::uint64_t> m_spatialEntries;
  std::unordered_map<std::uint64_t, OdDbSpatialFilterPtr> m_filters;
};

}  // namespace dxf

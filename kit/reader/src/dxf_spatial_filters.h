#pragma once
// Clip boundaries in a DXF file: a block reference's extension dictionary holds "ACAD_FILTER", a
// dictionary whose "SPATIAL" entry is a SPATIAL_FILTER object. An inverted clip's own boundary
// is in an XRECORD under "ACAD_XREC_ROUNDTRIP" of the filter's extension dictionary, after the
// marker ACAD_INVERTEDCLIP_ROUNDTRIP. The OBJECTS section hands its dictionaries, filters and
// records here; at its end the chains are followed from each reference.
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
  // An XRECORD: kept when it holds an inverted clip's boundary.
  void takeXrecord(const Record& record);
  // Links the filters to the references that name them (through context's reference list).
  void resolve(ReadContext& context) const;

 private:
  // dictionary handle -> its "ACAD_FILTER" or "SPATIAL" entry (handle)
  std::unordered_map<std::uint64_t, std::uint64_t> m_filterEntries;
  std::unordered_map<std::uint64_t, std::uint64_t> m_spatialEntries;
  std::unordered_map<std::uint64_t, std::uint64_t> m_roundtripEntries;
  std::unordered_map<std::uint64_t, OdDbSpatialFilterPtr> m_filters;
  // filter handle -> its extension dictionary
  std::unordered_map<std::uint64_t, std::uint64_t> m_filterDictionaries;
  // xrecord handle -> inverted boundary
  std::unordered_map<std::uint64_t, OdArray<OdGePoint2d>> m_invertedBoundaries;
};

}  // namespace dxf

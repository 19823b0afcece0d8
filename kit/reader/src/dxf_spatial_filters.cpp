/*
 * Gathers the OBJECTS-section records that describe block reference clipping and links them once
 * all are read. takeDictionary, takeFilter and takeXrecord index what they find by the record's
 * group 5 handle; only takeFilter builds an object, a filter not yet attached to anything. resolve
 * then follows each chain from a reference to its filter and must come last, because only then are
 * the maps complete.
 */
#include "dxf_spatial_filters.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "dxf_tokenizer.h"
#include "spatial_filter_appender.h"

namespace dxf {
namespace {

// Twelve values, row by row, of a 3 x 4 transform; the identity when they are not all there.
OdGeMatrix3d matrixFrom(const std::vector<double>& values, std::size_t first) {
  // Values fill rows 0 to 2 only, so row 3 keeps the constructed default; with first = 12 the
  // second transform comes from values[12..23].
  OdGeMatrix3d matrix;
  if (values.size() < first + 12) return matrix;
  for (unsigned row = 0; row < 3; ++row) {
    for (unsigned column = 0; column < 4; ++column) matrix(row, column) = values[first + row * 4 + column];
  }
  return matrix;
}

// The 360 handle inside the record's {ACAD_XDICTIONARY group, or 0.
std::uint64_t extensionDictionaryOf(const Record& record) {
  bool inGroup = false;
  for (const Group& group : record.groups) {
    // Any 102 text other than {ACAD_XDICTIONARY, such as the closing brace, ends the searched
    // region.
    if (group.code == 102) {
      inGroup = group.text == "{ACAD_XDICTIONARY";
      continue;
    }
    if (inGroup && group.code == 360) return handleValue(group.text);
  }
  return 0;
}

// Gives 0 when the entry is absent, so the next lookup of a chain then starts from 0.
std::uint64_t entryIn(const std::unordered_map<std::uint64_t, std::uint64_t>& entries, std::uint64_t dictionary) {
  auto found = entries.find(dictionary);
  return found == entries.end() ? 0 : found->second;
}

}  // namespace

void SpatialFilterRecords::takeDictionary(const Record& record) {
  const std::uint64_t handle = handleValue(record.text(5));
  std::string_view key;
  // key is the name from the latest group 3, and each following 350 or 360 handle belongs to it;
  // entries are stored under the dictionary's own handle.
  for (const Group& group : record.groups) {
    if (group.code == 3) key = group.text;
    if (group.code != 350 && group.code != 360) continue;
    if (key == "ACAD_FILTER") m_filterEntries[handle] = handleValue(group.text);
    if (key == "SPATIAL") m_spatialEntries[handle] = handleValue(group.text);
    if (key == "ACAD_XREC_ROUNDTRIP") m_roundtripEntries[handle] = handleValue(group.text);
  }
}

void SpatialFilterRecords::takeFilter(const Record& record) {
  auto filter = OdDbSpatialFilter::createObject();
  OdArray<OdGePoint2d> boundary;
  OdGeVector3d normal = OdGeVector3d::kZAxis;
  OdGePoint3d origin;
  std::vector<double> matrices;
  bool inFilter = false;
  bool afterBackFlag = false;
  for (const Group& group : record.groups) {
    // A 100 group with any other subclass text switches reading off again.
    if (group.code == 100) inFilter = group.text == "AcDbSpatialFilter";
    if (!inFilter) continue;
    switch (group.code) {
      // A 10 group starts a boundary point with y 0 and the next 20 group sets its y; a 20 before
      // any point is dropped.
      case 10: boundary.append(OdGePoint2d(group.real, 0.0)); break;
      case 20: if (!boundary.isEmpty()) boundary.last().y = group.real; break;
      case 210: normal.x = group.real; break;
      case 220: normal.y = group.real; break;
      case 230: normal.z = group.real; break;
      case 11: origin.x = group.real; break;
      case 21: origin.y = group.real; break;
      case 31: origin.z = group.real; break;
      case 71: filter->setEnabled(group.integer != 0); break;
      case 73: afterBackFlag = true; break;
      // Reals under 40 count as matrix values only after a 73 group; with 24 values the first 12
      // give the inverse block transform and the next 12 the clip transform.
      case 40: if (afterBackFlag) matrices.push_back(group.real); break;
      default: break;
    }
  }
  filter->setBoundary(boundary);
  filter->setNormal(normal);
  filter->setOrigin(origin);
  filter->setInverseBlockTransform(matrixFrom(matrices, 0));
  filter->setClipBoundTransform(matrixFrom(matrices, 12));
  const std::uint64_t handle = handleValue(record.text(5));
  m_filters[handle] = filter;
  const std::uint64_t dictionary = extensionDictionaryOf(record);
  if (dictionary != 0) m_filterDictionaries[handle] = dictionary;
}

void SpatialFilterRecords::takeXrecord(const Record& record) {
  OdArray<OdGePoint2d> boundary;
  bool inBoundary = false;
  for (const Group& group : record.groups) {
    if (group.code == 102) {
      inBoundary = group.text == "ACAD_INVERTEDCLIP_ROUNDTRIP";
      continue;
    }
    if (!inBoundary) continue;
    if (group.code == 10) boundary.append(OdGePoint2d(group.real, 0.0));
    if (group.code == 20 && !boundary.isEmpty()) boundary.last().y = group.real;
  }
  // Fewer than two points makes no boundary, so such an xrecord is not kept.
  if (boundary.size() >= 2) m_invertedBoundaries[handleValue(record.text(5))] = boundary;
}


void SpatialFilterRecords::resolve(ReadContext& context) const {
  if (m_filters.empty()) return;
  for (const ReadContext::ReferenceDictionary& link : context.referenceDictionaries()) {
    const std::uint64_t filterDictionary = entryIn(m_filterEntries, link.dictionary);
    const std::uint64_t filterHandle = entryIn(m_spatialEntries, filterDictionary);
    auto found = m_filters.find(filterHandle);
    if (found == m_filters.end()) continue;
    // Filter handle to its extension dictionary to its ACAD_XREC_ROUNDTRIP entry; when a link is
    // missing the filter is appended without an inverted boundary.
    const std::uint64_t roundtrip = entryIn(m_roundtripEntries, entryIn(m_filterDictionaries, filterHandle));
    auto inverted = m_invertedBoundaries.find(roundtrip);
    if (inverted != m_invertedBoundaries.end()) found->second->setInvertedBoundary(inverted->second);
    appendSpatialFilter(context, link.reference, found->second);
  }
}

}  // namespace dxf

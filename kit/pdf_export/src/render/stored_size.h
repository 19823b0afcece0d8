#pragma once
// What a drawing stores, measured for the export's work budget: its entities (in every block
// record) and their units, one per entity plus one per vertex, control or fit point, hatch edge
// and character of text, attributes included; and the widest lineweight any entity or layer
// states, which bounds how far a stroke reaches beyond an entity's extents.
#include <cstdint>

#include "db_database.h"
#include "db_entity.h"

namespace pdf_export {

struct StoredSize {
  std::uint64_t entities = 0;
  std::uint64_t units = 0;
  int largestLineWeight = 0;  // hundredths of a millimetre; 0 when none is stated
};

// The units one entity stores (at least 1).
std::uint64_t storedUnits(const OdDbEntity& entity);

// The entities of every block record of the database, their units and the largest lineweight
// of an entity or a layer.
StoredSize storedSize(OdDbDatabase& database);

}  // namespace pdf_export

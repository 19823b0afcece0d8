#pragma once
// What a drawing stores, measured for the export's work budget: its entities (in every block
// record) and their units, one per entity plus one per vertex, control or fit point, hatch edge
// and character of text, attributes included.
#include <cstdint>

#include "db_database.h"
#include "db_entity.h"

namespace pdf_export {

struct StoredSize {
  std::uint64_t entities = 0;
  std::uint64_t units = 0;
};

// The units one entity stores (at least 1).
std::uint64_t storedUnits(const OdDbEntity& entity);

// The entities of every block record of the database and their units.
StoredSize storedSize(OdDbDatabase& database);

}  // namespace pdf_export

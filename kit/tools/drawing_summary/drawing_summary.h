#pragma once
// A drawing's layouts (name, tab order, block record, paper, margins, plot type and window,
// scale, rotation), header variables and entity counts per block record, as JSON. The keys are
// those of the summaries the fixture generator writes beside each fixture, so both compare.
#include <nlohmann/json.hpp>
#include <string>

#include "db_database.h"
#include "db_entity.h"

// The DXF type name of an entity ("LINE", "LWPOLYLINE"...; the kept name of a proxy).
std::string drawingEntityTypeName(const OdDbEntity& entity);

// Layouts in tab order, with the fields of the generator's summaries; erased entities are not
// counted.
nlohmann::json summarizeDrawing(OdDbDatabase& database);

// Every entity of every block record with its handle, type and world extents ({} when it
// measures nothing): for finding which entity makes two readings of one drawing differ.
nlohmann::json entityExtents(OdDbDatabase& database);

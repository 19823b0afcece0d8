#pragma once
// Shared drawings probed for one entity type: rendered twice, with and without the entities of
// that type.
#include <functional>
#include <string>

#include "db_entity.h"

namespace pdf_test {

// Pixels of the first page of a drawing that change when the entities selected by hide are made
// invisible (extents, and so the page placement, stay the same). -1 when an export fails.
long long inkOf(const std::string& dxfPath, int page, const std::function<bool(const OdDbEntity&)>& hide);

// The shared drawing's path, or empty when the shared data is missing.
std::string sharedDrawing(const std::string& fileName);

}  // namespace pdf_test

#pragma once
// Size-marker block references: a reference of the named block placed inside a detected
// rectangle gives the scale at which the rectangle was drawn. The references are collected once
// and then looked up per rectangle. Nothing here writes trace lines.
#include <string>
#include <vector>

#include "db_database.h"
#include "ge_point3d.h"
#include "impl/RectDetector.h"
#include "od_string.h"

struct SizeMarkerReference {
  OdGePoint3d center;  // middle of the reference's geometric extents, world coordinates
  double scale = 0.0;  // largest absolute scale factor, above 1e-6
};

// The references of the block named blockName (ignoring case) in the block record of the layout
// named layoutName ("Model": model space also when the layout dictionary has no such entry), in
// the record's order. Passed over: objects that do not open or are not block references,
// references whose block definition is missing or does not open, references without extents
// and references whose scale factors are all at most 1e-6. Empty for a null drawing or an
// empty block name. Kit errors (an object of an unexpected class) pass to the caller.
std::vector<SizeMarkerReference> CollectSizeMarkerReferences(OdDbDatabasePtr pDb,
                                                             const std::string& layoutName,
                                                             const OdString& blockName);

// The scale of the first reference whose centre, projected along the rectangle's view
// direction, lies within the rectangle's extents (borders included); 0 when none does.
double GetBlockScaleInRect(const std::vector<SizeMarkerReference>& references,
                           const DetectedRect& rect);

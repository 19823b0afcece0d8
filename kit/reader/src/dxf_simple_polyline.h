#pragma once
// R12 drawings keep every 2D polyline as a heavy POLYLINE; CAD programs turn the simple ones into
// lightweight polylines when they open such a drawing, and so does the reader.
#include "db_heavy_polylines.h"
#include "db_polyline.h"

namespace dxf {

// Whether the 2D polyline can become a lightweight one without losing anything: no curve or
// spline fitting.
bool isSimple2dPolyline(const OdDb2dPolyline& polyline);

// The lightweight polyline with the same vertices, bulges, widths, closed flag, linetype
// generation, elevation, thickness, normal and entity properties (layer, colour, linetype,
// lineweight, visibility, transparency). It belongs to no database yet.
OdDbPolylinePtr toLightweightPolyline(const OdDb2dPolyline& polyline);

}  // namespace dxf

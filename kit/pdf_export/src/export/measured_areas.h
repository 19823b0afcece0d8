#pragma once
// What a viewer's measuring tool needs to read a page in drawing units: the label of the
// drawing's units and the scale of a transform onto the page.
#include <string>

#include "ge_matrix3d.h"
#include "od_db_enums.h"

namespace pdf_export {

// The short label of a unit of length ("mm", "ft", ...); "units" for unitless drawings.
std::string unitLabel(OdDb::UnitsValue units);

// Drawing units per page point of a transform onto the page (page x and y from its first two
// rows) when it maps every length of its view plane by one factor (a parallel view, turned or
// mirrored at will); 0 when it does not (stretched, sheared, singular or not finite), where no
// single scale can be stated.
double unitsPerPoint(const OdGeMatrix3d& toPage);

}  // namespace pdf_export

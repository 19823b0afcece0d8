/*
 * Supplies the two values a page's measured area records: the label of a drawing unit, and the
 * drawing units per page point of a transform. The scale comes from the lengths of the transform's
 * first two rows, restricted to their first three columns, and from the dot product of those rows.
 * It is reported only when the rows are equal in length and at right angles, and 0 otherwise.
 */
#include "export/measured_areas.h"

#include <cmath>

namespace pdf_export {

std::string unitLabel(OdDb::UnitsValue units) {
  switch (units) {
    case OdDb::kUnitsInches: return "in";
    case OdDb::kUnitsFeet: return "ft";
    case OdDb::kUnitsMiles: return "mi";
    case OdDb::kUnitsMillimeters: return "mm";
    case OdDb::kUnitsCentimeters: return "cm";
    case OdDb::kUnitsMeters: return "m";
    case OdDb::kUnitsKilometers: return "km";
    case OdDb::kUnitsMicroinches: return "uin";
    case OdDb::kUnitsMils: return "mil";
    case OdDb::kUnitsYards: return "yd";
    case OdDb::kUnitsAngstroms: return "Angstrom";
    case OdDb::kUnitsNanometers: return "nm";
    case OdDb::kUnitsMicrons: return "um";
    case OdDb::kUnitsDecimeters: return "dm";
    case OdDb::kUnitsDekameters: return "dam";
    case OdDb::kUnitsHectometers: return "hm";
    case OdDb::kUnitsGigameters: return "Gm";
    case OdDb::kUnitsAstronomical: return "AU";
    case OdDb::kUnitsLightYears: return "ly";
    case OdDb::kUnitsParsecs: return "pc";
    // This covers unitless drawings and any value not listed above.
    default: return "units";
  }
}

double unitsPerPoint(const OdGeMatrix3d& toPage) {
  double lengthX = 0.0, lengthY = 0.0, dot = 0.0;
  // Example: a quarter turn at scale 2 has rows (0,-2,0) and (2,0,0). Both lengths are 2 and the
  // dot product is 0, so the result is 1/2 = 0.5.
  for (unsigned column = 0; column < 3; ++column) {
    lengthX += toPage(0, column) * toPage(0, column);
    lengthY += toPage(1, column) * toPage(1, column);
    dot += toPage(0, column) * toPage(1, column);
  }
  lengthX = std::sqrt(lengthX);
  lengthY = std::sqrt(lengthY);
  // A zero-length x row means the transform is singular, so no scale can be given.
  if (!(lengthX > 0.0) || !std::isfinite(lengthX) || !std::isfinite(lengthY)) return 0.0;
  // Both page axes must see the view plane at one scale, at right angles.
  constexpr double kTolerance = 1e-9;
  // Both tolerances are relative to the row lengths, so they hold at any zoom.
  if (std::fabs(lengthX - lengthY) > kTolerance * lengthX) return 0.0;
  if (std::fabs(dot) > kTolerance * lengthX * lengthY) return 0.0;
  const double result = 1.0 / lengthX;
  return std::isfinite(result) ? result : 0.0;
}

}  // namespace pdf_export

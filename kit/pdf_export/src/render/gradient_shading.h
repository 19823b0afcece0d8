#pragma once
// The shading of a gradient hatch on the page. The gradient's name gives its shape: LINEAR
// (colour 1 to colour 2 along the angle), CYLINDER (colour 2 in the middle, colour 1 at both
// sides), SPHERICAL (colour 2 at the centre, colour 1 outside), HEMISPHERICAL (the same from the
// middle of the bottom side), CURVED (colour 2 at the bottom to colour 1 at the top, darkening
// late), and the INV forms with the two colours exchanged. The angle turns the shape about the
// hatch's centre; the shift moves its centre up to half the hatch's size back along the angle
// and up. One-colour gradients run from their colour to its shade (tint below 0.5, towards
// black) or tint (above, towards white).
#include <functional>

#include "db_hatch.h"
#include "ge_extents2d.h"
#include "render/color_mapper.h"
#include "render/page_canvas.h"
#include "writer/pdf_document.h"

namespace pdf_export {

// box: the hatch's boundary box in its own plane (OCS); toPage maps points of that plane to the
// page; pointsPerUnit is the page scale. fallback is the colour of a gradient colour that is
// neither an index nor a true colour. False when the hatch is no gradient or its box is empty.
bool gradientShading(const OdDbHatch& hatch, const OdGeExtents2d& box,
                     const std::function<PagePoint(const OdGePoint2d&)>& toPage, double pointsPerUnit,
                     const ColorMapper& colors, const DrawColor& fallback, pdf_writer::Shading& shading);

}  // namespace pdf_export

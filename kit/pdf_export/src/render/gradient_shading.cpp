/*
 * Turns a gradient hatch into an axial or radial PDF shading. kindOf reads the gradient name as a
 * shape plus an inversion flag. gradientColors picks the two mapped colours; in one-colour mode it
 * derives the second from the tint. gradientShading then places an axis or circle over the hatch's
 * box, turned by the gradient angle and moved by the shift, and maps it to page points. It returns
 * false when the hatch is not a gradient, the box is invalid or a point, or any coordinate is not
 * finite.
 */
#include "render/gradient_shading.h"

#include <cmath>
#include <cwctype>
#include <string>

namespace pdf_export {
namespace {

enum class GradientShape { kLinear, kCylinder, kSpherical, kHemispherical, kCurved };

struct GradientKind {
  GradientShape shape = GradientShape::kLinear;
  bool inverted = false;
};

GradientKind kindOf(const OdString& name) {
  std::wstring upper(name.c_str());
  for (wchar_t& ch : upper) ch = static_cast<wchar_t>(std::towupper(ch));
  GradientKind kind;
  // An "INV" prefix marks the inverted variant and is stripped, so "INVSPHERICAL" matches
  // SPHERICAL; a name matching none of the four shapes stays linear.
  if (upper.compare(0, 3, L"INV") == 0) {
    kind.inverted = true;
    upper.erase(0, 3);
  }
  if (upper == L"CYLINDER") kind.shape = GradientShape::kCylinder;
  else if (upper == L"SPHERICAL") kind.shape = GradientShape::kSpherical;
  else if (upper == L"HEMISPHERICAL") kind.shape = GradientShape::kHemispherical;
  else if (upper == L"CURVED") kind.shape = GradientShape::kCurved;
  return kind;
}

Rgb mix(const Rgb& from, const Rgb& to, double amount) {
  auto channel = [amount](std::uint8_t a, std::uint8_t b) {
    // The channels are promoted to int, so b < a does not wrap: a=200, b=100, amount 0.25 gives
    // 200 - 25 = 175.
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * amount));
  };
  return Rgb{channel(from.red, to.red), channel(from.green, to.green), channel(from.blue, to.blue)};
}

DrawColor drawColorOf(const OdCmEntityColor& color, const DrawColor& fallback) {
  if (color.isByColor()) return DrawColor::fromRgb(color.rgb());
  if (color.isByACI()) return DrawColor::fromIndex(color.colorIndex());
  return fallback;
}

// The gradient's two colours (the second of a one-colour gradient from its tint).
void gradientColors(const OdDbHatch& hatch, const ColorMapper& colors, const DrawColor& fallback, Rgb& first,
                    Rgb& second) {
  const OdArray<OdCmEntityColor>& stored = hatch.gradientColors();
  first = colors.map(stored.isEmpty() ? fallback : drawColorOf(stored[0], fallback));
  if (!hatch.gradientOneColorMode() && stored.size() >= 2) {
    second = colors.map(drawColorOf(stored[1], fallback));
    return;
  }
  double tint = hatch.shadeTintValue();
  if (!std::isfinite(tint)) tint = 0.5;
  tint = std::fmin(1.0, std::fmax(0.0, tint));
  // A tint of 0.5 keeps the first colour, lower tints darken it toward black and higher ones
  // lighten it toward white: tint 0.25 mixes half-way to black, and 1.0 gives white.
  second = tint < 0.5 ? mix(first, Rgb{0, 0, 0}, (0.5 - tint) * 2.0) : mix(first, Rgb{255, 255, 255}, (tint - 0.5) * 2.0);
}

pdf_writer::ShadingStop stop(double parameter, const Rgb& color) {
  pdf_writer::ShadingStop result;
  result.parameter = parameter;
  result.red = color.red;
  result.green = color.green;
  result.blue = color.blue;
  return result;
}

}  // namespace

bool gradientShading(const OdDbHatch& hatch, const OdGeExtents2d& box,
                     const std::function<PagePoint(const OdGePoint2d&)>& toPage, double pointsPerUnit,
                     const ColorMapper& colors, const DrawColor& fallback, pdf_writer::Shading& shading) {
  if (!hatch.isGradient() || !box.isValidExtents()) return false;
  const GradientKind kind = kindOf(hatch.gradientName());
  Rgb first, second;
  gradientColors(hatch, colors, fallback, first, second);
  const Rgb outer = kind.inverted ? second : first;  // colour 1 of the shape
  const Rgb inner = kind.inverted ? first : second;  // colour 2 of the shape

  // The box's centre and half sizes along the gradient's direction and across it.
  const double angle = std::isfinite(hatch.gradientAngle()) ? hatch.gradientAngle() : 0.0;
  const OdGeVector2d along(std::cos(angle), std::sin(angle));
  const OdGeVector2d across(-along.y, along.x);
  const double halfWidth = (box.maxPoint().x - box.minPoint().x) / 2.0;
  const double halfHeight = (box.maxPoint().y - box.minPoint().y) / 2.0;
  // This is the box's half extent projected on the direction: a 10×4 box (halves 5 and 2) at 90°
  // has along (0,1), so halfAlong is 2 and halfAcross is 5.
  const double halfAlong = std::fabs(halfWidth * along.x) + std::fabs(halfHeight * along.y);
  const double halfAcross = std::fabs(halfWidth * across.x) + std::fabs(halfHeight * across.y);
  double shift = std::isfinite(hatch.gradientShift()) ? hatch.gradientShift() : 0.0;
  shift = std::fmin(1.0, std::fmax(0.0, shift));
  // A shift of 1 moves the centre back along the direction by half of halfAlong and across it by
  // half of halfAcross; a shift of 0 keeps the box centre.
  const OdGePoint2d centre = box.minPoint() + OdGeVector2d(halfWidth, halfHeight) +
                             (along * -halfAlong + across * halfAcross) * (shift / 2.0);
  // When both half sizes are zero the box is a point and gives no axis or radius.
  if (!(halfAlong > 0.0 || halfAcross > 0.0)) return false;

  auto setAxis = [&](const OdGePoint2d& from, const OdGePoint2d& to) {
    const PagePoint a = toPage(from), b = toPage(to);
    shading.radial = false;
    shading.coords[0] = a.x;
    shading.coords[1] = a.y;
    shading.coords[2] = b.x;
    shading.coords[3] = b.y;
  };
  auto setCircle = [&](const OdGePoint2d& at, double radius) {
    const PagePoint c = toPage(at);
    shading.radial = true;
    // The start circle shares the centre and has radius 0, so parameter 0 is the centre and
    // parameter 1 is the outer circle.
    shading.coords[0] = shading.coords[3] = c.x;
    shading.coords[1] = shading.coords[4] = c.y;
    shading.coords[2] = 0.0;
    // The radius is scaled from drawing units to page points by the single factor pointsPerUnit.
    shading.coords[5] = radius * pointsPerUnit;
  };

  shading.stops.clear();
  shading.exponent = 1.0;
  switch (kind.shape) {
    case GradientShape::kLinear:
      setAxis(centre - along * halfAlong, centre + along * halfAlong);
      shading.stops = {stop(0.0, outer), stop(1.0, inner)};
      break;
    case GradientShape::kCylinder:
      setAxis(centre - along * halfAlong, centre + along * halfAlong);
      shading.stops = {stop(0.0, outer), stop(0.5, inner), stop(1.0, outer)};
      break;
    case GradientShape::kSpherical:
      // A radius equal to the half diagonal reaches every corner of the box.
      setCircle(centre, std::hypot(halfAlong, halfAcross));
      shading.stops = {stop(0.0, inner), stop(1.0, outer)};
      break;
    case GradientShape::kHemispherical:
      // The centre sits on the box's edge across the direction, and the doubled across size lets
      // the radius reach the far corners.
      setCircle(centre - across * halfAcross, std::hypot(halfAlong, 2.0 * halfAcross));
      shading.stops = {stop(0.0, inner), stop(1.0, outer)};
      break;
    case GradientShape::kCurved:
      setAxis(centre - across * halfAcross, centre + across * halfAcross);
      shading.stops = {stop(0.0, inner), stop(1.0, outer)};
      // Only this shape uses an exponent of 2; every other shape keeps the 1.0 set before the
      // switch.
      shading.exponent = 2.0;
      break;
  }
  // Non-finite values can come from toPage or pointsPerUnit, so the shading is rejected rather
  // than written.
  for (double coordinate : shading.coords) {
    if (!std::isfinite(coordinate)) return false;
  }
  return true;
}

}  // namespace pdf_export

/*
 * Works out where a layout's plotted area lands on a PDF page. pageUserUnit picks the user unit a
 * paper size needs. isPageDrawable rejects frames with non-finite sizes, negative margins or a
 * printable side under the minimum. placePlot turns the plot area's corners with
 * quarterTurnMatrix, picks a fitted or custom scale and an offset, then folds all three into one
 * plot-to-page matrix with the printable area as the clip. placePlot does not check the frame
 * itself.
 */
#include "render/page_placement.h"

#include <algorithm>
#include <cmath>

namespace pdf_export {
namespace {

constexpr double kTiny = 1e-12;

// Rotation by quarter turns, exact (no sine rounding).
OdGeMatrix3d quarterTurnMatrix(int quarterTurns) {
  OdGeMatrix3d matrix;
  double cosine = 1.0, sine = 0.0;
  // Maps any turn count into 0..3, so negative counts work too: -1 gives ((-1 % 4) + 4) % 4 = 3, a
  // clockwise quarter turn.
  switch (((quarterTurns % 4) + 4) % 4) {
    case 1: cosine = 0.0; sine = 1.0; break;
    case 2: cosine = -1.0; sine = 0.0; break;
    case 3: cosine = 0.0; sine = -1.0; break;
    default: break;
  }
  // Only the upper-left 2x2 block is written, with exact 0 and ±1 entries, so a turned rectangle
  // stays exactly axis-aligned.
  matrix(0, 0) = cosine;
  matrix(0, 1) = -sine;
  matrix(1, 0) = sine;
  matrix(1, 1) = cosine;
  return matrix;
}

}  // namespace

double pageUserUnit(const PageFrame& frame) {
  // An A0 long side of 1189 mm is about 3370 points, within the limit, so the unit is 1. A 6000 mm
  // side is about 17007.9 points, which needs 17007.9 / 14400 = 1.18110, rounded up to 1.1812.
  const double side = std::fmax(frame.paperWidth, frame.paperHeight) * kPointsPerMillimetre;
  if (!std::isfinite(side)) return 0.0;
  if (side <= kMaximumPageSidePoints) return 1.0;
  // Rounding up rather than to nearest keeps the side in user units (about 14398.8 in the example)
  // at or below the limit.
  const double unit = std::ceil(side / kMaximumPageSidePoints * 1e4) / 1e4;
  return unit <= kMaximumUserUnit ? unit : 0.0;
}

bool isPageDrawable(const PageFrame& frame) {
  const double values[] = {frame.paperWidth, frame.paperHeight, frame.leftMargin,
                           frame.rightMargin, frame.topMargin, frame.bottomMargin};
  for (double value : values) {
    if (!std::isfinite(value)) return false;
  }
  // NaN is already rejected above, so these comparisons only see finite values.
  if (frame.leftMargin < 0 || frame.rightMargin < 0 || frame.topMargin < 0 || frame.bottomMargin < 0) {
    return false;
  }
  return frame.printableWidth() >= kMinimumPrintableMillimetres &&
         frame.printableHeight() >= kMinimumPrintableMillimetres;
}

PlotPlacement placePlot(const PageFrame& frame, const PlotPlacementInput& input) {
  OdGeExtents2d area = input.plotArea;
  // An invalid area is replaced by a unit square, so the page is still produced.
  if (!area.isValidExtents()) area.set(OdGePoint2d(0, 0), OdGePoint2d(1, 1));

  // Turn the area's corners to find the turned extents.
  const OdGeMatrix3d turn = quarterTurnMatrix(input.quarterTurns);
  // All four corners go through the turn, so the extents enclose the turned rectangle whatever the
  // turn is.
  OdGeExtents2d turned;
  const OdGePoint2d corners[] = {area.minPoint(), area.maxPoint(),
                                 OdGePoint2d(area.minPoint().x, area.maxPoint().y),
                                 OdGePoint2d(area.maxPoint().x, area.minPoint().y)};
  for (const OdGePoint2d& corner : corners) {
    const OdGePoint3d p = OdGePoint3d(corner.x, corner.y, 0.0).transformBy(turn);
    turned.addPoint(OdGePoint2d(p.x, p.y));
  }
  const double areaWidth = turned.maxPoint().x - turned.minPoint().x;
  const double areaHeight = turned.maxPoint().y - turned.minPoint().y;
  const double printableWidth = frame.printableWidth();
  const double printableHeight = frame.printableHeight();

  double scale = input.millimetresPerUnit;
  // The custom scale is used only when fit is off and the scale is positive and finite. NaN fails
  // the `> 0.0` test and falls back to fitting.
  if (input.fit || !(scale > 0.0) || !std::isfinite(scale)) {
    double room = std::isfinite(input.strokeRoom) && input.strokeRoom > 0.0 ? 2.0 * input.strokeRoom : 0.0;
    // room covers strokeRoom on both sides. It is dropped once twice the room reaches the smaller
    // printable side, e.g. printable 10 mm with strokeRoom 3 gives room 6, and 12 >= 10 sets room
    // to 0.
    if (room * 2.0 >= std::min(printableWidth, printableHeight)) room = 0.0;
    // A side with no length yields HUGE_VAL, so the min picks the other side. If both sides are
    // degenerate, the result stays infinite and becomes 1 below.
    const double sx = areaWidth > kTiny ? (printableWidth - room) / areaWidth : HUGE_VAL;
    const double sy = areaHeight > kTiny ? (printableHeight - room) / areaHeight : HUGE_VAL;
    scale = std::min(sx, sy);
    if (!std::isfinite(scale)) scale = 1.0;  // a single point
  }

  double offsetX, offsetY;  // millimetres, where the turned area's lower-left corner goes
  if (input.centered) {
    // When the scaled area is larger than the printable area, the offset goes negative and the
    // overflow is left to the clip.
    offsetX = frame.leftMargin + (printableWidth - areaWidth * scale) / 2.0;
    offsetY = frame.bottomMargin + (printableHeight - areaHeight * scale) / 2.0;
  } else {
    offsetX = frame.leftMargin + input.originX;
    offsetY = frame.bottomMargin + input.originY;
  }

  // page = k * (scale * (turn * p - turnedMin) + offset)
  const double k = kPointsPerMillimetre;
  OdGeMatrix3d toPage = turn;
  // Scales rows 0 and 1 of the turn, including their translation column, which column 3 then
  // overwrites.
  for (int column = 0; column < 4; ++column) {
    toPage(0, column) *= scale * k;
    toPage(1, column) *= scale * k;
  }
  // Subtracting the scaled turned minimum puts the turned lower-left corner at the offset. For
  // example, area (0,0)-(10,5) turned once has minimum x -5, so with scale 1 it lands at offsetX.
  toPage(0, 3) = k * (offsetX - scale * turned.minPoint().x);
  toPage(1, 3) = k * (offsetY - scale * turned.minPoint().y);
  toPage(2, 2) = 0.0;  // flatten: the page has no depth

  PlotPlacement placement;
  placement.plotToPage = toPage;
  placement.millimetresPerUnit = scale;
  placement.clipMinX = k * frame.leftMargin;
  placement.clipMinY = k * frame.bottomMargin;
  placement.clipMaxX = k * (frame.paperWidth - frame.rightMargin);
  placement.clipMaxY = k * (frame.paperHeight - frame.topMargin);
  return placement;
}

}  // namespace pdf_export

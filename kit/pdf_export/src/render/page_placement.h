#pragma once
// Where a layout's plotted area lands on its page.
//
// The plotted area (in the layout's plot units: paper units for paper space, drawing units for
// model space, after the view transform) is turned by the plot rotation (counter-clockwise
// quarter turns about the origin), scaled (fitted uniformly into the printable area, or by the
// custom paper-millimetres-per-unit ratio) and moved (centred in the printable area, or its
// lower-left corner put at the printable area's lower-left corner plus the plot origin). The
// printable area is the paper minus its four margins; it is also the clip of the page.
#include "ge_extents2d.h"
#include "ge_matrix3d.h"

namespace pdf_export {

constexpr double kPointsPerMillimetre = 72.0 / 25.4;

struct PageFrame {
  double paperWidth = 210.0;  // millimetres
  double paperHeight = 297.0;
  double leftMargin = 0.0;
  double rightMargin = 0.0;
  double topMargin = 0.0;
  double bottomMargin = 0.0;

  double printableWidth() const { return paperWidth - leftMargin - rightMargin; }
  double printableHeight() const { return paperHeight - bottomMargin - topMargin; }
};

// The smallest printable side (mm) the exporter draws on; anything less is "page too small".
constexpr double kMinimumPrintableMillimetres = 1.0;

struct PlotPlacementInput {
  OdGeExtents2d plotArea;          // what to show, in plot units
  bool fit = true;                 // true: fit into the printable area
  double millimetresPerUnit = 1.0; // custom scale when fit is false (> 0)
  bool centered = true;
  double originX = 0.0;            // millimetres from the printable area's lower-left corner
  double originY = 0.0;
  int quarterTurns = 0;            // 0..3, counter-clockwise
  double strokeRoom = 0.0;         // fit: millimetres kept free on every side (half the widest stroke)
};

struct PlotPlacement {
  OdGeMatrix3d plotToPage;  // plot units -> page points (x, y; z ignored)
  double millimetresPerUnit = 1.0;  // the scale in effect
  // The printable area in page points (the page's clip).
  double clipMinX = 0.0, clipMinY = 0.0, clipMaxX = 0.0, clipMaxY = 0.0;
};

bool isPageDrawable(const PageFrame& frame);

// The largest page side the PDF format states in its default unit of a point (200 inches).
constexpr double kMaximumPageSidePoints = 14400.0;
// The largest user unit viewers honour: a page side of 14400 such units is about 381 km.
constexpr double kMaximumUserUnit = 75000.0;
// The user unit (points per page unit) a page of the frame needs: 1 up to the default limit,
// else the ratio rounded up to the four decimals written; 0 when even kMaximumUserUnit is too
// small (or the size is not finite), a page no PDF can state.
double pageUserUnit(const PageFrame& frame);

// The placement of a plotted area; an empty or invalid area is taken as a unit square at the
// origin so the page is still made (blank). A fit of a degenerate area (a line) uses the side
// that has a length; it keeps strokeRoom free around the area while the printable area is more
// than twice as large.
PlotPlacement placePlot(const PageFrame& frame, const PlotPlacementInput& input);

}  // namespace pdf_export

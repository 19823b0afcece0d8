#pragma once
// The outline of one glyph as path commands, in glyph space.
//
// Glyph space: origin at the glyph's origin on the baseline, x to the right, y up, and one unit
// equal to the font's cap height. CAD text height is the height of capital letters, so a glyph
// placed with a scale of h (the text height) stands h tall when it is a capital. Outlines are
// filled with the non-zero winding rule (TrueType and CFF outlines are drawn for it), except the
// strokes of shape fonts, which are open paths drawn with the text's pen; a glyph without
// contours (a space) has no commands.
#include <vector>

#include "ge_point2d.h"

namespace TD_FONT {

enum class PathCommandKind { kMoveTo, kLineTo, kQuadTo, kCubicTo, kClose };

// points[] used: kMoveTo/kLineTo 1 (end), kQuadTo 2 (control, end), kCubicTo 3 (control 1,
// control 2, end), kClose none. Each contour starts with kMoveTo; a filled outline's contours end
// with kClose, a stroked one's are open.
struct PathCommand {
  PathCommandKind kind = PathCommandKind::kMoveTo;
  OdGePoint2d points[3];
};

struct GlyphOutline {
  std::vector<PathCommand> commands;
  int contourCount = 0;
  // Bounds of the outline's points (control points included); all 0 for an empty outline.
  double minX = 0.0;
  double minY = 0.0;
  double maxX = 0.0;
  double maxY = 0.0;

  // Strokes to draw with the text's pen rather than an area to fill (shape fonts).
  bool stroked = false;

  bool isEmpty() const { return commands.empty(); }
};

// Sets the bounds of the outline's points.
void computeOutlineBounds(GlyphOutline& outline);

}  // namespace TD_FONT

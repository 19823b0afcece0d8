#pragma once
// The outline of one glyph as path commands, in glyph space.
//
// Glyph space: origin at the glyph's origin on the baseline, x to the right, y up, and one unit
// equal to the font's cap height. CAD text height is the height of capital letters, so a glyph
// placed with a scale of h (the text height) stands h tall when it is a capital. Outlines are
// filled with the non-zero winding rule (TrueType and CFF outlines are drawn for it); a glyph
// without contours (a space) has no commands.
#include <vector>

#include "ge_point2d.h"

namespace TD_FONT {

enum class PathCommandKind { kMoveTo, kLineTo, kQuadTo, kCubicTo, kClose };

// points[] used: kMoveTo/kLineTo 1 (end), kQuadTo 2 (control, end), kCubicTo 3 (control 1,
// control 2, end), kClose none. Each contour starts with kMoveTo and ends with kClose.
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

  bool isEmpty() const { return commands.empty(); }
};

}  // namespace TD_FONT

#pragma once
// The duplicate and containment filter of rectangle detection.

#include <vector>

#include "impl/RectDetector.h"

namespace sheetcast {
namespace impl {

// Drops, keeping the order of the rest: rectangles with a coordinate that is not finite; of two
// rectangles whose corners agree within max(0.1 % of the earlier one's width or height, 1e-4)
// the later; of two nested ones (inner within the outer enlarged by max(1 % of its size, 2.0)
// per axis) the inner; when each holds the other, the earlier survives. Rectangles are compared
// in list order, a dropped one no longer takes part.
void DropDuplicateAndNestedRects(std::vector<DetectedRect>& rects);

}  // namespace impl
}  // namespace sheetcast

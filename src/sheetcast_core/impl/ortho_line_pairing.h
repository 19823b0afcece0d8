#pragma once
// Rectangles from pairs of horizontal lines joined by vertical ones.

#include <vector>

#include "ge_extents2d.h"
#include "impl/ortho_lines.h"

namespace sheetcast {
namespace impl {

// For every pair of hLines (merged and in merge order) at least minSize apart, of equal length and
// with ends that agree (within 0.2 % of their mean length), whose left and right ends are both
// reached by a vertical line of verticals spanning the pair (within 0.2 % of its height): the
// rectangle between them. In the order of the pairs: by the first line, then by the second.
// The search has a work budget far above what drawings of sheets need; past it (thousands of
// equal lines stacked in one column) the pairs not yet tried give nothing.
std::vector<OdGeExtents2d> PairRectangles(const OrthoLineList& hLines,
                                          const OrthoLineIndex& verticals, double minSize);

}  // namespace impl
}  // namespace sheetcast

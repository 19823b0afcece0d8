#pragma once
// Linetype and hatch dash patterns as PDF dash arrays.
#include <vector>

namespace pdf_export {

// pattern: dash > 0, gap < 0, dot 0, in drawing units; pointsPerUnit converts to page points.
// Returns alternating on/off lengths starting with "on" and of even count, or an empty array
// (a solid line) when the pattern has no gap or repeats more finely than a point.
std::vector<double> dashArray(const std::vector<double>& pattern, double pointsPerUnit);

}  // namespace pdf_export

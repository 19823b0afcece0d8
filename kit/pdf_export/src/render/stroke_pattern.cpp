#include "render/stroke_pattern.h"

#include <cmath>

namespace pdf_export {
namespace {

constexpr double kFinestRepeatPoints = 1.0;
constexpr std::size_t kMaximumEntries = 16;

}  // namespace

std::vector<double> dashArray(const std::vector<double>& pattern, double pointsPerUnit) {
  if (!(pointsPerUnit > 0.0) || !std::isfinite(pointsPerUnit)) return {};
  // Merge runs of the same kind: entries alternate on (even index) and off (odd index).
  std::vector<double> merged;
  bool hasGap = false;
  double total = 0.0;
  for (double length : pattern) {
    if (!std::isfinite(length)) continue;
    const bool on = length >= 0.0;
    const double points = std::fabs(length) * pointsPerUnit;
    hasGap = hasGap || !on;
    total += points;
    const bool lastIsOn = merged.size() % 2 == 1;
    if (!merged.empty() && on == lastIsOn) {
      merged.back() += points;
    } else if (merged.empty() && !on) {
      merged.push_back(0.0);  // starts with a gap: a zero dash first
      merged.push_back(points);
    } else {
      merged.push_back(points);
    }
  }
  if (!hasGap || total < kFinestRepeatPoints) return {};
  if (merged.size() % 2 == 1) {
    // Ends with a dash: it joins the first dash of the next repetition.
    merged.front() += merged.back();
    merged.pop_back();
  }
  if (merged.size() > kMaximumEntries) merged.resize(kMaximumEntries);
  return merged;
}

}  // namespace pdf_export

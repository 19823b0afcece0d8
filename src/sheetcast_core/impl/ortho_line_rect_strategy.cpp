// The line-segment strategy of rectangle detection.
#include "impl/RectDetector.h"

std::vector<DetectedRect> OrthoLineRectDetectStrategy::Detect(
    OdDbDatabasePtr /*pDb*/, OdDbObjectId /*btrId*/, const std::string& /*layoutName*/,
    double /*minSize*/, const sheetcast::impl::PlaneProjection2D& /*projection*/) {
  return std::vector<DetectedRect>();
}

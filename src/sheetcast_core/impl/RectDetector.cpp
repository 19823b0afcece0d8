/*
 * Finds the rectangles of one layout by turning the layout name into a block record, deriving the
 * drawing plane from that record's geometric extents, and running every registered strategy in
 * turn over the same record with one shared projection. The strategies' results are concatenated
 * in strategy order, then duplicates and nested rectangles are dropped and the rest sorted into
 * page order. Because the duplicate filter keeps the earlier of two equal rectangles, a rectangle
 * found by both the polyline and the line-segment strategy survives as the polyline one.
 */
#include "impl/RectDetector.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "db_block_table.h"
#include "db_dictionary.h"
#include "db_layout.h"
#include "ge_extents3d.h"
#include "impl/frame_sort_utils.h"
#include "impl/rect_overlap_filter.h"
#include "utils/string_utils.h"

namespace {

const double kDefaultMinSize = 0.1;

// The block record of the layout: model space for "Model" and "", else the layout dictionary's
// entry of that name; the null id when there is none.
OdDbObjectId FindLayoutBlockRecord(const OdDbDatabasePtr& pDb, const std::string& layoutName) {
  // The comparison is exact, so "model" or "MODEL" is looked up in the layout dictionary instead
  // of going to model space.
  if (layoutName.empty() || layoutName == "Model") {
    return pDb->getModelSpaceId();
  }
  const OdDbObjectId dictionaryId = pDb->getLayoutDictionaryId(true);
  if (dictionaryId.isNull()) {
    return OdDbObjectId();
  }
  OdDbDictionaryPtr dictionary = dictionaryId.safeOpenObject(OdDb::kForRead, false);
  // The UTF-8 name is converted to the kit's string type before the dictionary lookup.
  const OdString wLayoutName = sheetcast::StringUtils::ToOdString(layoutName);
  if (dictionary.isNull() || !dictionary->has(wLayoutName)) {
    return OdDbObjectId();
  }
  OdDbLayoutPtr layout = dictionary->getAt(wLayoutName).safeOpenObject(OdDb::kForRead, false);
  return layout.isNull() ? OdDbObjectId() : layout->getBlockTableRecordId();
}

// The plane of the record's geometry; XY when the record does not open or has no extents.
sheetcast::impl::DrawingPlaneAxis PlaneOfBlockRecord(OdDbObjectId btrId) {
  if (btrId.isNull()) {
    return sheetcast::impl::DrawingPlaneAxis::kXY;
  }
  OdDbBlockTableRecordPtr record = btrId.safeOpenObject(OdDb::kForRead, false);
  OdGeExtents3d extents;
  if (record.isNull() || record->getGeomExtents(extents) != eOk) {
    return sheetcast::impl::DrawingPlaneAxis::kXY;
  }
  // The plane comes from the extents of the whole record, so every strategy searches in that one
  // plane.
  return sheetcast::impl::DetectDrawingPlane(extents);
}

}  // namespace

RectDetector::RectDetector() {
  AddStrategy(std::make_shared<PolylineRectDetectStrategy>());
  AddStrategy(std::make_shared<OrthoLineRectDetectStrategy>());
}

void RectDetector::AddStrategy(std::shared_ptr<IRectDetectStrategy> strategy) {
  if (strategy) {
    m_strategies.push_back(std::move(strategy));
  }
}

std::vector<DetectedRect> RectDetector::DetectRects(OdDbDatabasePtr pDb, const std::string& layoutName,
                                                    double minSize) {
  // Written as a negated test so that NaN fails it too: a minSize of 0, -1 or NaN becomes 0.1.
  if (!(minSize > 0.0)) {
    minSize = kDefaultMinSize;
  }
  std::vector<DetectedRect> frames;
  if (pDb.isNull()) {
    return frames;
  }
  const OdDbObjectId btrId = FindLayoutBlockRecord(pDb, layoutName);
  if (btrId.isNull()) {
    return frames;
  }
  // One projection for all strategies keeps their extents in the same plane, which the duplicate
  // and nesting filter needs in order to compare them.
  const sheetcast::impl::DrawingPlaneAxis plane = PlaneOfBlockRecord(btrId);
  const OdGeVector3d viewDir = sheetcast::impl::ResolveViewDirection(pDb, plane);
  const sheetcast::impl::PlaneProjection2D projection(viewDir);
  for (const std::shared_ptr<IRectDetectStrategy>& strategy : m_strategies) {
    std::vector<DetectedRect> strategyFrames = strategy->Detect(pDb, btrId, layoutName, minSize, projection);
    frames.insert(frames.end(), std::make_move_iterator(strategyFrames.begin()),
                  std::make_move_iterator(strategyFrames.end()));
  }
  // Filtering runs before sorting, so insertion order, meaning strategy order and then each
  // strategy's own order, decides which of two duplicates is kept.
  sheetcast::impl::DropDuplicateAndNestedRects(frames);
  sheetcast::impl::SortByYOverlapRows(frames);
  return frames;
}

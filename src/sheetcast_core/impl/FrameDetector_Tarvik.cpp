#include "impl/FrameDetector_Tarvik.h"

#include <cmath>
#include <cwchar>
#include <utility>

#include "db_block_reference.h"
#include "db_block_table.h"
#include "db_dictionary.h"
#include "db_layout.h"
#include "ge_extents3d.h"
#include "impl/frame_sort_utils.h"
#include "od_string.h"

namespace sheetcast {

namespace {

const double kSmallestScale = 1e-6;

// The layout's block record: the dictionary's layout of that name, else model space for exactly
// "Model"; the null id when neither.
OdDbObjectId FindLayoutBlockRecord(const OdDbDatabasePtr& pDb, const std::wstring& layoutName) {
  const OdDbObjectId dictionaryId = pDb->getLayoutDictionaryId(true);
  OdDbDictionaryPtr dictionary;
  if (!dictionaryId.isNull()) {
    dictionary = dictionaryId.safeOpenObject(OdDb::kForRead, false);
  }
  const OdString name(layoutName);
  if (!dictionary.isNull() && dictionary->has(name)) {
    OdDbLayoutPtr layout = dictionary->getAt(name).safeOpenObject(OdDb::kForRead, false);
    return layout.isNull() ? OdDbObjectId() : layout->getBlockTableRecordId();
  }
  if (layoutName == OdDbLayout::kModelLayoutName) {
    return pDb->getModelSpaceId();
  }
  return OdDbObjectId();
}

bool MatchesAnyName(const OdString& blockName, const std::vector<OdString>& names) {
  for (const OdString& name : names) {
    if (wcscasecmp(blockName.c_str(), name.c_str()) == 0) {
      return true;
    }
  }
  return false;
}

bool IsFiniteBox(const OdGeExtents3d& box) {
  const OdGePoint3d& low = box.minPoint();
  const OdGePoint3d& high = box.maxPoint();
  return std::isfinite(low.x) && std::isfinite(low.y) && std::isfinite(low.z) &&
         std::isfinite(high.x) && std::isfinite(high.y) && std::isfinite(high.z);
}

double LargestScaleFactor(const OdDbBlockReference& reference) {
  const OdGeScale3d& factors = reference.scaleFactors();
  const double largest =
      std::fmax(std::fabs(factors.sx), std::fmax(std::fabs(factors.sy), std::fabs(factors.sz)));
  return largest >= kSmallestScale ? largest : 1.0;  // NaN factors give 1.0 as well
}

// The reference's frame when its block is one of names and it has finite, non-empty extents.
bool FrameOfReference(const OdDbBlockReference& reference, const std::vector<OdString>& names,
                      DetectedFrame_Tarvik& frame) {
  const OdDbObjectId blockId = reference.blockTableRecord();
  if (blockId.isNull()) {
    return false;
  }
  OdDbBlockTableRecordPtr block = blockId.safeOpenObject(OdDb::kForRead, false);
  if (block.isNull() || !MatchesAnyName(block->getName(), names)) {
    return false;
  }
  OdGeExtents3d box;
  if (reference.getGeomExtents(box) != eOk || !box.isValidExtents() || !IsFiniteBox(box)) {
    return false;
  }
  frame.extents.set(box.minPoint().convert2d(), box.maxPoint().convert2d());
  frame.blockName = block->getName().c_str();
  frame.scale = LargestScaleFactor(reference);
  return true;
}

}  // namespace

std::vector<DetectedFrame_Tarvik> FrameDetector_Tarvik::DetectFrames(
    OdDbDatabasePtr pDb, const std::wstring& layoutName, const std::vector<std::wstring>& blockNames) {
  std::vector<DetectedFrame_Tarvik> frames;
  if (pDb.isNull()) {
    return frames;
  }
  std::vector<OdString> odBlockNames;
  odBlockNames.reserve(blockNames.size());
  for (const std::wstring& name : blockNames) {
    odBlockNames.emplace_back(name);
  }
  const OdDbObjectId layoutBtrId = FindLayoutBlockRecord(pDb, layoutName);
  if (layoutBtrId.isNull()) {
    return frames;
  }
  OdDbBlockTableRecordPtr record = layoutBtrId.safeOpenObject(OdDb::kForRead, false);
  if (record.isNull()) {
    return frames;
  }
  for (OdDbObjectIteratorPtr it = record->newIterator(true, true, false); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->objectId().safeOpenObject(OdDb::kForRead, false);
    if (entity.isNull() || !entity->isKindOf(OdDbBlockReference::desc())) {
      continue;
    }
    OdDbBlockReferencePtr reference = entity;
    DetectedFrame_Tarvik frame;
    if (FrameOfReference(*reference, odBlockNames, frame)) {
      frame.layoutName = layoutName;
      frames.push_back(std::move(frame));
    }
  }
  impl::SortByYOverlapRows(frames);
  return frames;
}

}  // namespace sheetcast

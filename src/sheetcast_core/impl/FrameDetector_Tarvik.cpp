#include "impl/FrameDetector_Tarvik.h"

#include <cmath>
#include <cwchar>
#include <unordered_map>
#include <utility>

#include "db_block_reference.h"
#include "db_block_table.h"
#include "db_dictionary.h"
#include "db_layout.h"
#include "ge_extents3d.h"
#include "impl/entity_walk.h"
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

// Which blocks are frame blocks, answered once per block: a drawing may hold a million
// references of a block that is none.
class FrameBlocks {
 public:
  explicit FrameBlocks(const std::vector<OdString>& names) : m_names(names) {}

  // The block when it is one of names; null for a null id, a block that is missing or erased,
  // and one of another name. An id of another class raises the kit's class error.
  const OdDbBlockTableRecord* FrameBlock(OdDbObjectId blockId) {
    if (blockId.isNull()) {
      return nullptr;
    }
    const auto known = m_answers.find(blockId);
    if (known != m_answers.end()) {
      return known->second;
    }
    OdDbBlockTableRecordPtr block = blockId.safeOpenObject(OdDb::kForRead, false);
    const OdDbBlockTableRecord* answer =
        block.isNull() || !MatchesAnyName(block->getName(), m_names) ? nullptr : block.get();
    m_answers.emplace(blockId, answer);
    return answer;  // kept alive by the drawing
  }

 private:
  const std::vector<OdString>& m_names;
  std::unordered_map<OdDbObjectId, const OdDbBlockTableRecord*> m_answers;
};

// The frame of a reference to the frame block block, when its extents are finite and not empty.
bool FrameOfReference(const OdDbBlockReference& reference, const OdDbBlockTableRecord& block,
                      DetectedFrame_Tarvik& frame) {
  OdGeExtents3d box;
  if (reference.getGeomExtents(box) != eOk || !box.isValidExtents() || !IsFiniteBox(box)) {
    return false;
  }
  frame.extents.set(box.minPoint().convert2d(), box.maxPoint().convert2d());
  frame.blockName = block.getName().c_str();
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
  FrameBlocks frameBlocks(odBlockNames);
  const OdRxClass* const referenceClass = OdDbBlockReference::desc();
  impl::ForEachEntity(*record, [&](const OdDbEntity& entity) {
    if (!entity.isKindOf(referenceClass)) {
      return;
    }
    const auto& reference = static_cast<const OdDbBlockReference&>(entity);
    const OdDbBlockTableRecord* block = frameBlocks.FrameBlock(reference.blockTableRecord());
    DetectedFrame_Tarvik frame;
    if (block != nullptr && FrameOfReference(reference, *block, frame)) {
      frame.layoutName = layoutName;
      frames.push_back(std::move(frame));
    }
  });
  impl::SortByYOverlapRows(frames);
  return frames;
}

}  // namespace sheetcast

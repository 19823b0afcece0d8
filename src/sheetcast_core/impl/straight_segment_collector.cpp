#include "impl/straight_segment_collector.h"

#include <algorithm>
#include <vector>

#include "db_block_reference.h"
#include "db_block_table.h"
#include "db_curves.h"
#include "db_polyline.h"
#include "ge_matrix3d.h"
#include "impl/entity_visibility.h"

namespace sheetcast {
namespace impl {

namespace {

class SegmentWalk {
 public:
  SegmentWalk(const StraightSegmentSink& sink, const SegmentCollectionLimits& limits)
      : m_sink(sink), m_limits(limits) {}

  void Walk(OdDbObjectId btrId, const OdGeMatrix3d& trans) {
    if (btrId.isNull()) {
      return;
    }
    OdDbBlockTableRecordPtr pBTR = btrId.safeOpenObject(OdDb::kForRead, false);
    if (pBTR.isNull()) {
      return;
    }
    m_path.push_back(btrId);
    for (OdDbObjectIteratorPtr it = pBTR->newIterator(true, true, false); !it->done(); it->step()) {
      if (m_path.size() > 1) {
        ++m_referenceVisits;
      }
      VisitEntity(it->objectId(), trans);
    }
    m_path.pop_back();
  }

 private:
  void VisitEntity(OdDbObjectId entityId, const OdGeMatrix3d& trans) {
    OdDbEntityPtr pEnt = entityId.safeOpenObject(OdDb::kForRead, false);
    if (!IsEntityVisible(pEnt)) {
      return;
    }
    if (pEnt->isKindOf(OdDbBlockReference::desc())) {
      EnterReference(OdDbBlockReferencePtr(pEnt), trans);
    } else if (pEnt->isKindOf(OdDbLine::desc())) {
      EmitLine(OdDbLinePtr(pEnt), trans);
    } else if (pEnt->isKindOf(OdDbPolyline::desc())) {
      EmitPolyline(OdDbPolylinePtr(pEnt), trans);
    }
  }

  bool MayEnter(OdDbObjectId blockId) const {
    if (blockId.isNull() || static_cast<int>(m_path.size()) > m_limits.maxNesting ||
        m_referenceVisits >= m_limits.referenceVisitBudget) {
      return false;
    }
    return std::find(m_path.begin(), m_path.end(), blockId) == m_path.end();
  }

  void EnterReference(const OdDbBlockReferencePtr& pRef, const OdGeMatrix3d& trans) {
    const OdDbObjectId blockId = pRef->blockTableRecord();
    if (!MayEnter(blockId)) {
      return;
    }
    ++m_referenceVisits;
    Walk(blockId, trans * pRef->blockTransform());
  }

  void EmitLine(const OdDbLinePtr& pLine, const OdGeMatrix3d& trans) {
    OdGePoint3d start = pLine->startPoint();
    OdGePoint3d end = pLine->endPoint();
    m_sink(start.transformBy(trans), end.transformBy(trans));
  }

  void EmitPolyline(const OdDbPolylinePtr& pPoly, const OdGeMatrix3d& trans) {
    const unsigned numVerts = pPoly->numVerts();
    const bool closed = pPoly->isClosed();
    if (numVerts == 0 || (numVerts == 1 && !closed)) {
      return;
    }
    const unsigned segments = closed ? numVerts : numVerts - 1;
    for (unsigned i = 0; i < segments; ++i) {
      if (pPoly->segType(i) != OdDbPolyline::kLine) {
        continue;
      }
      OdGePoint3d start;
      OdGePoint3d end;
      pPoly->getPointAt(i, start);
      pPoly->getPointAt((i + 1) % numVerts, end);
      m_sink(start.transformBy(trans), end.transformBy(trans));
    }
  }

  const StraightSegmentSink& m_sink;
  const SegmentCollectionLimits& m_limits;
  std::vector<OdDbObjectId> m_path;  // the record walked and the blocks entered on the way to it
  long long m_referenceVisits = 0;
};

}  // namespace

void CollectStraightSegments(OdDbObjectId btrId, const StraightSegmentSink& sink,
                             const SegmentCollectionLimits& limits) {
  SegmentWalk walk(sink, limits);
  walk.Walk(btrId, OdGeMatrix3d::kIdentity);
}

}  // namespace impl
}  // namespace sheetcast

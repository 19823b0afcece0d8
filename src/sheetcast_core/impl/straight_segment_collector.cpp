#include "impl/straight_segment_collector.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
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

struct Segment {
  OdGePoint3d start;
  OdGePoint3d end;
};

struct NestedReference {
  OdDbObjectId blockId;
  OdGeMatrix3d blockTransform;
};

// What one block record contributes, in its own coordinates: its visible straight segments and
// its visible references, each in the record's order.
struct BlockContent {
  std::vector<Segment> segments;
  std::vector<NestedReference> references;
};

using SegmentOut = std::function<void(const Segment&)>;
using ReferenceOut = std::function<void(const NestedReference&)>;

void EmitPolylineSegments(const OdDbPolyline& polyline, const SegmentOut& segmentOut) {
  const unsigned numVerts = polyline.numVerts();
  const bool closed = polyline.isClosed();
  if (numVerts == 0 || (numVerts == 1 && !closed)) {
    return;
  }
  const unsigned segments = closed ? numVerts : numVerts - 1;
  for (unsigned i = 0; i < segments; ++i) {
    if (polyline.segType(i) != OdDbPolyline::kLine) {
      continue;
    }
    Segment segment;
    polyline.getPointAt(i, segment.start);
    polyline.getPointAt((i + 1) % numVerts, segment.end);
    segmentOut(segment);
  }
}

// Hands the visible entity's straight segments, or the reference it is, to the outputs.
void EmitEntity(const OdDbEntityPtr& pEnt, const SegmentOut& segmentOut, const ReferenceOut& referenceOut) {
  if (!IsEntityVisible(pEnt)) {
    return;
  }
  // The kind is tested first, so the plain casts below are safe (and spare a checked cast for
  // each of millions of segments).
  if (pEnt->isKindOf(OdDbBlockReference::desc())) {
    const auto* pRef = static_cast<const OdDbBlockReference*>(pEnt.get());
    referenceOut(NestedReference{pRef->blockTableRecord(), pRef->blockTransform()});
  } else if (pEnt->isKindOf(OdDbLine::desc())) {
    const auto* pLine = static_cast<const OdDbLine*>(pEnt.get());
    segmentOut(Segment{pLine->startPoint(), pLine->endPoint()});
  } else if (pEnt->isKindOf(OdDbPolyline::desc())) {
    EmitPolylineSegments(*static_cast<const OdDbPolyline*>(pEnt.get()), segmentOut);
  }
}

void EmitRecord(const OdDbBlockTableRecord& record, const SegmentOut& segmentOut,
                const ReferenceOut& referenceOut) {
  for (OdDbObjectIteratorPtr it = record.newIterator(true, true, false); !it->done(); it->step()) {
    EmitEntity(it->objectId().safeOpenObject(OdDb::kForRead, false), segmentOut, referenceOut);
  }
}

BlockContent ReadBlockContent(const OdDbBlockTableRecord& record) {
  BlockContent content;
  EmitRecord(
      record, [&](const Segment& segment) { content.segments.push_back(segment); },
      [&](const NestedReference& reference) { content.references.push_back(reference); });
  return content;
}

// Walks the record and, through references, the blocks it draws. Every block is read once; its
// content is then replayed through each reference's transform.
class SegmentWalk {
 public:
  SegmentWalk(const StraightSegmentSink& sink, const SegmentCollectionLimits& limits)
      : m_sink(sink), m_limits(limits) {}

  // The walked record itself is streamed: its entities are met once.
  void WalkTop(OdDbObjectId btrId) {
    if (btrId.isNull()) {
      return;
    }
    OdDbBlockTableRecordPtr pBTR = btrId.safeOpenObject(OdDb::kForRead, false);
    if (pBTR.isNull()) {
      return;
    }
    m_path.push_back(btrId);
    EmitRecord(
        *pBTR, [&](const Segment& segment) { m_sink(segment.start, segment.end); },
        [&](const NestedReference& reference) { Enter(reference, OdGeMatrix3d::kIdentity); });
    m_path.pop_back();
  }

 private:
  void Enter(const NestedReference& reference, const OdGeMatrix3d& trans) {
    if (MayEnter(reference.blockId)) {
      ++m_referenceVisits;
      Walk(reference.blockId, trans * reference.blockTransform);
    }
  }

  void Walk(OdDbObjectId btrId, const OdGeMatrix3d& trans) {
    const BlockContent* content = ContentOf(btrId);
    if (content == nullptr) {
      return;
    }
    m_path.push_back(btrId);
    for (const Segment& segment : content->segments) {
      if (++m_referenceVisits > m_limits.referenceVisitBudget) {
        break;
      }
      OdGePoint3d start = segment.start;
      OdGePoint3d end = segment.end;
      m_sink(start.transformBy(trans), end.transformBy(trans));
    }
    for (const NestedReference& reference : content->references) {
      Enter(reference, trans);
    }
    m_path.pop_back();
  }

  // The block's content, read on first use; null when the record does not open.
  const BlockContent* ContentOf(OdDbObjectId btrId) {
    if (btrId.isNull()) {
      return nullptr;
    }
    const auto known = m_contents.find(btrId);
    if (known != m_contents.end()) {
      return &known->second;
    }
    OdDbBlockTableRecordPtr pBTR = btrId.safeOpenObject(OdDb::kForRead, false);
    if (pBTR.isNull()) {
      return nullptr;
    }
    return &m_contents.emplace(btrId, ReadBlockContent(*pBTR)).first->second;
  }

  bool MayEnter(OdDbObjectId blockId) const {
    if (blockId.isNull() || static_cast<int>(m_path.size()) > m_limits.maxNesting ||
        m_referenceVisits >= m_limits.referenceVisitBudget) {
      return false;
    }
    return std::find(m_path.begin(), m_path.end(), blockId) == m_path.end();
  }

  const StraightSegmentSink& m_sink;
  const SegmentCollectionLimits& m_limits;
  std::unordered_map<OdDbObjectId, BlockContent> m_contents;
  std::vector<OdDbObjectId> m_path;  // the record walked and the blocks entered on the way
  long long m_referenceVisits = 0;
};

}  // namespace

void CollectStraightSegments(OdDbObjectId btrId, const StraightSegmentSink& sink,
                             const SegmentCollectionLimits& limits) {
  SegmentWalk walk(sink, limits);
  walk.WalkTop(btrId);
}

}  // namespace impl
}  // namespace sheetcast

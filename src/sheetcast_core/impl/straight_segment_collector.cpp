#include "impl/straight_segment_collector.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "db_block_reference.h"
#include "db_block_table.h"
#include "db_curves.h"
#include "db_polyline.h"
#include "ge_matrix3d.h"
#include "impl/entity_visibility.h"
#include "impl/entity_walk.h"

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

// The entity classes a walk tells apart.
struct SegmentClasses {
  ClassTest isReference{OdDbBlockReference::desc()};
  ClassTest isLine{OdDbLine::desc()};
  ClassTest isPolyline{OdDbPolyline::desc()};
};

template <typename SegmentOut>
void EmitPolylineSegments(const OdDbPolyline& polyline, SegmentOut&& segmentOut) {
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

// Hands the visible straight segments of the record, and the references among its visible
// entities, to the outputs. The kind is tested first, so the plain casts are safe (and spare a
// checked cast for each of millions of segments); each test remembers its answer for the last
// class, so a run of lines costs a comparison per test.
template <typename SegmentOut, typename ReferenceOut>
void EmitRecord(const OdDbBlockTableRecord& record, EntityVisibility& visibility, SegmentOut&& segmentOut,
                ReferenceOut&& referenceOut) {
  SegmentClasses classes;
  ForEachVisibleEntity(record, visibility, [&](const OdDbEntity& entity) {
    const OdRxClass* const entityClass = entity.isA();
    if (classes.isReference(entityClass)) {
      referenceOut(static_cast<const OdDbBlockReference&>(entity));
    } else if (classes.isLine(entityClass)) {
      const auto& line = static_cast<const OdDbLine&>(entity);
      segmentOut(Segment{line.startPoint(), line.endPoint()});
    } else if (classes.isPolyline(entityClass)) {
      EmitPolylineSegments(static_cast<const OdDbPolyline&>(entity), segmentOut);
    }
  });
}

BlockContent ReadBlockContent(const OdDbBlockTableRecord& record, EntityVisibility& visibility) {
  BlockContent content;
  EmitRecord(
      record, visibility, [&](const Segment& segment) { content.segments.push_back(segment); },
      [&](const OdDbBlockReference& reference) {
        content.references.push_back(NestedReference{reference.blockTableRecord(), reference.blockTransform()});
      });
  return content;
}

// Walks the record and, through references, the blocks it draws. Every block is read once; its
// content is then replayed through each reference's transform.
class SegmentWalk {
 public:
  SegmentWalk(StraightSegmentSink& sink, const SegmentCollectionLimits& limits) : m_sink(sink), m_limits(limits) {}

  // The walked record itself is streamed: its entities are met once. A reference's transform is
  // only worked out when the reference is entered.
  void WalkTop(OdDbObjectId btrId) {
    if (btrId.isNull()) {
      return;
    }
    OdDbBlockTableRecordPtr pBTR = btrId.safeOpenObject(OdDb::kForRead, false);
    if (pBTR.isNull()) {
      return;
    }
    m_sink.Expect(pBTR->entityIds().size());
    m_path.push_back(btrId);
    EmitRecord(
        *pBTR, m_visibility, [&](const Segment& segment) { m_sink.Add(segment.start, segment.end); },
        [&](const OdDbBlockReference& reference) {
          Enter(reference.blockTableRecord(), OdGeMatrix3d::kIdentity,
                [&]() { return reference.blockTransform(); });
        });
    m_path.pop_back();
  }

 private:
  template <typename BlockTransform>
  void Enter(OdDbObjectId blockId, const OdGeMatrix3d& trans, BlockTransform&& blockTransform) {
    if (MayEnter(blockId)) {
      ++m_referenceVisits;
      Walk(blockId, trans * blockTransform());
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
      m_sink.Add(start.transformBy(trans), end.transformBy(trans));
    }
    for (const NestedReference& reference : content->references) {
      Enter(reference.blockId, trans, [&]() -> const OdGeMatrix3d& { return reference.blockTransform; });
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
    return &m_contents.emplace(btrId, ReadBlockContent(*pBTR, m_visibility)).first->second;
  }

  bool MayEnter(OdDbObjectId blockId) const {
    if (blockId.isNull() || static_cast<int>(m_path.size()) > m_limits.maxNesting ||
        m_referenceVisits >= m_limits.referenceVisitBudget) {
      return false;
    }
    return std::find(m_path.begin(), m_path.end(), blockId) == m_path.end();
  }

  StraightSegmentSink& m_sink;
  const SegmentCollectionLimits& m_limits;
  EntityVisibility m_visibility;
  std::unordered_map<OdDbObjectId, BlockContent> m_contents;
  std::vector<OdDbObjectId> m_path;  // the record walked and the blocks entered on the way
  long long m_referenceVisits = 0;
};

}  // namespace

void CollectStraightSegments(OdDbObjectId btrId, StraightSegmentSink& sink, const SegmentCollectionLimits& limits) {
  SegmentWalk walk(sink, limits);
  walk.WalkTop(btrId);
}

}  // namespace impl
}  // namespace sheetcast

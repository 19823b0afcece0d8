#pragma once
// Gathers the straight segments of a block record for the line-segment rectangle search.

#include <cstddef>

#include "db_object_id.h"
#include "ge_point3d.h"

namespace sheetcast {
namespace impl {

// Receives the straight segments of a walk, one call each, in world coordinates.
class StraightSegmentSink {
 public:
  virtual ~StraightSegmentSink() = default;
  // Before the walk: how many entities the walked record holds, a hint of how many segments may
  // come (references and polylines may bring more).
  virtual void Expect(std::size_t /*entities*/) {}
  virtual void Add(const OdGePoint3d& start, const OdGePoint3d& end) = 0;
};

// The work bounds of the descent into block references.
struct SegmentCollectionLimits {
  // References nested deeper than this are not entered (the kit's own bound for extents).
  int maxNesting = 16;
  // Segments and references that may be reached through references, over the whole walk; once
  // spent, nothing more is taken from references.
  long long referenceVisitBudget = 1000000;
};

// Hands every straight segment of the record's visible entities to sink, in the record's order:
// lines, and the straight segments of lightweight polylines (arc segments are skipped). Block
// references that are visible are entered with their block transform, so the segments of their
// blocks arrive at their place in the world; a block already on the current path (one that
// inserts itself, directly or through others) is not entered again. A record that does not open
// gives nothing. Each block is read once and replayed for every reference to it; once the visit
// budget is spent, the remaining references cost a check each. Kit errors (an object of an
// unexpected class) pass to the caller.
void CollectStraightSegments(OdDbObjectId btrId, StraightSegmentSink& sink,
                             const SegmentCollectionLimits& limits = SegmentCollectionLimits());

}  // namespace impl
}  // namespace sheetcast

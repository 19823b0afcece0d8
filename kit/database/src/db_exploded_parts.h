#pragma once
// Building the parts entities explode into: lines and arrowheads with their owner's properties.
#include "db_entity.h"
#include "ge_point3d.h"
#include "ge_vector3d.h"

namespace oddb {

// Appends a new entity to the parts.
template <class T>
void appendPart(OdRxObjectPtrArray& parts, const OdSmartPtr<T>& entity) {
  parts.append(OdRxObjectPtr(static_cast<const OdRxObject*>(entity.get())));
}

// Appends the arrowhead whose tip is at tip and which points along direction (world, in the plane
// of normal), size drawing units long, with owner's properties: a reference of block scaled by
// size and turned so that the block's +X axis follows direction, or, for the null block, the
// closed filled arrow (a solid one sixth of its length wide each side). Nothing for a zero size or
// direction.
void appendArrowhead(const OdDbEntity& owner, const OdGePoint3d& tip, const OdGeVector3d& direction, double size,
                     OdDbObjectId block, const OdGeVector3d& normal, OdRxObjectPtrArray& parts);

// Appends a line from start to end with owner's properties.
void appendLine(const OdDbEntity& owner, const OdGePoint3d& start, const OdGePoint3d& end, OdRxObjectPtrArray& parts);

}  // namespace oddb

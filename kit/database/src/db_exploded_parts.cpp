/*
 * Builds pieces that an exploding entity hands back. Each is a new entity that copies the owner's
 * properties and is appended to the caller's parts array. An arrowhead becomes either a block
 * reference scaled and turned to the direction or, without a block, a filled solid triangle.
 */
#include "db_exploded_parts.h"

#include <cmath>

#include "db_block_reference.h"
#include "db_curves.h"
#include "db_geometry_utils.h"
#include "db_point_entities.h"

namespace oddb {

void appendArrowhead(const OdDbEntity& owner, const OdGePoint3d& tip, const OdGeVector3d& direction, double size,
                     OdDbObjectId block, const OdGeVector3d& normal, OdRxObjectPtrArray& parts) {
  const double length = direction.length();
  if (!(size > 0.0) || !std::isfinite(size) || !(length > 1e-12)) return;
  const OdGeVector3d along = direction / length;
  OdGeVector3d unitNormal = normal.length() > 1e-12 ? normal / normal.length() : OdGeVector3d::kZAxis;
  if (!block.isNull()) {
    auto reference = OdDbBlockReference::createObject();
    reference->setPropertiesFrom(&owner);
    reference->setBlockTableRecord(block);
    reference->setNormal(unitNormal);
    reference->setPosition(tip);
    reference->setScaleFactors(OdGeScale3d(size, size, size));
    // The angle is measured in the normal's OCS, so the block's +X axis lines up with the unit
    // direction.
    reference->setRotation(ocsAngle(along, unitNormal));
    appendPart(parts, reference);
    return;
  }
  OdGeVector3d side = unitNormal.crossProduct(along);
  // normal × along lies in the plane, across the arrow. When the normal is parallel to the
  // direction, any perpendicular is used instead.
  if (!(side.length() > 1e-12)) side = along.perpVector();
  // Each side is size/6 from the axis; for example, size 3 gives a half width of 0.5.
  side = side / side.length() * (size / 6.0);
  const OdGePoint3d base = tip - along * size;
  auto solid = OdDbSolid::createObject();
  solid->setPropertiesFrom(&owner);
  solid->setNormal(unitNormal);
  solid->setPointAt(0, tip);
  solid->setPointAt(1, base + side);
  solid->setPointAt(2, base - side);
  // The fourth corner repeats the third, so the four-corner solid draws a triangle.
  solid->setPointAt(3, base - side);
  appendPart(parts, solid);
}

void appendLine(const OdDbEntity& owner, const OdGePoint3d& start, const OdGePoint3d& end, OdRxObjectPtrArray& parts) {
  auto line = OdDbLine::createObject();
  line->setPropertiesFrom(&owner);
  line->setStartPoint(start);
  line->setEndPoint(end);
  appendPart(parts, line);
}

}  // namespace oddb

/*
 * Block references place a block record's contents in the world, and the array form repeats those
 * contents on a grid of rows and columns. blockTransform builds the block-to-world matrix from the
 * position, normal, rotation, scale and the record's origin. transformBy works the other way: it
 * splits a new matrix back into those fields and moves the owned attributes with it. Attribute ids
 * live in m_attributes, and they are appended, iterated, erased and measured together with the
 * reference. Extents for the block contents go through the record's addContentExtents with one
 * shared OdDbExtentsContext, while attributes add their own boxes under the outer transform alone.
 */
#include "db_block_reference.h"

#include <cmath>

#include "db_block_table.h"
#include "db_database.h"
#include "db_geometry_utils.h"
#include "od_error.h"

ODDB_DEFINE_MEMBERS(OdDbBlockReference, OdDbEntity)
ODDB_DEFINE_MEMBERS(OdDbMInsertBlock, OdDbBlockReference)

namespace {
// planeToWorld(normal) * Rz(rotation): the reference's turned plane.
OdGeMatrix3d turnedPlane(const OdGeVector3d& normal, double rotation) {
  // Read right to left: the rotation turns about local z first, then the result is mapped into the
  // normal's plane.
  return OdGeMatrix3d::planeToWorld(normal) * OdGeMatrix3d::rotation(rotation, OdGeVector3d::kZAxis);
}
}  // namespace

OdGeMatrix3d OdDbBlockReference::blockTransform() const {
  OdGePoint3d origin = OdGePoint3d::kOrigin;
  // Without a readable record the origin stays at 0,0,0, so the block is placed as if that were
  // its base point.
  const OdDbBlockTableRecord* record = dynamic_cast<const OdDbBlockTableRecord*>(m_blockRecord.object(true));
  if (record) origin = record->origin();
  // Read right to left: move the base point to zero, scale, turn into the plane, then move to
  // m_position. Example: origin (1,0,0), scale 2, no rotation, z normal and position (5,0,0) take
  // block point (2,0,0) to (7,0,0).
  return OdGeMatrix3d::translation(m_position.asVector()) * turnedPlane(m_normal, m_rotation) *
         OdGeMatrix3d::scaling(m_scale) * OdGeMatrix3d::translation(-origin.asVector());
}

OdDbObjectId OdDbBlockReference::appendAttribute(OdDbAttribute* attribute) {
  // Every check runs before anything is added, so a throw leaves the database and the list
  // unchanged.
  if (!attribute) throw OdError(eInvalidInput, L"a null attribute cannot be appended");
  OdDbDatabase* db = database();
  if (!db) throw OdError(eNotInDatabase, L"the block reference is in no database");
  const OdDbObjectId owner = attribute->ownerId();
  // An attribute already owned by this reference passes this check, and addOdDbObject then returns
  // its existing id, so appending it twice lists the id twice.
  if (!owner.isNull() && owner != objectId()) throw OdError(eInvalidInput, L"the attribute belongs to another owner");
  const OdDbObjectId id = db->addOdDbObject(attribute, objectId());
  attribute->setOwnerId(objectId());
  m_attributes.ids.append(id);
  return id;
}

OdDbObjectIteratorPtr OdDbBlockReference::attributeIterator() const {
  OdDbObjectIteratorPtr iterator = OdRxObjectImpl<OdDbObjectIterator>::createObject(this, &m_attributes.ids);
  // The iterator walks m_attributes.ids in place from the front, passing true for the skip-erased
  // flag as newIterator does.
  iterator->start(true, true);
  return iterator;
}

OdResult OdDbBlockReference::subErase(bool eraseIt) {
  // The erase flag passes to every attribute that opens, and those that don't open are skipped.
  // The result is always eOk.
  for (const OdDbObjectId& id : m_attributes.ids) {
    OdDbObject* attribute = id.object(true);
    if (attribute) attribute->erase(eraseIt);
  }
  return eOk;
}

OdResult OdDbBlockReference::transformBy(const OdGeMatrix3d& transform) {
  // The new block-to-world linear part, split back into plane, rotation and scales.
  const OdGeMatrix3d linear = transform * turnedPlane(m_normal, m_rotation) * OdGeMatrix3d::scaling(m_scale);
  OdGeVector3d xColumn(linear.entry[0][0], linear.entry[1][0], linear.entry[2][0]);
  OdGeVector3d yColumn(linear.entry[0][1], linear.entry[1][1], linear.entry[2][1]);
  const OdGeVector3d zColumn(linear.entry[0][2], linear.entry[1][2], linear.entry[2][2]);
  const double sx = xColumn.length();
  const double sy = yColumn.length();
  // Only matrices that keep the block's x and y axes non-zero and perpendicular (within 1e-9
  // relative to their lengths) are taken; a shear or a collapse returns eNotImplemented before
  // anything changes.
  if (sx <= 1e-12 || sy <= 1e-12 || std::fabs(xColumn.dotProduct(yColumn)) > 1e-9 * sx * sy) return eNotImplemented;
  OdGeVector3d normal = xColumn.crossProduct(yColumn);
  normal.normalize();
  // Attribute extents use only the outer matrix, so attributes are not block-relative and take the
  // full transform themselves.
  for (const OdDbObjectId& id : m_attributes.ids) {
    OdDbEntity* attribute = dynamic_cast<OdDbEntity*>(id.object());
    if (attribute) attribute->transformBy(transform);
  }
  m_position.transformBy(transform);
  m_normal = normal;
  m_rotation = oddb::ocsAngle(xColumn, normal);
  // The z scale is the z column measured along the new normal. A uniform scale by 2 gives (2,2,2).
  // A mirror in x gives normal (0,0,-1) and z scale -1.
  m_scale = OdGeScale3d(sx, sy, zColumn.dotProduct(normal));
  return eOk;
}

bool OdDbBlockReference::addBlockExtents(const OdGeMatrix3d& blockToWorld, OdGeExtents3d& box,
                                         OdDbExtentsContext& context) const {
  const OdDbBlockTableRecord* record = dynamic_cast<const OdDbBlockTableRecord*>(m_blockRecord.object());
  // Passing true leaves attribute definitions inside the block out of the box; a null or
  // non-record id adds nothing.
  return record && record->addContentExtents(blockToWorld, box, context, true);
}

bool OdDbBlockReference::addAttributeExtents(const OdGeMatrix3d& transform, OdGeExtents3d& box,
                                             OdDbExtentsContext& context) const {
  bool added = false;
  for (const OdDbObjectId& id : m_attributes.ids) {
    const OdDbAttribute* attribute = dynamic_cast<const OdDbAttribute*>(id.object());
    // Invisible attributes add nothing to the box.
    if (!attribute || attribute->isInvisible()) continue;
    if (attribute->addExtentsTo(transform, box, context)) added = true;
  }
  return added;
}

bool OdDbBlockReference::addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box,
                                      OdDbExtentsContext& context) const {
  // Block contents take the full block transform, while attributes take only the outer one; the
  // result is true if either part added a box.
  const bool block = addBlockExtents(transform * blockTransform(), box, context);
  const bool attributes = addAttributeExtents(transform, box, context);
  return block || attributes;
}

// --- array insert ---

OdGeVector3d OdDbMInsertBlock::cellOffset(unsigned row, unsigned column) const {
  // Columns step along local x and rows along local y, unscaled. For example, row 2 and column 3
  // with spacings 5 and 10 give local (30,10,0) before the turn into the plane.
  const OdGeVector3d local(column * m_columnSpacing, row * m_rowSpacing, 0.0);
  return turnedPlane(normal(), rotation()) * local;
}

bool OdDbMInsertBlock::addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box,
                                    OdDbExtentsContext& context) const {
  OdGeExtents3d cell;
  const bool block = addBlockExtents(transform * blockTransform(), cell, context);
  // An empty cell box adds no grid, but the attributes are still added once below, not once per
  // cell.
  if (block && cell.isValidExtents()) {
    // Copies differ by a translation, so the union is the first copy's box at the corner copies.
    const unsigned lastRow = m_rows > 0 ? m_rows - 1u : 0u;
    // Zero rows or columns count as one, so the first cell is still added.
    const unsigned lastColumn = m_columns > 0 ? m_columns - 1u : 0u;
    const unsigned rows[2] = {0u, lastRow};
    const unsigned columns[2] = {0u, lastColumn};
    for (unsigned row : rows) {
      for (unsigned column : columns) {
        OdGeVector3d offset = cellOffset(row, column);
        // The offset is a vector, so the outer transform turns and scales it without moving it.
        offset.transformBy(transform);
        // Each of the four corner offsets moves the cell's min and max, and these points bound
        // every cell. With one row or column the same points repeat, which leaves the box
        // unchanged.
        box.addPoint(cell.minPoint() + offset);
        box.addPoint(cell.maxPoint() + offset);
      }
    }
  }
  // Attributes are owned once by the reference, so they are added once rather than once per cell.
  const bool attributes = addAttributeExtents(transform, box, context);
  return block || attributes;
}

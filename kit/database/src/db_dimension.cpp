/*
 * Places a dimension's drawing by translating its dimension block to m_dimBlockPosition. Only pure
 * translations are applied, moving that position and the text position together; other transforms
 * return eNotImplemented. Extents are the block's contents under the caller's transform times that
 * translation.
 */
#include "db_dimension.h"

#include "db_block_table.h"

ODDB_DEFINE_MEMBERS(OdDbDimension, OdDbEntity)
ODDB_DEFINE_MEMBERS(OdDbArcDimension, OdDbDimension)
ODDB_DEFINE_MEMBERS(OdDbRadialDimensionLarge, OdDbDimension)

OdGeMatrix3d OdDbDimension::dimBlockTransform() const { return OdGeMatrix3d::translation(m_dimBlockPosition.asVector()); }

OdResult OdDbDimension::transformBy(const OdGeMatrix3d& transform) {
  const OdGeVector3d offset = transform.translation();
  // The matrix must equal a pure translation by its own offset, so any rotation, scale or shear
  // fails.
  if (!transform.isEqualTo(OdGeMatrix3d::translation(offset))) return eNotImplemented;
  m_dimBlockPosition += offset;
  m_textPosition += offset;
  return eOk;
}

bool OdDbDimension::addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box,
                                 OdDbExtentsContext& context) const {
  const OdDbBlockTableRecord* record = dynamic_cast<const OdDbBlockTableRecord*>(m_dimBlock.object());
  return record && record->addContentExtents(transform * dimBlockTransform(), box, context, true);
}

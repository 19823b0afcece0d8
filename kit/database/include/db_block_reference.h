#pragma once
// Block references (inserts) and array inserts.
//
// position() is the world insertion point; the reference lies in the plane of normal(), turned by
// rotation() about it, with signed scale factors (negative mirrors). blockTransform() maps block
// coordinates to world:
//   T(position) * planeToWorld(normal) * Rz(rotation) * S(sx, sy, sz) * T(-block origin)
// (the left factor applied last). Attributes are separate objects owned by the reference, in
// world coordinates; erasing the reference erases them.
#include "db_entity.h"
#include "db_object_iterator.h"
#include "db_text.h"
#include "ge_matrix3d.h"
#include "ge_point3d.h"
#include "ge_scale3d.h"
#include "ge_vector3d.h"

class OdDbBlockReference : public OdDbEntity {
  ODDB_DECLARE_MEMBERS(OdDbBlockReference);

 public:
  OdDbBlockReference() = default;

  OdDbObjectId blockTableRecord() const { return m_blockRecord; }
  void setBlockTableRecord(OdDbObjectId blockRecordId) { m_blockRecord = blockRecordId; }
  const OdGePoint3d& position() const { return m_position; }
  void setPosition(const OdGePoint3d& position) { m_position = position; }
  const OdGeScale3d& scaleFactors() const { return m_scale; }
  void setScaleFactors(const OdGeScale3d& scale) { m_scale = scale; }
  double rotation() const { return m_rotation; }
  void setRotation(double angle) { m_rotation = angle; }
  const OdGeVector3d& normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal) { m_normal = normal; }

  // See above. The block origin is read from the block record (the world origin when it does not
  // open).
  OdGeMatrix3d blockTransform() const;

  // Takes the attribute into the reference's database and makes the reference its owner.
  // Raises OdError(eNotInDatabase) when the reference is in no database.
  OdDbObjectId appendAttribute(OdDbAttribute* attribute);
  OdDbObjectIteratorPtr attributeIterator() const;

  // The reference's clip boundary (OdDbSpatialFilter), null when it draws its whole block.
  OdDbObjectId spatialFilterId() const { return m_spatialFilter; }
  void setSpatialFilterId(OdDbObjectId filterId) { m_spatialFilter = filterId; }
  const OdDbObjectIdArray& attributeIds() const { return m_attributes.ids; }

  OdResult transformBy(const OdGeMatrix3d& transform) override;
  // The block's entities through blockTransform() (attribute definitions left out), plus this
  // reference's attributes; see the extents rules in db_entity.h.
  bool addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box,
                    OdDbExtentsContext& context) const override;

 protected:
  OdResult subErase(bool eraseIt) override;
  // Adds the block content through transform (the full block-to-world transform of one copy).
  bool addBlockExtents(const OdGeMatrix3d& blockToWorld, OdGeExtents3d& box,
                       OdDbExtentsContext& context) const;
  bool addAttributeExtents(const OdGeMatrix3d& transform, OdGeExtents3d& box,
                           OdDbExtentsContext& context) const;

 private:
  OdDbObjectId m_blockRecord;
  OdDbObjectId m_spatialFilter;
  OdGePoint3d m_position;
  OdGeScale3d m_scale;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_rotation = 0.0;
  OdDbOwnedIds m_attributes;  // not taken over by copies
};

// A rectangular array of one block: copy (row r, column c) is the reference moved by
// c * columnSpacing along the reference's rotated X axis and r * rowSpacing along its Y axis.
class OdDbMInsertBlock : public OdDbBlockReference {
  ODDB_DECLARE_MEMBERS(OdDbMInsertBlock);

 public:
  OdUInt16 columns() const { return m_columns; }
  OdUInt16 rows() const { return m_rows; }
  double columnSpacing() const { return m_columnSpacing; }
  double rowSpacing() const { return m_rowSpacing; }
  void setColumns(OdUInt16 columns) { m_columns = columns; }
  void setRows(OdUInt16 rows) { m_rows = rows; }
  void setColumnSpacing(double spacing) { m_columnSpacing = spacing; }
  void setRowSpacing(double spacing) { m_rowSpacing = spacing; }
  // World displacement of copy (row, column) from the first copy.
  OdGeVector3d cellOffset(unsigned row, unsigned column) const;

  bool addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box,
                    OdDbExtentsContext& context) const override;

 private:
  OdUInt16 m_columns = 1;
  OdUInt16 m_rows = 1;
  double m_columnSpacing = 0.0;
  double m_rowSpacing = 0.0;
};

using OdDbBlockReferencePtr = OdSmartPtr<OdDbBlockReference>;
using OdDbMInsertBlockPtr = OdSmartPtr<OdDbMInsertBlock>;

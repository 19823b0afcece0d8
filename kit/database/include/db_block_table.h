#pragma once
// Block records (model space, paper spaces and block definitions) and the block table.
#include "db_entity.h"
#include "db_object_iterator.h"
#include "db_symbol_table.h"
#include "ge_extents3d.h"
#include "ge_point3d.h"

class OdDbBlockTableRecord : public OdDbSymbolTableRecord {
  ODDB_DECLARE_MEMBERS(OdDbBlockTableRecord);

 public:
  static const OdChar* const kModelSpaceName;  // "*Model_Space"
  static const OdChar* const kPaperSpaceName;  // "*Paper_Space"

  OdDbBlockTableRecord() = default;

  // Base point of the block (block coordinates that land on a reference's position).
  const OdGePoint3d& origin() const { return m_origin; }
  void setOrigin(const OdGePoint3d& origin) { m_origin = origin; }
  const OdString& comments() const { return m_comments; }
  void setComments(const OdString& text) { m_comments = text; }

  // Appends the entity at the end of the record (call once per entity): it joins the record's
  // database when in none (with handle when that is free, see OdDbDatabase::addOdDbObject) and
  // the record becomes its owner. Raises OdError(eNotInDatabase) when the record is in no
  // database, OdError(eInvalidInput) for a null entity, one of another database or one owned by
  // another object.
  OdDbObjectId appendOdDbEntity(OdDbEntity* entity, OdDbHandle handle = OdDbHandle());
  // Capacity hint before appending many entities.
  void reserveEntities(unsigned count);
  // Every entity in order of appending; sorted is accepted and ignored (see drawOrder).
  OdDbObjectIteratorPtr newIterator(bool atBeginning = true, bool skipErased = true,
                                    bool sorted = false) const;
  // The entity ids, erased ones included, in order.
  const OdDbObjectIdArray& entityIds() const { return m_entities.ids; }

  // The record's draw-order table (OdDbSortentsTable), null when its entities draw in their own
  // order.
  OdDbObjectId sortentsTableId() const { return m_sortentsTableId; }
  void setSortentsTableId(OdDbObjectId tableId) { m_sortentsTableId = tableId; }
  // The entity ids, erased ones included, in the order they are drawn: the draw-order table's
  // order when the record has one, else entityIds().
  void drawOrder(OdDbObjectIdArray& ids) const;

  // Layout of a model or paper space record; null for a block definition.
  OdDbObjectId getLayoutId() const { return m_layoutId; }
  void setLayoutId(OdDbObjectId layoutId) { m_layoutId = layoutId; }
  bool isLayout() const { return !m_layoutId.isNull(); }
  // Name starts with '*' ("*U1", "*D3"; also the spaces).
  bool isAnonymous() const;
  bool hasAttributeDefinitions() const;
  bool isFromExternalReference() const { return !m_xrefPath.isEmpty(); }
  const OdString& pathName() const { return m_xrefPath; }
  void setPathName(const OdString& path) { m_xrefPath = path; }

  // World box of the record's entities (block coordinates, no transform): every non-erased
  // entity's extents (see db_entity.h), viewports by their frames. eOk and the box replaced, or
  // eInvalidExtents with the box unchanged when nothing is measurable.
  OdResult getGeomExtents(OdGeExtents3d& extents) const;
  // The same with text measured by textMeasurer (null: estimated).
  OdResult getGeomExtents(OdGeExtents3d& extents, OdDbTextMeasurer* textMeasurer) const;
  // The same through a transform, guarded against nesting and cycles (used by references).
  bool addContentExtents(const OdGeMatrix3d& transform, OdGeExtents3d& box,
                         OdDbExtentsContext& context, bool skipAttributeDefinitions) const;

 private:
  bool addEntityExtents(const OdGeMatrix3d& transform, OdGeExtents3d& box, OdDbExtentsContext& context,
                        bool skipAttributeDefinitions) const;
  // The untransformed box of the content (attribute definitions left out), measured once.
  const OdGeExtents3d& looseBox(OdDbExtentsContext& context) const;

 public:

 protected:
  // Erasing a record erases its entities too.
  OdResult subErase(bool eraseIt) override;

 private:
  OdGePoint3d m_origin;
  OdString m_comments;
  OdString m_xrefPath;
  OdDbObjectId m_layoutId;
  OdDbObjectId m_sortentsTableId;
  OdDbOwnedIds m_entities;  // not taken over by copies
};

class OdDbBlockTable : public OdDbSymbolTable {
  ODDB_DECLARE_MEMBERS(OdDbBlockTable);

 public:
  // A "*Paper_Space<n>" name no record has. The search goes on from the number handed out last,
  // so naming many new paper records stays linear.
  OdString newPaperSpaceName();

 protected:
  bool acceptsRecord(const OdDbSymbolTableRecord* record) const override;

 private:
  unsigned m_nextPaperSpaceNumber = 0;
};

using OdDbBlockTableRecordPtr = OdSmartPtr<OdDbBlockTableRecord>;
using OdDbBlockTablePtr = OdSmartPtr<OdDbBlockTable>;

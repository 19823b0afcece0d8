#pragma once
// Places the entities of the BLOCKS and ENTITIES sections in their block records, assembling
// the multi-record ones (POLYLINE + VERTEX... + SEQEND, INSERT + ATTRIB... + SEQEND).
#include <cstddef>
#include <cstdint>

#include "db_block_reference.h"
#include "db_block_table.h"
#include "dxf_entity_reader.h"
#include "dxf_read_context.h"

namespace dxf {

class EntityAppender {
 public:
  explicit EntityAppender(ReadContext& context);

  // Entities of a block definition go to `blockRecord`; with the null id (the ENTITIES section)
  // each goes where its record says (owner handle, else paper space flag, else model space).
  void setTarget(OdDbObjectId blockRecord);

  // Takes the next record of the section.
  void take(const Record& record);
  // Ends any sequence in progress (at ENDBLK and ENDSEC).
  void finish();

 private:
  OdDbObjectId targetFor(const EntityPlacement& placement);
  OdDbBlockTableRecord* openRecord(OdDbObjectId id);
  // False (and counted as skipped) when the record does not open. fileHandle is the entity's
  // handle in the file (0 when it has none).
  bool append(const OdDbEntityPtr& entity, OdDbObjectId recordId, std::uint64_t fileHandle);
  void finishPolyline();
  // The polyline as CAD programs open it: a simple 2D polyline of an R12 file becomes a
  // lightweight one; anything else stays as read.
  OdDbEntityPtr asOpened(const OdDbEntityPtr& polyline) const;

  ReadContext& m_context;
  OdDbObjectId m_target;
  OdDbObjectId m_modelSpace;
  OdDbObjectId m_paperSpace;
  // Cache of the last record appended to and of the last owner handle resolved.
  OdDbObjectId m_openId;
  OdDbBlockTableRecordPtr m_open;
  std::uint64_t m_ownerHandle = 0;
  OdDbObjectId m_ownerRecord;

  OdDbEntityPtr m_polyline;  // a POLYLINE waiting for its vertices
  OdDbObjectId m_polylineTarget;
  std::uint64_t m_polylineHandle = 0;
  bool m_polylineRefused = false;
  OdDbBlockReferencePtr m_attributeOwner;  // an INSERT whose attributes follow
};

}  // namespace dxf

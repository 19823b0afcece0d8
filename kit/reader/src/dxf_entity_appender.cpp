/*
 * Places each record of a section in a block record as it arrives: take() has readEntity build the
 * entity, targetFor picks the record it belongs to, and append() adds it, noting its file handle
 * and, for block references and dimensions, a link to the record it draws. A POLYLINE is held back
 * in m_polyline and collects the VERTEX records that follow; it is appended only in
 * finishPolyline, once another record, setTarget or finish closes the sequence. An INSERT flagged
 * with a following sequence stays in m_attributeOwner so that the ATTRIB records after it attach
 * to it. The open record and the last resolved owner handle are cached between calls.
 */
#include "dxf_entity_appender.h"

#include "db_dimension.h"
#include "dxf_simple_polyline.h"
#include "dxf_tokenizer.h"

namespace dxf {
namespace {

// The handle of the record's extension dictionary (360 in its {ACAD_XDICTIONARY group), or 0.
std::uint64_t extensionDictionaryOf(const Record& record) {
  // True only between a 102 group opening {ACAD_XDICTIONARY and the next 102 group of any text, so
  // a 360 outside that group is never taken.
  bool inGroup = false;
  for (const Group& group : record.groups) {
    if (group.code == 102) {
      inGroup = group.text == "{ACAD_XDICTIONARY";
      continue;
    }
    std::uint64_t handle = 0;
    // The first 360 inside the group that parses as a handle wins; a 360 that fails to parse is
    // passed over.
    if (inGroup && group.code == 360 && parseHandle(group.text, handle)) return handle;
  }
  return 0;
}

}  // namespace

EntityAppender::EntityAppender(ReadContext& context) : m_context(context) {}

void EntityAppender::setTarget(OdDbObjectId blockRecord) {
  // A polyline or attribute sequence left open at the end of one block is closed here, so it
  // cannot take in the records of the next block.
  finish();
  m_target = blockRecord;
}

OdDbBlockTableRecord* EntityAppender::openRecord(OdDbObjectId id) {
  // The record is resolved again only when the id changes or the last lookup gave nothing; a run
  // of entities into the same record reuses the open pointer, and an id that is no block record is
  // tried again on each call.
  if (id != m_openId || m_open.isNull()) {
    OdDbObject* object = id.object();
    m_open = object && object->isKindOf(OdDbBlockTableRecord::desc()) ? OdDbBlockTableRecord::cast(object)
                                                                       : OdDbBlockTableRecordPtr();
    m_openId = id;
  }
  return m_open.get();
}

OdDbObjectId EntityAppender::targetFor(const EntityPlacement& placement) {
  // A block definition's record overrides owner handle and paper space flag alike.
  if (!m_target.isNull()) return m_target;
  if (placement.ownerHandle != 0) {
    // The last owner handle is cached together with its result; a handle that resolves to no block
    // record caches the null id, so repeated entities with it fall through to the space flags
    // without another lookup.
    if (placement.ownerHandle != m_ownerHandle) {
      m_ownerHandle = placement.ownerHandle;
      OdDbObjectId owner = m_context.idOfHandle(placement.ownerHandle);
      OdDbObject* object = owner.object();
      m_ownerRecord = object && object->isKindOf(OdDbBlockTableRecord::desc()) ? owner : OdDbObjectId();
    }
    if (!m_ownerRecord.isNull()) return m_ownerRecord;
  }
  if (placement.paperSpace) {
    // Looked up on first need; a null result is looked up again the next time.
    if (m_paperSpace.isNull()) m_paperSpace = m_context.blockRecordId("*Paper_Space");
    return m_paperSpace;
  }
  if (m_modelSpace.isNull()) m_modelSpace = m_context.blockRecordId("*Model_Space");
  return m_modelSpace;
}

bool EntityAppender::append(const OdDbEntityPtr& entity, OdDbObjectId recordId, std::uint64_t fileHandle) {
  OdDbBlockTableRecord* record = openRecord(recordId);
  if (!record) {
    ++m_context.entitiesSkipped;
    return false;
  }
  OdDbObjectId id = record->appendOdDbEntity(entity.get());
  ++m_context.entitiesRead;
  m_context.fileHandles().noteEntity(recordId, id, fileHandle);
  OdDbObjectId target;
  if (entity->isKindOf(OdDbBlockReference::desc())) {
    target = static_cast<OdDbBlockReference*>(entity.get())->blockTableRecord();
  } else if (entity->isKindOf(OdDbDimension::desc())) {
    target = static_cast<OdDbDimension*>(entity.get())->dimBlockId();
  }
  // Link of the new entity, the record holding it and the record it draws; the nesting guard later
  // walks these to erase references that close a cycle or nest too deep.
  if (!target.isNull()) m_context.referenceLinks().push_back({id, recordId, target});
  return true;
}

void EntityAppender::finishPolyline() {
  if (m_polyline.isNull()) return;
  // A polyline with a refused vertex counts as one skipped entity; none of its vertices reach the
  // drawing.
  if (m_polylineRefused) {
    ++m_context.entitiesSkipped;
  } else {
    append(asOpened(m_polyline), m_polylineTarget, m_polylineHandle);
  }
  // Cleared so the next POLYLINE starts with a fresh state.
  m_polyline = nullptr;
  m_polylineRefused = false;
}

OdDbEntityPtr EntityAppender::asOpened(const OdDbEntityPtr& polyline) const {
  // Only an exact OdDb2dPolyline of an R12 file is a candidate; 3D polylines and meshes, and every
  // polyline of later files, stay as read.
  if (!m_context.isR12() || polyline->isA() != OdDb2dPolyline::desc()) return polyline;
  const auto* flat = static_cast<const OdDb2dPolyline*>(polyline.get());
  if (!isSimple2dPolyline(*flat)) return polyline;
  return OdDbEntityPtr(toLightweightPolyline(*flat));
}

void EntityAppender::finish() {
  finishPolyline();
  m_attributeOwner = nullptr;
}

void EntityAppender::take(const Record& record) {
  // While a polyline is pending, VERTEX records feed it and are consumed even after a refusal; any
  // other record closes it, SEQEND is then swallowed, and anything else goes on to be read, so a
  // missing SEQEND loses no entity.
  if (!m_polyline.isNull()) {
    if (record.name == "VERTEX") {
      if (!m_polylineRefused && !addPolylineVertex(m_polyline.get(), record, m_context)) m_polylineRefused = true;
      return;
    }
    finishPolyline();
    if (record.name == "SEQEND") return;
  }
  if (!m_attributeOwner.isNull()) {
    if (record.name == "ATTRIB") {
      OdDbEntityPtr attribute = readAttribute(record, m_context);
      // A broken ATTRIB is counted as skipped but leaves the sequence open for the attributes
      // after it.
      if (attribute.isNull()) {
        ++m_context.entitiesSkipped;
        return;
      }
      m_attributeOwner->appendAttribute(static_cast<OdDbAttribute*>(attribute.get()));
      return;
    }
    m_attributeOwner = nullptr;
    if (record.name == "SEQEND") return;
  }
  OdDbEntityPtr entity;
  EntityPlacement placement;
  // kIgnored covers a VERTEX, ATTRIB or SEQEND that arrives outside a sequence.
  switch (readEntity(record, m_context, entity, placement)) {
    case EntityOutcome::kIgnored:
      return;
    case EntityOutcome::kSkipped:
      ++m_context.entitiesSkipped;
      return;
    case EntityOutcome::kRead:
      break;
  }
  // Resolved before the POLYLINE is held back, so the polyline lands where its head record says
  // even if the cached targets change later.
  const OdDbObjectId target = targetFor(placement);
  if (record.name == "POLYLINE") {
    m_polyline = entity;
    m_polylineTarget = target;
    m_polylineHandle = placement.handle;
    return;
  }
  const bool placed = append(entity, target, placement.handle);
  // The extension dictionary handle is only remembered for block references that were placed,
  // paired with their new id.
  if (placed && entity->isKindOf(OdDbBlockReference::desc())) {
    const std::uint64_t dictionary = extensionDictionaryOf(record);
    if (dictionary != 0) m_context.referenceDictionaries().push_back({entity->objectId(), dictionary});
  }
  // Only a placed reference collects attributes; when append fails, its ATTRIB records reach
  // readEntity and are ignored.
  if (placed && placement.followedBySequence && entity->isKindOf(OdDbBlockReference::desc())) {
    m_attributeOwner = OdDbBlockReferencePtr(static_cast<const OdDbBlockReference*>(entity.get()));
  }
}

}  // namespace dxf

/*
 * An OdDbDatabase owns each object added to it through a stub. newStub places the stub in a list
 * of fixed arrays, takes a reference on the object and records the stub under its handle in an
 * open-addressing table that is at most half full. A handle supplied by the caller is kept unless
 * it is zero, too large or already used; otherwise the next counter value is used. createObject
 * builds the symbol tables and the dictionaries, and addMissingDefaults then makes sure the
 * standard records, model and paper space and their layouts exist and point at each other. The
 * destructor detaches and releases every stored object.
 */
#include "db_database.h"

#include "db_block_table.h"
#include "db_dictionary.h"
#include "db_layer_table.h"
#include "db_layout.h"
#include "db_linetype_table.h"
#include "db_set_base_plot_settings_pe.h"
#include "db_text_style_table.h"
#include "db_viewport_table.h"
#include "od_error.h"

ODRX_DEFINE_MEMBERS(OdDbDatabase, OdRxObject, nullptr)

namespace {
// Handles at or above this are not taken from files: the counter must never wrap.
constexpr OdUInt64 kLargestAcceptedHandle = OdUInt64(1) << 62;
const OdChar* const kLayoutDictionaryKey = L"ACAD_LAYOUT";
}  // namespace

OdDbDatabasePtr OdDbDatabase::createObject(OdDbHostAppServices* services, bool defaultDrawing) {
  odDbRegisterSetBasePlotSettingsPE();
  OdDbDatabasePtr database = OdRxObjectImpl<OdDbDatabase>::createObject();
  database->m_services = services;
  database->createTables();
  // Without defaultDrawing the database holds only the empty tables, the named-object dictionary
  // and the layout dictionary.
  if (defaultDrawing) database->addMissingDefaults();
  return database;
}

OdDbDatabase::OdDbDatabase() = default;

namespace {
// Small drawings hold a few hundred objects: the first blocks are small so that a database
// does not build thousands of stubs it never uses; later blocks double up to the cap.
constexpr std::size_t kFirstStubBlock = 64;
constexpr std::size_t kLargestStubBlock = 4096;

std::size_t stubBlockCapacity(std::size_t block) {
  // Block 0 holds 64 stubs, each later block doubles up to 2048 in block 5, and from block 6 on
  // every block holds 4096, so the first six blocks hold 4032.
  return block >= 6 ? kLargestStubBlock : kFirstStubBlock << block;
}

// Longest probe accepted before the table switches to mixed hashing.
constexpr std::size_t kLongestProbe = 32;

std::size_t slotOf(OdUInt64 handle, std::size_t mask, bool mixed) {
  // Files number their objects mostly in sequence: the handle itself keeps neighbours in
  // neighbouring slots. Handles chosen to collide make the table switch to Fibonacci hashing.
  if (!mixed) return static_cast<std::size_t>(handle) & mask;
  // The product's bits above the lowest 17 pick the slot, so handles that share their low bits
  // still spread out.
  return static_cast<std::size_t>((handle * 0x9E3779B97F4A7C15ull) >> 17) & mask;
}
}  // namespace

OdDbDatabase::~OdDbDatabase() {
  // Objects still held elsewhere outlive the database: cut them loose first.
  for (std::size_t block = 0; block < m_stubBlocks.size(); ++block) {
    const bool last = block + 1 == m_stubBlocks.size();
    // Only the last block is partly filled; each earlier block is full.
    const std::size_t used = last ? m_stubsInLastBlock : stubBlockCapacity(block);
    for (std::size_t i = 0; i < used; ++i) {
      OdDbStub& stub = m_stubBlocks[block][i];
      OdDbObject* object = stub.object();
      if (!object) continue;
      // The object's link is cut on both sides before the reference taken in newStub is released,
      // so an object held elsewhere no longer points at this database.
      stub.detachObject();
      object->attachToStub(nullptr);
      object->release();
    }
  }
}

OdDbStub* OdDbDatabase::findHandle(OdUInt64 handle) const {
  // Handle 0 marks an empty slot, so it is never a key.
  if (m_handleSlots.empty() || handle == 0) return nullptr;
  const std::size_t mask = m_handleSlots.size() - 1;
  // insertHandle keeps the table at most half full, so every probe reaches the handle or an empty
  // slot and the loop ends.
  for (std::size_t slot = slotOf(handle, mask, m_mixedHandles);; slot = (slot + 1) & mask) {
    const HandleSlot& entry = m_handleSlots[slot];
    if (entry.handle == handle) return entry.stub;
    if (entry.handle == 0) return nullptr;
  }
}

void OdDbDatabase::growHandleTable(std::size_t minimumSlots) {
  // The size starts at 64 and doubles, so it stays a power of two as the mask requires; asking for
  // 200 slots gives 256.
  std::size_t size = m_handleSlots.empty() ? 64 : m_handleSlots.size();
  while (size < minimumSlots) size *= 2;
  if (size != m_handleSlots.size()) rehashHandles(size);
}

void OdDbDatabase::rehashHandles(std::size_t slots) {
  // Entries are reinserted under the current hashing mode, which also lets a same-size rebuild
  // switch modes.
  std::vector<HandleSlot> old(slots, HandleSlot{0, nullptr});
  old.swap(m_handleSlots);
  const std::size_t mask = slots - 1;
  for (const HandleSlot& entry : old) {
    if (entry.handle == 0) continue;
    std::size_t slot = slotOf(entry.handle, mask, m_mixedHandles);
    while (m_handleSlots[slot].handle != 0) slot = (slot + 1) & mask;
    m_handleSlots[slot] = entry;
  }
}

void OdDbDatabase::insertHandle(OdUInt64 handle, OdDbStub* stub) {
  // The entry count plus one is kept at most half the size: with 32 entries in 64 slots, the 33rd
  // insert grows the table to 128 slots.
  if ((m_handleCount + 1) * 2 > m_handleSlots.size()) growHandleTable((m_handleCount + 1) * 2);
  const std::size_t mask = m_handleSlots.size() - 1;
  std::size_t slot = slotOf(handle, mask, m_mixedHandles);
  std::size_t probes = 0;
  while (m_handleSlots[slot].handle != 0) {
    slot = (slot + 1) & mask;
    // The switch happens only once; after mixed hashing is on, probes are not limited.
    if (++probes > kLongestProbe && !m_mixedHandles) {
      m_mixedHandles = true;
      rehashHandles(m_handleSlots.size());
      // The new call inserts into the rebuilt table and counts the entry itself, so this call
      // returns without counting.
      insertHandle(handle, stub);
      return;
    }
  }
  m_handleSlots[slot] = HandleSlot{handle, stub};
  ++m_handleCount;
}

OdDbStub* OdDbDatabase::newStub(OdDbObject* object, OdDbHandle handle) {
  OdUInt64 value = handle.value();
  // A handle of 5 that is already taken, with a counter at 20, gives the new stub handle 20.
  if (value == 0 || value >= kLargestAcceptedHandle || findHandle(value)) value = m_nextHandle;
  if (m_stubBlocks.empty() || m_stubsInLastBlock == stubBlockCapacity(m_stubBlocks.size() - 1)) {
    m_stubBlocks.push_back(std::make_unique<OdDbStub[]>(stubBlockCapacity(m_stubBlocks.size())));
    m_stubsInLastBlock = 0;
  }
  // Blocks are separate arrays that never move, so stub pointers stay valid as the block list
  // grows.
  OdDbStub* stub = &m_stubBlocks.back()[m_stubsInLastBlock++];
  *stub = OdDbStub(this, object, value);
  ++m_stubCount;
  insertHandle(value, stub);
  // The counter passes the largest handle stored. Accepted values stay below 2 to the 62, so
  // adding one never wraps.
  if (value >= m_nextHandle) m_nextHandle = value + 1;
  // This is the database's reference, which the destructor releases.
  object->addRef();
  object->attachToStub(stub);
  return stub;
}

OdDbObjectId OdDbDatabase::addOdDbObject(OdDbObject* object, OdDbObjectId ownerId, OdDbHandle handle) {
  if (!object) throw OdError(eInvalidInput, L"a null object cannot be added to a database");
  OdDbDatabase* current = object->database();
  // Adding an object again to the same database returns its id and ignores ownerId and handle.
  if (current == this) return object->objectId();
  if (current) throw OdError(eInvalidInput, L"the object belongs to another database");
  OdDbStub* stub = newStub(object, handle);
  // A null owner leaves the object's current owner in place.
  if (!ownerId.isNull()) object->setOwnerId(ownerId);
  return OdDbObjectId(stub);
}

OdDbObjectId OdDbDatabase::getOdDbObjectId(const OdDbHandle& handle) const {
  return OdDbObjectId(findHandle(handle.value()));
}

void OdDbDatabase::reserveObjects(unsigned count) {
  // The handle table is sized for the reserved objects to fill at most half of it. The extra seven
  // block slots cover the six smaller leading blocks and one partly filled block.
  growHandleTable((m_handleCount + count) * 2);
  m_stubBlocks.reserve(m_stubBlocks.size() + count / kLargestStubBlock + 7);
}

namespace {
template <class Table>
OdDbObjectId addTable(OdDbDatabase& database) {
  OdSmartPtr<Table> table = Table::createObject();
  return database.addOdDbObject(table.get());
}
}  // namespace

void OdDbDatabase::createTables() {
  // Only null ids are filled in, so the second call made by addMissingDefaults creates nothing
  // new.
  if (m_blockTable.isNull()) m_blockTable = addTable<OdDbBlockTable>(*this);
  if (m_layerTable.isNull()) m_layerTable = addTable<OdDbLayerTable>(*this);
  if (m_linetypeTable.isNull()) m_linetypeTable = addTable<OdDbLinetypeTable>(*this);
  if (m_textStyleTable.isNull()) m_textStyleTable = addTable<OdDbTextStyleTable>(*this);
  if (m_viewportTable.isNull()) m_viewportTable = addTable<OdDbViewportTable>(*this);
  if (m_namedObjects.isNull()) m_namedObjects = addTable<OdDbDictionary>(*this);
  getLayoutDictionaryId(true);
}

OdDbObjectId OdDbDatabase::getLayoutDictionaryId(bool createIfNotFound) {
  OdDbDictionaryPtr named = OdDbDictionary::cast(m_namedObjects.object());
  if (named.isNull()) return OdDbObjectId();
  OdDbObjectId found = named->getAt(kLayoutDictionaryKey);
  // Without creation, a missing entry comes back as a null id.
  if (!found.isNull() || !createIfNotFound) return found;
  OdDbDictionaryPtr layouts = OdDbDictionary::createObject();
  return named->setAt(kLayoutDictionaryKey, layouts.get());
}

OdDbObjectId OdDbDatabase::findBlockRecord(const OdChar* name) const {
  OdDbBlockTablePtr table = OdDbBlockTable::cast(m_blockTable.object());
  return table.isNull() ? OdDbObjectId() : table->getAt(name);
}

OdDbObjectId OdDbDatabase::getModelSpaceId() const {
  // Ids cached by addMissingDefaults win; otherwise each call looks the record up by name.
  if (m_modelSpace.isValid()) return m_modelSpace;
  return findBlockRecord(OdDbBlockTableRecord::kModelSpaceName);
}

OdDbObjectId OdDbDatabase::getPaperSpaceId() const {
  if (m_paperSpace.isValid()) return m_paperSpace;
  return findBlockRecord(OdDbBlockTableRecord::kPaperSpaceName);
}

OdDbObjectId OdDbDatabase::getLayerZeroId() const {
  OdDbLayerTablePtr table = OdDbLayerTable::cast(m_layerTable.object());
  return table.isNull() ? OdDbObjectId() : table->getAt(L"0");
}

namespace {
OdDbObjectId linetypeNamed(OdDbObjectId tableId, const OdChar* name) {
  OdDbLinetypeTablePtr table = OdDbLinetypeTable::cast(tableId.object());
  return table.isNull() ? OdDbObjectId() : table->getAt(name);
}
}  // namespace

OdDbObjectId OdDbDatabase::getLinetypeByLayerId() const { return linetypeNamed(m_linetypeTable, L"ByLayer"); }
OdDbObjectId OdDbDatabase::getLinetypeByBlockId() const { return linetypeNamed(m_linetypeTable, L"ByBlock"); }
OdDbObjectId OdDbDatabase::getLinetypeContinuousId() const { return linetypeNamed(m_linetypeTable, L"Continuous"); }

OdDbObjectId OdDbDatabase::getTextStyleStandardId() const {
  OdDbTextStyleTablePtr table = OdDbTextStyleTable::cast(m_textStyleTable.object());
  return table.isNull() ? OdDbObjectId() : table->getAt(L"Standard");
}

OdDbObjectId OdDbDatabase::getActiveLayoutBTRId() const {
  return m_tilemode ? getModelSpaceId() : getPaperSpaceId();
}

OdDbObjectId OdDbDatabase::currentLayoutId() const {
  OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(getActiveLayoutBTRId().object());
  return record.isNull() ? OdDbObjectId() : record->getLayoutId();
}

namespace {
template <class Record>
OdSmartPtr<Record> ensureRecord(OdDbObjectId tableId, const OdChar* name, bool& created) {
  // created is reset on every call, so after a call it describes only that call.
  created = false;
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.object());
  if (table.isNull()) return OdSmartPtr<Record>();
  OdDbObjectId found = table->getAt(name);
  if (!found.isNull()) {
    OdDbObject* object = found.object();
    // A record of another class under this name gives a null pointer, and the callers then skip
    // it.
    return OdSmartPtr<Record>(dynamic_cast<Record*>(object));
  }
  OdSmartPtr<Record> record = Record::createObject();
  record->setName(name);
  table->add(record.get());
  created = true;
  return record;
}

// The layout in the dictionary whose record is recordId, else null.
OdDbLayoutPtr layoutOfRecord(OdDbDictionary* layouts, OdDbObjectId recordId) {
  OdDbDictionaryIteratorPtr it = layouts->newIterator();
  for (; !it->done(); it->next()) {
    OdDbLayout* layout = dynamic_cast<OdDbLayout*>(it->objectId().object());
    if (layout && layout->getBlockTableRecordId() == recordId) return OdDbLayoutPtr(layout);
  }
  return OdDbLayoutPtr();
}

int lastTabOrder(OdDbDictionary* layouts) {
  int last = 0;
  OdDbDictionaryIteratorPtr it = layouts->newIterator();
  for (; !it->done(); it->next()) {
    OdDbLayout* layout = dynamic_cast<OdDbLayout*>(it->objectId().object());
    if (layout && layout->getTabOrder() > last) last = layout->getTabOrder();
  }
  return last;
}

OdString freeLayoutName(OdDbDictionary* layouts, const OdChar* preferred, int number) {
  // If the preferred name is taken, the numbers from Layout1 upward are tried until one is free.
  if (!layouts->has(preferred)) return OdString(preferred);
  for (int n = number;; ++n) {
    OdString name;
    name.format(L"Layout%d", n);
    if (!layouts->has(name)) return name;
  }
}
}  // namespace

void OdDbDatabase::addMissingDefaults() {
  createTables();
  bool created = false;

  OdDbLinetypeTableRecordPtr byBlock = ensureRecord<OdDbLinetypeTableRecord>(m_linetypeTable, L"ByBlock", created);
  OdDbLinetypeTableRecordPtr byLayer = ensureRecord<OdDbLinetypeTableRecord>(m_linetypeTable, L"ByLayer", created);
  OdDbLinetypeTableRecordPtr continuous =
      ensureRecord<OdDbLinetypeTableRecord>(m_linetypeTable, L"Continuous", created);
  // created describes only the Continuous call, so only a newly made Continuous record gets the
  // comment.
  if (created && continuous) continuous->setComments(L"Solid line");

  OdDbLayerTableRecordPtr layerZero = ensureRecord<OdDbLayerTableRecord>(m_layerTable, L"0", created);
  // Layer 0 gets Continuous only when it has no linetype yet.
  if (layerZero && layerZero->linetypeObjectId().isNull()) layerZero->setLinetypeObjectId(getLinetypeContinuousId());

  OdDbTextStyleTableRecordPtr standard =
      ensureRecord<OdDbTextStyleTableRecord>(m_textStyleTable, L"Standard", created);
  if (created && standard) standard->setFileName(L"txt");

  OdDbViewportTablePtr viewports = OdDbViewportTable::cast(m_viewportTable.object());
  // The *ACTIVE record is added only when the table reports no active viewport.
  if (viewports && viewports->getActiveViewportId().isNull()) {
    OdDbViewportTableRecordPtr active = OdDbViewportTableRecord::createObject();
    active->setName(L"*ACTIVE");
    viewports->add(active.get());
  }

  OdDbBlockTableRecordPtr model =
      ensureRecord<OdDbBlockTableRecord>(m_blockTable, OdDbBlockTableRecord::kModelSpaceName, created);
  OdDbBlockTableRecordPtr paper =
      ensureRecord<OdDbBlockTableRecord>(m_blockTable, OdDbBlockTableRecord::kPaperSpaceName, created);
  // The ids are cached for getModelSpaceId and getPaperSpaceId.
  if (model) m_modelSpace = model->objectId();
  if (paper) m_paperSpace = paper->objectId();

  OdDbDictionaryPtr layouts = OdDbDictionary::cast(getLayoutDictionaryId(true).object());
  if (layouts.isNull()) return;
  // Records and layouts found by name point at each other.
  {
    OdDbDictionaryIteratorPtr it = layouts->newIterator();
    // Records that lack a layout id are first linked to any layout naming them, so no duplicate
    // layout is made below.
    for (; !it->done(); it->next()) {
      OdDbLayout* layout = dynamic_cast<OdDbLayout*>(it->objectId().object());
      if (!layout) continue;
      OdDbBlockTableRecord* record = dynamic_cast<OdDbBlockTableRecord*>(layout->getBlockTableRecordId().object());
      if (record && !record->getLayoutId().isValid()) record->setLayoutId(layout->objectId());
    }
  }
  if (model && !model->getLayoutId().isValid()) {
    OdDbLayoutPtr layout = layoutOfRecord(layouts.get(), model->objectId());
    if (layout.isNull()) {
      layout = OdDbLayout::createObject();
      // The model layout gets the model name, or Layout1 and upward if that name is taken, with
      // tab 0.
      layout->setLayoutName(freeLayoutName(layouts.get(), OdDbLayout::kModelLayoutName, 1));
      layout->setTabOrder(0);
      layout->setModelType(true);
      layout->setPlotType(OdDbPlotSettings::kExtents);
      layout->setBlockTableRecordId(model->objectId());
      layouts->setAt(layout->getLayoutName(), layout.get());
    }
    model->setLayoutId(layout->objectId());
  }
  if (paper && !paper->getLayoutId().isValid()) {
    OdDbLayoutPtr layout = layoutOfRecord(layouts.get(), paper->objectId());
    if (layout.isNull()) {
      layout = OdDbLayout::createObject();
      layout->setLayoutName(freeLayoutName(layouts.get(), L"Layout1", 1));
      // The new paper layout goes after the highest tab order; with only the model layout at 0 it
      // gets 1.
      layout->setTabOrder(lastTabOrder(layouts.get()) + 1);
      layout->setBlockTableRecordId(paper->objectId());
      layouts->setAt(layout->getLayoutName(), layout.get());
    }
    paper->setLayoutId(layout->objectId());
  }
}

// The result comes from OdDb::getNearestLineWeight unchanged.
OdDb::LineWeight OdDbDatabase::getNearestLineWeight(int weight) { return OdDb::getNearestLineWeight(weight); }

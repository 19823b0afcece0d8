/*
 * Manages the paper layouts of a database. Each layout sits in the layout dictionary under its
 * name and points at its own block table record, which points back through setLayoutId. Lookups go
 * through findLayoutNamed and allLayouts. createLayout adds both objects, and cloneLayout and
 * copyLayout build on it and copy entities. setCurrentLayout swaps record names so the current
 * paper record carries the paper-space name, and deleteLayout picks a replacement before removing
 * anything. m_lastTab caches the highest tab order after createLayout and is trusted only while
 * the dictionary, its entry count and the global tab-order change counter are unchanged.
 */
#include "db_layout_manager.h"

#include <algorithm>
#include <map>
#include <vector>

#include "db_block_reference.h"
#include "db_block_table.h"
#include "db_database.h"
#include "db_dictionary.h"
#include "db_viewport.h"

ODRX_DEFINE_MEMBERS(OdDbLayoutManager, OdRxObject, nullptr)

namespace {
OdDbDictionary* layoutDictionary(OdDbDatabase* db, bool create) {
  // Yields null unless the id's object is a dictionary; create asks the database to make the
  // dictionary when it is absent.
  return dynamic_cast<OdDbDictionary*>(db->getLayoutDictionaryId(create).object());
}

OdDbLayout* openLayout(OdDbObjectId id) { return dynamic_cast<OdDbLayout*>(id.object()); }

std::vector<OdDbLayout*> allLayouts(OdDbDatabase* db) {
  std::vector<OdDbLayout*> layouts;
  OdDbDictionary* dictionary = layoutDictionary(db, false);
  if (!dictionary) return layouts;
  OdDbDictionaryIteratorPtr it = dictionary->newIterator();
  for (; !it->done(); it->next()) {
    OdDbLayout* layout = openLayout(it->objectId());
    // Entries that are not layouts are skipped, so callers and counts see only layouts.
    if (layout) layouts.push_back(layout);
  }
  return layouts;
}

bool isModelLayout(OdDbDatabase* db, const OdDbLayout* layout) {
  // The model layout is recognised by its block table record, not by its name.
  return layout->getBlockTableRecordId() == db->getModelSpaceId();
}


// Copies the entities of source into target; maps source ids to copies.
void copyEntities(const OdDbBlockTableRecord* source, OdDbBlockTableRecord* target,
                  std::map<OdDbObjectId, OdDbObjectId>& copies) {
  for (const OdDbObjectId& id : source->entityIds()) {
    const OdDbEntity* entity = dynamic_cast<const OdDbEntity*>(id.object());
    if (!entity) continue;
    // Each entity is cloned and appended to target, and the map records the source id against the
    // new id for re-linking below.
    OdDbEntityPtr copy = OdDbEntityPtr(entity->clone());
    copies[id] = target->appendOdDbEntity(copy.get());
    const OdDbBlockReference* reference = dynamic_cast<const OdDbBlockReference*>(entity);
    if (!reference) continue;
    // static_cast is valid here because copy is a clone of a block reference.
    OdDbBlockReference* referenceCopy = static_cast<OdDbBlockReference*>(copy.get());
    for (const OdDbObjectId& attributeId : reference->attributeIds()) {
      const OdDbAttribute* attribute = dynamic_cast<const OdDbAttribute*>(attributeId.object());
      if (!attribute) continue;
      OdDbAttributePtr attributeCopy = OdDbAttributePtr(attribute->clone());
      // Attributes are cloned onto the copied reference and mapped as well, so references to them
      // can be re-linked.
      copies[attributeId] = referenceCopy->appendAttribute(attributeCopy.get());
    }
  }
  // References between copied entities point at the copies.
  for (const auto& pair : copies) {
    // Copied viewports whose clip entity was also copied are re-pointed at that copy; clip ids
    // outside the copied set stay as they were.
    OdDbViewport* viewport = dynamic_cast<OdDbViewport*>(pair.second.object());
    if (!viewport) continue;
    auto clip = copies.find(viewport->nonRectClipEntityId());
    if (clip != copies.end()) viewport->setNonRectClipEntityId(clip->second);
  }
}
}  // namespace

OdDbObjectId OdDbLayoutManager::createLayout(OdDbDatabase* db, const OdString& name,
                                             OdDbObjectId* pBlockTableRecId) {
  // A null database, an empty name or an existing layout with that name returns a null id and
  // creates nothing.
  if (!db || name.isEmpty() || !findLayoutNamed(db, name).isNull()) return OdDbObjectId();
  OdDbDictionary* dictionary = layoutDictionary(db, true);
  OdDbBlockTable* table = dynamic_cast<OdDbBlockTable*>(db->getBlockTableId().object());
  if (!dictionary || !table) return OdDbObjectId();

  OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
  // The record gets a fresh paper-space name from the table; the layout name is kept separately.
  record->setName(table->newPaperSpaceName());
  const OdDbObjectId recordId = table->add(record.get());

  // A new layout goes after the highest existing tab, e.g. tabs 0, 1, 2 give 3; with no dictionary
  // yet it gets 1.
  const int tabOrder = lastTabOrder(db) + 1;
  OdDbLayoutPtr layout = OdDbLayout::createObject();
  layout->setLayoutName(name);
  layout->setTabOrder(tabOrder);
  layout->setBlockTableRecordId(recordId);
  layout->setLimitsToPaperArea();
  const OdDbObjectId layoutId = dictionary->setAt(name, layout.get());
  // Layout and record now point at each other, which findActiveLayout relies on.
  record->setLayoutId(layoutId);
  // Stores the dictionary's state at this moment; any later entry count change or tab-order change
  // on any layout makes lastTabOrder rescan.
  m_lastTab = LastTab{dictionary, dictionary->numEntries(), OdDbLayout::tabOrderChanges(), tabOrder};
  if (pBlockTableRecId) *pBlockTableRecId = recordId;
  return layoutId;
}

int OdDbLayoutManager::lastTabOrder(OdDbDatabase* db) {
  const OdDbDictionary* dictionary = layoutDictionary(db, false);
  if (!dictionary) return 0;
  // The cache is used only for the same dictionary, with the same entry count and no tab change
  // since it was stored.
  if (m_lastTab.dictionary == dictionary && m_lastTab.entries == dictionary->numEntries() &&
      m_lastTab.tabOrderChanges == OdDbLayout::tabOrderChanges()) {
    return m_lastTab.tabOrder;
  }
  int lastTab = 0;
  // Starting from 0 means negative tab orders never lower the result below 0.
  for (const OdDbLayout* layout : allLayouts(db)) lastTab = std::max(lastTab, layout->getTabOrder());
  return lastTab;
}

OdResult OdDbLayoutManager::setCurrentLayout(OdDbDatabase* db, const OdString& name) {
  if (!db) return eInvalidInput;
  return setCurrentLayout(db, findLayoutNamed(db, name));
}

OdResult OdDbLayoutManager::setCurrentLayout(OdDbDatabase* db, OdDbObjectId layoutId) {
  if (!db) return eInvalidInput;
  const OdDbLayout* layout = openLayout(layoutId);
  if (!layout) return eLayoutNotFound;
  const OdDbObjectId recordId = layout->getBlockTableRecordId();
  // Selecting the model layout only turns TILEMODE on and keeps the paper-space id.
  if (recordId == db->getModelSpaceId()) {
    db->setTILEMODE(true);
    return eOk;
  }
  OdDbBlockTableRecord* record = dynamic_cast<OdDbBlockTableRecord*>(recordId.object());
  if (!record) return eLayoutNotFound;
  OdDbBlockTableRecord* oldPaper = dynamic_cast<OdDbBlockTableRecord*>(db->getPaperSpaceId().object());
  if (oldPaper && oldPaper != record) {
    // The current paper layout's record is always "*Paper_Space": swap the two names.
    const OdString newName = record->getName();
    const OdString oldName = oldPaper->getName();
    // A temporary name keeps the two records from sharing a name midway: with old named P and new
    // named Q, new becomes the temporary name, old becomes Q, then new becomes P.
    record->setName(L"*Paper_Space swapping");
    oldPaper->setName(newName);
    record->setName(oldName);
  }
  // The names are swapped before the paper-space id moves to the chosen record.
  db->setPaperSpaceId(recordId);
  db->setTILEMODE(false);
  return eOk;
}

OdString OdDbLayoutManager::findActiveLayout(OdDbDatabase* db, bool allowModel) {
  if (!db) return OdString();
  // With allowModel and TILEMODE on, the model layout's name is returned; otherwise it is the
  // current paper record's layout.
  const OdDbObjectId recordId = (allowModel && db->getTILEMODE()) ? db->getModelSpaceId() : db->getPaperSpaceId();
  const OdDbBlockTableRecord* record = dynamic_cast<const OdDbBlockTableRecord*>(recordId.object());
  const OdDbLayout* layout = record ? openLayout(record->getLayoutId()) : nullptr;
  return layout ? layout->getLayoutName() : OdString();
}

OdDbObjectId OdDbLayoutManager::findLayoutNamed(OdDbDatabase* db, const OdString& name) {
  if (!db || name.isEmpty()) return OdDbObjectId();
  const OdDbDictionary* dictionary = layoutDictionary(db, false);
  if (!dictionary) return OdDbObjectId();
  const OdDbObjectId id = dictionary->getAt(name);
  // An entry under the name that is not a layout counts as not found.
  return openLayout(id) ? id : OdDbObjectId();
}

OdResult OdDbLayoutManager::cloneLayout(OdDbDatabase* db, const OdDbLayout* srcLayout, const OdString& newName,
                                        int newTabOrder) {
  // A source from another database is refused with eInvalidInput.
  if (!db || !srcLayout || newName.isEmpty() || srcLayout->database() != db) return eInvalidInput;
  // Checked here so a duplicate reports eDuplicateKey rather than createLayout's silent null id.
  if (!findLayoutNamed(db, newName).isNull()) return eDuplicateKey;
  OdDbObjectId recordId;
  const OdDbObjectId layoutId = createLayout(db, newName, &recordId);
  OdDbLayout* layout = openLayout(layoutId);
  OdDbBlockTableRecord* record = dynamic_cast<OdDbBlockTableRecord*>(recordId.object());
  if (!layout || !record) return eInvalidInput;

  layout->copyPlotSettingsFrom(*srcLayout);
  // The clone is marked as a paper layout regardless of the source.
  layout->setModelType(false);
  OdGePoint2d limMin;
  OdGePoint2d limMax;
  srcLayout->getLimits(limMin, limMax);
  layout->setLimits(limMin, limMax);
  OdGePoint3d extMin;
  OdGePoint3d extMax;
  srcLayout->getExtents(extMin, extMax);
  layout->setExtents(extMin, extMax);
  layout->setInsertionBase(srcLayout->getInsertionBase());

  std::map<OdDbObjectId, OdDbObjectId> copies;
  const OdDbBlockTableRecord* source = dynamic_cast<const OdDbBlockTableRecord*>(srcLayout->getBlockTableRecordId().object());
  // Without a readable source record, the new layout keeps its empty record.
  if (source) {
    record->setOrigin(source->origin());
    copyEntities(source, record, copies);
  }
  // The overall viewport id is mapped through the copies, so it is set only when that viewport was
  // among the copied entities.
  auto overall = copies.find(srcLayout->overallVportId());
  if (overall != copies.end()) layout->setOverallVportId(overall->second);

  // A positive tab makes room: every other paper layout at or after it moves up one, e.g. tabs 1,
  // 2, 3 with newTabOrder 2 become 1, 3, 4 and the clone takes 2. Zero keeps the tab createLayout
  // assigned.
  if (newTabOrder > 0) {
    for (OdDbLayout* other : allLayouts(db)) {
      if (other != layout && !isModelLayout(db, other) && other->getTabOrder() >= newTabOrder) {
        other->setTabOrder(other->getTabOrder() + 1);
      }
    }
    layout->setTabOrder(newTabOrder);
  }
  return eOk;
}

OdResult OdDbLayoutManager::copyLayout(OdDbDatabase* db, const OdString& copyName, const OdString& newName) {
  if (!db) return eInvalidInput;
  const OdDbLayout* source = openLayout(findLayoutNamed(db, copyName));
  if (!source) return eLayoutNotFound;
  // Tab 0 leaves the copy at the end of the tab order.
  return cloneLayout(db, source, newName, 0);
}

OdResult OdDbLayoutManager::deleteLayout(OdDbDatabase* db, const OdString& name) {
  if (!db) return eInvalidInput;
  const OdDbObjectId layoutId = findLayoutNamed(db, name);
  OdDbLayout* layout = openLayout(layoutId);
  if (!layout) return eLayoutNotFound;
  // The model layout can never be deleted.
  if (isModelLayout(db, layout)) return eInvalidInput;
  OdDbLayout* replacement = nullptr;
  // The replacement is the first other paper layout in tab order.
  for (OdDbObjectId id : layoutsInTabOrder(db)) {
    OdDbLayout* other = openLayout(id);
    if (other && other != layout && !isModelLayout(db, other)) {
      replacement = other;
      break;
    }
  }
  if (!replacement) return eInvalidInput;  // the last paper layout stays
  const OdDbObjectId recordId = layout->getBlockTableRecordId();
  if (recordId == db->getPaperSpaceId()) {
    // TILEMODE is saved and restored because setCurrentLayout turns it off; only the current paper
    // record should change.
    const bool tilemode = db->getTILEMODE();
    setCurrentLayout(db, replacement->objectId());
    db->setTILEMODE(tilemode);
  }
  // The layout leaves the dictionary before it is erased, and its record is erased last.
  layoutDictionary(db, false)->remove(layoutId);
  layout->erase(true);
  OdDbObject* record = recordId.object();
  if (record) record->erase(true);
  return eOk;
}

OdResult OdDbLayoutManager::renameLayout(OdDbDatabase* db, const OdString& oldName, const OdString& newName) {
  if (!db || newName.isEmpty()) return eInvalidInput;
  OdDbLayout* layout = openLayout(findLayoutNamed(db, oldName));
  if (!layout) return eLayoutNotFound;
  if (isModelLayout(db, layout)) return eInvalidInput;
  // On failure the dictionary's result is returned and the layout's own name is left unchanged.
  const OdResult result = layoutDictionary(db, false)->setName(oldName, newName);
  if (result != eOk) return result;
  layout->setLayoutName(newName);
  return eOk;
}

int OdDbLayoutManager::countLayouts(OdDbDatabase* db) {
  // Counts every layout in the dictionary, including the model layout when present.
  return db ? static_cast<int>(allLayouts(db).size()) : 0;
}

OdDbObjectIdArray OdDbLayoutManager::layoutsInTabOrder(OdDbDatabase* db) {
  OdDbObjectIdArray ids;
  if (!db) return ids;
  std::vector<OdDbLayout*> layouts = allLayouts(db);
  // stable_sort keeps dictionary order among layouts with equal tab orders.
  std::stable_sort(layouts.begin(), layouts.end(),
                   [](const OdDbLayout* a, const OdDbLayout* b) { return a->getTabOrder() < b->getTabOrder(); });
  for (const OdDbLayout* layout : layouts) ids.append(layout->objectId());
  return ids;
}

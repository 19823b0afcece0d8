#pragma once
// Creating, finding, switching, cloning, renaming and deleting layouts.
//
// Layout names are compared ignoring case. Layouts live in the database's layout dictionary;
// every paper layout has its own paper-space block record. The current layout is the model
// layout while TILEMODE is 1, else the layout of the "*Paper_Space" record. No operation here
// needs a graphics system or adds entities (no viewports are made).
#include "db_layout.h"
#include "db_object_id.h"
#include "od_rx_object.h"

class OdDbDatabase;

class OdDbLayoutManager : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdDbLayoutManager);

 public:
  // A new paper layout named name with a new, empty paper-space block record, placed after the
  // last tab. Its limits are its paper area (OdDbLayout::limitsArePaperArea). Its id, or the null id when db is null, the name empty or taken. pBlockTableRecId,
  // when given, receives the new record's id.
  virtual OdDbObjectId createLayout(OdDbDatabase* db, const OdString& name,
                                    OdDbObjectId* pBlockTableRecId = nullptr);
  // Makes the layout current: the model layout sets TILEMODE 1; a paper layout sets TILEMODE 0
  // and its record becomes "*Paper_Space" (names of the two paper records are swapped).
  // eOk, eInvalidInput (null db) or eLayoutNotFound.
  virtual OdResult setCurrentLayout(OdDbDatabase* db, const OdString& name);
  virtual OdResult setCurrentLayout(OdDbDatabase* db, OdDbObjectId layoutId);
  // Name of the current layout; with allowModel false and the model layout current, the name of
  // the layout of "*Paper_Space". Empty when db is null or has no such layout.
  virtual OdString findActiveLayout(OdDbDatabase* db, bool allowModel);
  // The layout's id, or the null id when absent.
  virtual OdDbObjectId findLayoutNamed(OdDbDatabase* db, const OdString& name);
  // A deep copy of srcLayout named newName: its plot settings, and a new paper-space block
  // record holding copies of the source record's entities (attributes of references included).
  // The copy is always a paper layout (cloning the model layout copies model space onto a new
  // paper record). newTabOrder 0 places it after the last tab; a positive value inserts it at
  // that position and moves later tabs up. eOk, eInvalidInput (null db or layout, empty name),
  // eDuplicateKey (name taken).
  virtual OdResult cloneLayout(OdDbDatabase* db, const OdDbLayout* srcLayout, const OdString& newName,
                               int newTabOrder = 0);
  // Copies the layout copyName to newName (cloneLayout by name).
  virtual OdResult copyLayout(OdDbDatabase* db, const OdString& copyName, const OdString& newName);
  // Erases a paper layout with its record and entities. The model layout and the last paper
  // layout cannot be deleted (eInvalidInput); deleting the current layout makes the next paper
  // layout in tab order current. eLayoutNotFound when absent.
  virtual OdResult deleteLayout(OdDbDatabase* db, const OdString& name);
  // eOk, eLayoutNotFound, eDuplicateKey, eInvalidInput (empty name or the model layout).
  virtual OdResult renameLayout(OdDbDatabase* db, const OdString& oldName, const OdString& newName);
  // Number of layouts, the model layout included.
  virtual int countLayouts(OdDbDatabase* db);
  // Layout ids sorted by tab order (ties in dictionary order).
  virtual OdDbObjectIdArray layoutsInTabOrder(OdDbDatabase* db);

 private:
  // The last tab is found by a walk over the layouts, then remembered with the layout created
  // after it: creating many layouts in a row stays linear. The memory holds while the dictionary
  // and its entry count are the same and no tab order was set anywhere since.
  int lastTabOrder(OdDbDatabase* db);
  struct LastTab {
    const OdDbObject* dictionary = nullptr;
    unsigned entries = 0;
    unsigned tabOrderChanges = 0;
    int tabOrder = 0;
  };
  LastTab m_lastTab;
};
using OdDbLayoutManagerPtr = OdSmartPtr<OdDbLayoutManager>;

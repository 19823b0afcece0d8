#pragma once
// Walks the objects of an owner (entities of a block record, attributes of a reference) in the
// owner's order.
//
// The iterator holds a reference on its owner and walks the owner's list by position, so erasing
// the current object (or any other) during the walk is safe: step() then moves on and, when it
// skips erased objects, never returns one. Objects appended during the walk are reached at the
// end.
#include "db_entity.h"
#include "db_object_id.h"
#include "od_rx_object.h"

class OdDbObjectIterator : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdDbObjectIterator);

 public:
  // The walk is over the list that owner keeps; owner keeps it alive.
  OdDbObjectIterator(const OdRxObject* owner, const OdDbObjectIdArray* ids);
  OdDbObjectIterator() = default;

  // No current object any more.
  bool done() const;
  // To the first (atBeginning) or last object, skipping erased ones when asked.
  void start(bool atBeginning = true, bool skipErased = true);
  // To the next (forward) or previous object, skipping erased ones when asked.
  void step(bool forward = true, bool skipErased = true);
  // Positions on id; false (position unchanged) when the list does not hold it.
  bool seek(OdDbObjectId id);
  // The current object's id; the null id when done().
  OdDbObjectId objectId() const;
  // The current object as an entity: null when done(), when it is erased and openErased is false,
  // or when it is not an entity.
  OdDbEntityPtr entity(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const;

 private:
  bool isSkipped(long position, bool skipErased) const;

  OdRxObjectPtr m_owner;
  const OdDbObjectIdArray* m_ids = nullptr;
  long m_position = 0;
};
using OdDbObjectIteratorPtr = OdSmartPtr<OdDbObjectIterator>;

/*
 * Walks an array of object IDs forward or backward, optionally passing over erased ones.
 * m_position indexes the array. Any position outside the array, or a missing array, counts as
 * done.
 */
#include "db_object_iterator.h"

ODRX_DEFINE_MEMBERS(OdDbObjectIterator, OdRxObject, nullptr)

OdDbObjectIterator::OdDbObjectIterator(const OdRxObject* owner, const OdDbObjectIdArray* ids)
    : m_owner(owner), m_ids(ids) {}

bool OdDbObjectIterator::done() const {
  return !m_ids || m_position < 0 || m_position >= static_cast<long>(m_ids->size());
}

bool OdDbObjectIterator::isSkipped(long position, bool skipErased) const {
  return skipErased && (*m_ids)[static_cast<unsigned>(position)].isErased();
}

void OdDbObjectIterator::start(bool atBeginning, bool skipErased) {
  if (!m_ids) return;
  // For an empty array the backward start is −1, which done() treats as finished.
  m_position = atBeginning ? 0 : static_cast<long>(m_ids->size()) - 1;
  while (!done() && isSkipped(m_position, skipErased)) m_position += atBeginning ? 1 : -1;
}

void OdDbObjectIterator::step(bool forward, bool skipErased) {
  if (done()) return;
  do {
    m_position += forward ? 1 : -1;
  } while (!done() && isSkipped(m_position, skipErased));
}

// Finds the first matching ID, erased or not. When nothing matches, the position stays where it
// was.
bool OdDbObjectIterator::seek(OdDbObjectId id) {
  if (!m_ids) return false;
  for (unsigned i = 0; i < m_ids->size(); ++i) {
    if ((*m_ids)[i] == id) {
      m_position = static_cast<long>(i);
      return true;
    }
  }
  return false;
}

OdDbObjectId OdDbObjectIterator::objectId() const {
  return done() ? OdDbObjectId() : (*m_ids)[static_cast<unsigned>(m_position)];
}

OdDbEntityPtr OdDbObjectIterator::entity(OdDb::OpenMode, bool openErased) const {
  return OdDbEntityPtr(dynamic_cast<OdDbEntity*>(objectId().object(openErased)));
}

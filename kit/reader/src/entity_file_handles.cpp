/*
 * Looks up entities by the record's stub pointer; a static empty vector gives unknown records a
 * valid reference to return.
 */
#include "entity_file_handles.h"

namespace dxf {

const std::vector<EntityFileHandles::Entry>& EntityFileHandles::entitiesOf(OdDbObjectId blockRecord) const {
  static const std::vector<Entry> kNone;
  auto found = m_byBlock.find(blockRecord.stub());
  return found == m_byBlock.end() ? kNone : found->second;
}

}  // namespace dxf

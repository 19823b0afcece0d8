#pragma once
// The entities of one block record, each measured once, found by the part of a page they may
// show on. A paper layout draws model space through every viewport; with this index a viewport
// visits only the entities whose extents reach its visible area, so many small views of a large
// model cost what they show, not the whole model each.
#include <cstdint>
#include <vector>

#include "db_block_table.h"
#include "db_entity.h"
#include "ge_matrix3d.h"
#include "render/box_index.h"

namespace pdf_export {

class BlockEntityIndex {
 public:
  // Measures the record's entities (text laid out by textMeasurer; null: estimated), sharing one
  // extents budget so references to large blocks cannot make it run away.
  BlockEntityIndex(const OdDbBlockTableRecord& block, OdDbTextMeasurer* textMeasurer);

  OdDbObjectId blockId() const { return m_blockId; }
  // The record's entities in drawing order; positions below index this list.
  const OdDbObjectIdArray& drawOrder() const { return m_order; }

  // The positions, ascending, of the entities that may show inside pageArea (page points) when
  // the record is drawn through toPage: those whose extents meet it, and those whose extents are
  // unknown or unbounded (construction lines, entities with nothing measurable). False, with
  // positions untouched, when toPage flattens the plane so that no area can be told (then every
  // entity may show).
  bool positionsShownIn(const OdGeMatrix3d& toPage, const Box2d& pageArea,
                        std::vector<std::uint32_t>& positions) const;

  std::size_t measuredCount() const { return m_measuredPositions.size(); }

 private:
  OdDbObjectId m_blockId;
  OdDbObjectIdArray m_order;
  std::vector<std::uint32_t> m_alwaysShown;        // positions without usable extents
  std::vector<std::uint32_t> m_measuredPositions;  // index item -> position
  BoxIndex m_index;
  double m_lowestZ = 0.0;
  double m_highestZ = 0.0;
};

}  // namespace pdf_export

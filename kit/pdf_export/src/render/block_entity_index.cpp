#include "render/block_entity_index.h"

#include <algorithm>
#include <cmath>

#include "db_construction_lines.h"
#include "db_text.h"
#include "db_viewport.h"

namespace pdf_export {
namespace {

bool isFinite(const OdGeExtents3d& box) {
  const OdGePoint3d& low = box.minPoint();
  const OdGePoint3d& high = box.maxPoint();
  return std::isfinite(low.x) && std::isfinite(low.y) && std::isfinite(low.z) && std::isfinite(high.x) &&
         std::isfinite(high.y) && std::isfinite(high.z);
}

// Entities drawn beyond or apart from their measured extents: construction lines run across
// the page, a lone attribute definition shows its tag (its extents measure its text), viewports
// are handled by the page.
bool isAlwaysShown(const OdDbEntity& entity) {
  return entity.isKindOf(OdDbConstructionLine::desc()) || entity.isKindOf(OdDbAttributeDefinition::desc()) ||
         entity.isKindOf(OdDbViewport::desc());
}

// The entity's box, or false when it has none that can be trusted.
bool measure(const OdDbEntity& entity, OdDbExtentsContext& context, OdGeExtents3d& box) {
  ++context.visits;
  if (!entity.addExtentsTo(OdGeMatrix3d::kIdentity, box, context)) return false;
  if (!box.isValidExtents()) return false;
  return isFinite(box);
}

}  // namespace

BlockEntityIndex::BlockEntityIndex(const OdDbBlockTableRecord& block, OdDbTextMeasurer* textMeasurer)
    : m_blockId(block.objectId()), m_index(std::vector<Box2d>()) {
  block.drawOrder(m_order);
  OdDbExtentsContext context;
  context.textMeasurer = textMeasurer;
  std::vector<Box2d> boxes;
  bool anyMeasured = false;
  for (unsigned position = 0; position < m_order.size(); ++position) {
    const OdDbObject* item = m_order[position].object();
    if (!item || !item->isKindOf(OdDbEntity::desc())) continue;  // never drawn
    const auto& entity = static_cast<const OdDbEntity&>(*item);
    OdGeExtents3d box;
    if (isAlwaysShown(entity) || !measure(entity, context, box)) {
      m_alwaysShown.push_back(position);
      continue;
    }
    boxes.push_back(Box2d{box.minPoint().x, box.minPoint().y, box.maxPoint().x, box.maxPoint().y});
    m_measuredPositions.push_back(position);
    m_lowestZ = anyMeasured ? std::min(m_lowestZ, box.minPoint().z) : box.minPoint().z;
    m_highestZ = anyMeasured ? std::max(m_highestZ, box.maxPoint().z) : box.maxPoint().z;
    anyMeasured = true;
  }
  m_index = BoxIndex(boxes);
}

bool BlockEntityIndex::positionsShownIn(const OdGeMatrix3d& toPage, const Box2d& pageArea,
                                        std::vector<std::uint32_t>& positions) const {
  // Page point p = A (x, y) + c z + d. A point of height z within the measured heights lands in
  // pageArea only if its (x, y) lies in the box of the area's corners mapped back at the lowest
  // and the highest z.
  const double a = toPage(0, 0), b = toPage(0, 1), c = toPage(1, 0), d = toPage(1, 1);
  const double determinant = a * d - b * c;
  const double size = std::fabs(a * d) + std::fabs(b * c);
  if (!(std::fabs(determinant) > 1e-12 * size) || !std::isfinite(determinant)) return false;
  Box2d model{0.0, 0.0, 0.0, 0.0};
  bool first = true;
  for (double z : {m_lowestZ, m_highestZ}) {
    for (int corner = 0; corner < 4; ++corner) {
      const double px = ((corner & 1) ? pageArea.maxX : pageArea.minX) - toPage(0, 2) * z - toPage(0, 3);
      const double py = ((corner & 2) ? pageArea.maxY : pageArea.minY) - toPage(1, 2) * z - toPage(1, 3);
      const double x = (d * px - b * py) / determinant;
      const double y = (a * py - c * px) / determinant;
      if (!std::isfinite(x) || !std::isfinite(y)) return false;
      model = first ? Box2d{x, y, x, y}
                    : Box2d{std::min(model.minX, x), std::min(model.minY, y), std::max(model.maxX, x),
                            std::max(model.maxY, y)};
      first = false;
    }
  }
  std::vector<std::uint32_t> items;
  m_index.query(model, items);
  const std::size_t start = positions.size();
  for (std::uint32_t item : items) positions.push_back(m_measuredPositions[item]);
  positions.insert(positions.end(), m_alwaysShown.begin(), m_alwaysShown.end());
  std::sort(positions.begin() + static_cast<std::ptrdiff_t>(start), positions.end());
  return true;
}

}  // namespace pdf_export

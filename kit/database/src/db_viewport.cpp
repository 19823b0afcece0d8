/*
 * Keeps a paper-space viewport's frozen-layer list, its scale between paper height and model view
 * height, and the matrices that project model space onto the viewport on paper. Applied right to
 * left, modelToPaper maps world to display coordinates, drops the depth, moves the view centre to
 * the origin, applies the custom scale, and then moves the result to the viewport's centre on
 * paper.
 */
#include "db_viewport.h"

#include <cmath>

#include "db_geometry_utils.h"

ODDB_DEFINE_MEMBERS(OdDbViewport, OdDbEntity)

void OdDbViewport::freezeLayersInViewport(const OdDbObjectIdArray& layerIds) {
  for (const OdDbObjectId& id : layerIds) {
    // Null ids and ids already present are skipped, keeping each layer at most once in the list.
    if (!id.isNull() && !m_frozenLayers.contains(id)) m_frozenLayers.append(id);
  }
}

void OdDbViewport::thawLayersInViewport(const OdDbObjectIdArray& layerIds) {
  for (const OdDbObjectId& id : layerIds) m_frozenLayers.remove(id);
}

bool OdDbViewport::isLayerFrozenInViewport(OdDbObjectId layerId) const { return m_frozenLayers.contains(layerId); }

// The scale is paper height over view height, e.g. 100 / 50 = 2; a zero view height gives 0.
double OdDbViewport::customScale() const { return m_viewHeight != 0.0 ? m_height / m_viewHeight : 0.0; }

void OdDbViewport::setCustomScale(double scale) {
  // Changes only the view height, never the paper size. Zero, negative and non-finite scales are
  // ignored.
  if (scale > 0.0 && std::isfinite(scale)) m_viewHeight = m_height / scale;
}

OdGeMatrix3d OdDbViewport::worldToDcs() const {
  return OdGeMatrix3d::rotation(m_twistAngle, OdGeVector3d::kZAxis) * OdGeMatrix3d::worldToPlane(m_viewDirection) *
         OdGeMatrix3d::translation(-m_viewTarget.asVector());
}

OdGeMatrix3d OdDbViewport::modelToPaper() const {
  const double scale = customScale();
  OdGeMatrix3d flatten;  // drop the DCS depth
  flatten.entry[2][2] = 0.0;
  return OdGeMatrix3d::translation(OdGeVector3d(m_centerPoint.x, m_centerPoint.y, m_centerPoint.z)) *
         OdGeMatrix3d::scaling(OdGeScale3d(scale, scale, 1.0)) *
         OdGeMatrix3d::translation(OdGeVector3d(-m_viewCenter.x, -m_viewCenter.y, 0.0)) * flatten * worldToDcs();
}

OdResult OdDbViewport::transformBy(const OdGeMatrix3d& transform) {
  // Only conformal matrices are accepted. The view height is left alone, so scaling the paper
  // rectangle also scales customScale.
  if (!oddb::isConformal(transform)) return eNotImplemented;
  const double scale = oddb::conformalScale(transform);
  m_centerPoint.transformBy(transform);
  m_width *= scale;
  m_height *= scale;
  return eOk;
}

bool OdDbViewport::addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box, OdDbExtentsContext&) const {
  if (m_number == 1) return false;  // the paper itself: not a drawn thing
  const double halfWidth = std::fabs(m_width) / 2.0;
  const double halfHeight = std::fabs(m_height) / 2.0;
  for (int corner = 0; corner < 4; ++corner) {
    // Builds the corners of the paper rectangle around m_centerPoint: bit 0 of corner picks the x
    // side and bit 1 the y side.
    const OdGePoint3d point(m_centerPoint.x + ((corner & 1) ? halfWidth : -halfWidth),
                            m_centerPoint.y + ((corner & 2) ? halfHeight : -halfHeight), m_centerPoint.z);
    box.addPoint(transform * point);
  }
  return true;
}

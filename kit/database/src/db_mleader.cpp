/*
 * Implements multileaders. Each leader holds polylines that end at a connection point, plus a
 * dogleg, and the MText or block content is held by smart pointer. transformBy maps the leader
 * geometry and replaces the content with transformed clones. explode emits lines or splines with
 * arrowheads in a shared line style, then content copies. Extents come from those exploded parts.
 */
#include "db_mleader.h"

#include "db_exploded_parts.h"
#include "db_geometry_utils.h"

ODDB_DEFINE_MEMBERS(OdDbMLeader, OdDbEntity)

namespace {

// A copy of the content with the multileader's properties, its own colour unless ByBlock.
template <class T>
OdSmartPtr<T> contentCopy(const OdSmartPtr<T>& content, const OdDbEntity& owner) {
  // The clone is cast back to T. Its colour is read before setPropertiesFrom, which would
  // overwrite it.
  OdSmartPtr<T> copy = OdSmartPtr<T>(static_cast<const T*>(content->clone().get()));
  const OdCmEntityColor color = content->color();
  copy->setPropertiesFrom(&owner);
  // ByBlock content takes the owner's colour; any other colour is kept.
  if (!color.isByBlock()) copy->setColor(color);
  return copy;
}

template <class T>
OdSmartPtr<T> transformedCopy(const OdSmartPtr<T>& content, const OdGeMatrix3d& transform) {
  // Null content stays null.
  if (content.isNull()) return content;
  OdSmartPtr<T> copy = OdSmartPtr<T>(static_cast<const T*>(content->clone().get()));
  copy->transformBy(transform);
  return copy;
}

}  // namespace

OdDbMLeader::ContentType OdDbMLeader::contentType() const {
  // MText takes priority over a block when both are set.
  if (!m_mtext.isNull()) return kMTextContent;
  if (!m_block.isNull()) return kBlockContent;
  return kNoneContent;
}

OdResult OdDbMLeader::transformBy(const OdGeMatrix3d& transform) {
  for (Leader& leader : m_leaders) {
    for (OdGePoint3dArray& line : leader.lines) {
      for (OdGePoint3d& point : line) point.transformBy(transform);
    }
    leader.connection.transformBy(transform);
    // The dogleg is mapped as a vector of its full length, so a scale changes the length and a
    // rotation the direction; e.g. length 2 under uniform scale 3 becomes 6.
    const OdGeVector3d dogleg = transform * (leader.doglegDirection * leader.doglegLength);
    leader.doglegLength = dogleg.length();
    // A zero length keeps the old direction and avoids a division by zero.
    if (leader.doglegLength > 0.0) leader.doglegDirection = dogleg / leader.doglegLength;
  }
  m_normal = oddb::transformedNormal(transform, m_normal);
  if (oddb::isConformal(transform)) m_arrowSize *= oddb::conformalScale(transform);
  // The content is shared with copies of this multileader: transform a copy of it.
  m_mtext = transformedCopy(m_mtext, transform);
  m_block = transformedCopy(m_block, transform);
  return eOk;
}

void OdDbMLeader::explodeLeader(const Leader& leader, const OdDbEntity& lineStyle, OdRxObjectPtrArray& entitySet) const {
  for (const OdGePoint3dArray& vertices : leader.lines) {
    OdGePoint3dArray path = vertices;
    // When present, the connection point ends each line.
    if (leader.hasConnection) path.append(leader.connection);
    if (path.size() < 2) continue;
    // A spline needs at least three points, so a two-point path becomes a line.
    if (m_leaderType == kSplineLeader && path.size() > 2) {
      auto spline = OdDbSpline::createObject();
      spline->setPropertiesFrom(&lineStyle);
      spline->setFitData(path, 3, 0.0, path[1] - path[0], path[path.size() - 1] - path[path.size() - 2]);
      oddb::appendPart(entitySet, spline);
    } else {
      for (unsigned i = 0; i + 1 < path.size(); ++i) oddb::appendLine(lineStyle, path[i], path[i + 1], entitySet);
    }
    // Each drawn path gets an arrowhead at its first point, aimed from the second point toward the
    // first.
    oddb::appendArrowhead(lineStyle, path[0], path[0] - path[1], m_arrowSize, m_arrowBlock, m_normal, entitySet);
  }
  // The dogleg needs the global switch, a connection, the per-leader flag and a positive length.
  if (m_enableDogleg && leader.hasConnection && leader.hasDogleg && leader.doglegLength > 0.0) {
    oddb::appendLine(lineStyle, leader.connection, leader.connection + leader.doglegDirection * leader.doglegLength,
                     entitySet);
  }
}

OdResult OdDbMLeader::explode(OdRxObjectPtrArray& entitySet) const {
  // Invisible leaders draw no lines or arrows, but their content is still exploded.
  if (m_leaderType != kInVisibleLeader) {
    // This line is never appended; it only carries the properties and leader colour that
    // explodeLeader copies onto each part.
    auto lineStyle = OdDbLine::createObject();
    lineStyle->setPropertiesFrom(this);
    if (!m_leaderColor.isByBlock()) lineStyle->setColor(m_leaderColor);
    for (const Leader& leader : m_leaders) explodeLeader(leader, *lineStyle, entitySet);
  }
  if (!m_mtext.isNull()) oddb::appendPart(entitySet, contentCopy(m_mtext, *this));
  // Both kinds of content are emitted if both are set.
  if (!m_block.isNull()) oddb::appendPart(entitySet, contentCopy(m_block, *this));
  return eOk;
}

bool OdDbMLeader::addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box, OdDbExtentsContext& context) const {
  return addExplodedExtents(transform, box, context);
}

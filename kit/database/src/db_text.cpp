/*
 * Positions single-line text and its attribute subclasses in space. transformBy rewrites the
 * position, normal, rotation, height and width factor so the text follows an arbitrary matrix.
 * addExtentsTo uses the context's measured box when it can. Otherwise it estimates one from the
 * count of visible characters, taking each character as height × width factor wide, and shifts the
 * box by the alignment modes.
 */
#include "db_text.h"

#include <cmath>

#include "db_geometry_utils.h"
#include "db_ocs.h"

ODDB_DEFINE_MEMBERS(OdDbText, OdDbEntity)
ODDB_DEFINE_MEMBERS(OdDbAttributeDefinition, OdDbText)
ODDB_DEFINE_MEMBERS(OdDbAttribute, OdDbText)

namespace {
// Characters drawn: "%%" codes count as one character ("%%d" the degree sign, "%%u" toggles).
int visibleLength(const OdString& text) {
  const OdChar* chars = text.c_str();
  const int length = text.getLength();
  int count = 0;
  for (int i = 0; i < length; ++i) {
    // Examples: "45%%d" counts 3, "%%u" counts 0, and "%%123" counts 1 because the digits are
    // consumed. A "%%" in the last two characters counts as 2.
    if (chars[i] == L'%' && i + 2 < length && chars[i + 1] == L'%') {
      const OdChar code = chars[i + 2];
      i += 2;
      if (code == L'u' || code == L'U' || code == L'o' || code == L'O' || code == L'k' || code == L'K') continue;
      if (code >= L'0' && code <= L'9') {
        while (i + 1 < length && chars[i + 1] >= L'0' && chars[i + 1] <= L'9') ++i;
      }
    }
    ++count;
  }
  return count;
}
}  // namespace

OdResult OdDbText::transformBy(const OdGeMatrix3d& transform) {
  // Rebuilds the text's x and y directions in WCS, transforms them, and derives the new frame from
  // their images. E.g. scaling by 2 along the unrotated text's x doubles xLength, so the height
  // stays the same and the width factor doubles.
  const OdGeVector3d xDir = odDbOcsAngleToWcsDirection(m_rotation, m_normal);
  const OdGeVector3d yDir = m_normal.normal().crossProduct(xDir);
  OdGeVector3d newX = xDir;
  OdGeVector3d newY = yDir;
  newX.transformBy(transform);
  newY.transformBy(transform);
  const double xLength = newX.length();
  const double yLength = newY.length();
  // A matrix that collapses either direction is refused before any member changes.
  if (xLength <= 1e-12 || yLength <= 1e-12) return eNotImplemented;
  OdGeVector3d newNormal = newX.crossProduct(newY);
  newNormal.normalize();
  m_position.transformBy(transform);
  m_alignmentPoint.transformBy(transform);
  m_normal = newNormal;
  // The rotation is measured in the new normal's OCS so it agrees with the new normal.
  m_rotation = oddb::ocsAngle(newX, newNormal);
  m_height *= yLength;
  m_widthFactor *= xLength / yLength;
  return eOk;
}

bool OdDbText::addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box, OdDbExtentsContext& context) const {
  if (context.addMeasuredText(*this, transform, box)) return true;
  const double height = std::fabs(m_height);
  // Empty text or a non-finite height adds only the transformed insertion point.
  if (!std::isfinite(height) || m_text.isEmpty()) {
    box.addPoint(transform * m_position);
    return true;
  }
  const OdGeVector3d xDir = odDbOcsAngleToWcsDirection(m_rotation, m_normal);
  const OdGeVector3d yDir = m_normal.normal().crossProduct(xDir);
  double width = visibleLength(m_text) * height * std::fabs(m_widthFactor);
  OdGePoint3d origin = m_position;
  double xStart = 0.0;
  double yStart = 0.0;
  if (m_horizontalMode == OdDb::kTextAlign || m_horizontalMode == OdDb::kTextFit) {
    // Aligned and fit text span exactly from the position to the alignment point, whatever the
    // number of characters.
    width = (m_alignmentPoint - m_position).length();
  } else if (!isDefaultAlignment()) {
    origin = m_alignmentPoint;
    // Other alignments anchor at the alignment point and shift back, e.g. width 10 centred runs
    // from x = -5 to 5. Mid centres the text both horizontally and vertically.
    if (m_horizontalMode == OdDb::kTextCenter || m_horizontalMode == OdDb::kTextMid) xStart = -width / 2.0;
    if (m_horizontalMode == OdDb::kTextRight) xStart = -width;
    if (m_horizontalMode == OdDb::kTextMid || m_verticalMode == OdDb::kTextVertMid) yStart = -height / 2.0;
    if (m_verticalMode == OdDb::kTextTop) yStart = -height;
  }
  const double slant = std::tan(m_oblique);
  for (int corner = 0; corner < 4; ++corner) {
    const double y = yStart + ((corner & 2) ? height : 0.0);
    // The oblique angle shears x by y × tan(oblique); a non-finite tangent drops the shear.
    double x = xStart + ((corner & 1) ? width : 0.0) + (std::isfinite(slant) ? y * slant : 0.0);
    const double yy = m_mirroredInY ? -y : y;
    // Mirroring negates the offsets, so the box flips about the anchor.
    if (m_mirroredInX) x = -x;
    box.addPoint(transform * (origin + xDir * x + yDir * yy));
  }
  return true;
}

/*
 * Works out which way multi-line text runs, turns its formatted contents into plain text, and
 * transforms and bounds the text. direction() is the hub of the file. rotation and setRotation
 * measure angles against defaultDirection in the plane of m_normal. transformBy carries the
 * direction along with the normal and the location. addExtentsTo lays its box out along the
 * direction. When the extents context cannot measure the text, addExtentsTo estimates the box from
 * text() by counting lines and the longest line.
 */
#include "db_mtext.h"

#include <algorithm>
#include <cmath>

#include "db_geometry_utils.h"
#include "db_ocs.h"

ODDB_DEFINE_MEMBERS(OdDbMText, OdDbEntity)

namespace {

// Where MTEXT runs when the file gives no direction: the world X axis laid into its plane, as
// CAD programs read it (a copy mirrored to normal -Z still runs along +X, its lines stacked
// upwards); the plane's own X axis when the world X axis (nearly) stands on the plane.
OdGeVector3d defaultDirection(const OdGeVector3d& normal) {
  const OdGeVector3d n = normal.isZeroLength() ? OdGeVector3d::kZAxis : normal.normal();
  // Removes the normal's share of world X: x = X − n·(n·X), where n.x is n·X. For n = (0,0,−1)
  // this leaves (1,0,0), so a mirrored copy still runs along +X.
  OdGeVector3d x = OdGeVector3d::kXAxis - n * n.x;
  // The 1/64 limit catches normals that lie nearly along world X, where the projection is too
  // short to normalize. The negated test also sends a NaN length to the fallback.
  if (!(x.length() > 1.0 / 64.0)) return odDbOcsAngleToWcsDirection(0.0, normal);
  return x.normalize();
}

OdGeVector3d unitNormal(const OdGeVector3d& normal) {
  // A zero normal is read as world Z, the same way defaultDirection reads it.
  return normal.isZeroLength() ? OdGeVector3d::kZAxis : normal.normal();
}

}  // namespace

OdGeVector3d OdDbMText::direction() const {
  if (!m_hasDirection) return defaultDirection(m_normal);
  OdGeVector3d direction = m_direction;
  // The file's direction may leave the plane: keep its part in the plane.
  const OdGeVector3d normal = unitNormal(m_normal);
  direction -= normal * direction.dotProduct(normal);
  // A stored direction along the normal projects to zero length and falls back to the default.
  if (direction.isZeroLength()) return defaultDirection(m_normal);
  return direction.normalize();
}

double OdDbMText::rotation() const {
  const OdGeVector3d x = defaultDirection(m_normal);
  const OdGeVector3d y = unitNormal(m_normal).crossProduct(x);
  const OdGeVector3d d = direction();
  // The angle is measured in the plane, from the default direction toward normal × default, and
  // lies in (−π, π]. For example, a direction equal to y gives π/2.
  return std::atan2(d.dotProduct(y), d.dotProduct(x));
}

void OdDbMText::setRotation(double angle) {
  const OdGeVector3d x = defaultDirection(m_normal);
  const OdGeVector3d y = unitNormal(m_normal).crossProduct(x);
  // Builds the vector at that angle in the same x/y frame that rotation() reads, so angle 0 yields
  // the default direction.
  setDirection(x * std::cos(angle) + y * std::sin(angle));
}

OdString OdDbMText::text() const {
  const OdChar* chars = m_contents.c_str();
  const int length = m_contents.getLength();
  std::wstring plain;
  plain.reserve(static_cast<size_t>(length));
  for (int i = 0; i < length; ++i) {
    const OdChar ch = chars[i];
    // Bare braces only group formatting and are dropped. Escaped braces reach the output through
    // the switch below.
    if (ch == L'{' || ch == L'}') continue;
    // A backslash as the very last character has nothing to escape and is kept as it is.
    if (ch != L'\\' || i + 1 >= length) {
      plain += ch;
      continue;
    }
    const OdChar code = chars[++i];
    switch (code) {
      case L'P': plain += L'\n'; break;
      case L'~': plain += L' '; break;
      case L'\\': case L'{': case L'}': plain += code; break;
      // These switch codes take no argument and add no text.
      case L'L': case L'l': case L'O': case L'o': case L'K': case L'k': break;
      case L'S': {  // stacked text "a^b;" / "a/b;" / "a#b;"
        // For example, \S1^2; becomes 1/2. The loop stops on ';' and the outer ++i then passes it.
        // Without a ';' the loop runs to the end of the contents.
        for (++i; i < length && chars[i] != L';'; ++i) {
          plain += (chars[i] == L'^' || chars[i] == L'#') ? L'/' : chars[i];
        }
        break;
      }
      case L'U':  // \U+XXXX is kept for the reader to decode
        plain += L'\\';
        plain += code;
        break;
      default:  // \A1; \C3; \fArial|b0; \H2.5x; \Q15; \T1.1; \W0.8; and the like: up to ';'
        while (i < length && chars[i] != L';') ++i;
        break;
    }
  }
  return OdString(plain);
}

OdResult OdDbMText::transformBy(const OdGeMatrix3d& transform) {
  // width, height and the actual sizes are all scaled by the single factor from conformalScale.
  // Other transforms are refused and leave the object untouched.
  if (!oddb::isConformal(transform)) return eNotImplemented;
  // The direction is read before m_normal changes, because direction() projects onto the current
  // plane.
  OdGeVector3d newDirection = direction();
  newDirection.transformBy(transform);
  m_normal = oddb::transformedNormal(transform, m_normal);
  m_location.transformBy(transform);
  setDirection(newDirection.normalize());
  const double scale = oddb::conformalScale(transform);
  m_width *= scale;
  m_textHeight *= scale;
  m_actualWidth *= scale;
  m_actualHeight *= scale;
  return eOk;
}

// A box measured by the context is used first. Otherwise the box is estimated: each character
// counts one text height wide, and each extra line adds 5/3 of the height times the spacing
// factor. For example, height 2, three lines and factor 1 give 2·(1 + 2·5/3) ≈ 8.67.
bool OdDbMText::addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box, OdDbExtentsContext& context) const {
  if (context.addMeasuredText(*this, transform, box)) return true;
  const OdString plain = text();
  int lines = 1;
  int longest = 0;
  int current = 0;
  for (int i = 0; i < plain.getLength(); ++i) {
    if (plain.c_str()[i] == L'\n') {
      ++lines;
      current = 0;
      continue;
    }
    longest = std::max(longest, ++current);
  }
  const double height = std::fabs(m_textHeight);
  // The width comes from the set column width first, then the stored actual width, then the
  // character estimate.
  double width = m_width > 0.0 ? m_width : (m_actualWidth > 0.0 ? m_actualWidth : longest * height);
  double boxHeight = m_actualHeight > 0.0 ? m_actualHeight
                                          : height * (1.0 + (lines - 1) * (5.0 / 3.0) * m_lineSpacingFactor);
  // Sizes that are not finite collapse the box to the location point, so NaN or infinity never
  // spreads into the box.
  if (!std::isfinite(width) || !std::isfinite(boxHeight)) {
    width = 0.0;
    boxHeight = 0.0;
  }
  int attachment = static_cast<int>(m_attachment);
  // Attachment values 1 to 9 run left to right and then top to bottom. Any other value is read as
  // top left.
  if (attachment < kTopLeft || attachment > kBottomRight) attachment = kTopLeft;
  const int column = (attachment - 1) % 3;
  const int row = (attachment - 1) / 3;
  // For example, attachment 5 gives column 1 and row 1, so the box spans −w/2..w/2 and −h/2..h/2
  // around the location. For the top row, the box hangs below the location.
  const double xStart = column == 0 ? 0.0 : (column == 1 ? -width / 2.0 : -width);
  const double yStart = row == 0 ? -boxHeight : (row == 1 ? -boxHeight / 2.0 : 0.0);
  const OdGeVector3d xDir = direction();
  const OdGeVector3d yDir = m_normal.normal().crossProduct(xDir);
  for (int corner = 0; corner < 4; ++corner) {
    // Bit 0 of corner picks the right edge and bit 1 picks the top, so the loop adds all four
    // corners.
    const double x = xStart + ((corner & 1) ? width : 0.0);
    const double y = yStart + ((corner & 2) ? boxHeight : 0.0);
    box.addPoint(transform * (m_location + xDir * x + yDir * y));
  }
  return true;
}

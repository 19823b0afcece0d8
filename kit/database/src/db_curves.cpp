/*
 * Lines, circles, arcs and ellipses move by a matrix and add bounding boxes to a shared extents
 * box. Circles and arcs go through transformCircular. It accepts only conformal matrices and
 * otherwise returns eNotImplemented, leaving the entity unchanged; the ellipse makes the same
 * check. Arc angles are OCS angles about the normal, so moving an arc turns its end angles into
 * world directions, transforms them and measures them again in the new plane. The box helpers take
 * a centre and two axis vectors: circles and arcs pass the arbitrary axes scaled by the radius,
 * and ellipses pass their major and minor axes.
 */
#include "db_curves.h"

#include <cmath>

#include "db_geometry_utils.h"
#include "db_ocs.h"

ODDB_DEFINE_MEMBERS(OdDbLine, OdDbCurve)
ODDB_DEFINE_MEMBERS(OdDbCircle, OdDbCurve)
ODDB_DEFINE_MEMBERS(OdDbArc, OdDbCurve)
ODDB_DEFINE_MEMBERS(OdDbEllipse, OdDbCurve)

using oddb::kTwoPi;

// --- line ---

OdResult OdDbLine::transformBy(const OdGeMatrix3d& transform) {
  m_start.transformBy(transform);
  m_end.transformBy(transform);
  m_normal = oddb::transformedNormal(transform, m_normal);
  return eOk;
}

bool OdDbLine::addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box, OdDbExtentsContext&) const {
  box.addPoint(transform * m_start);
  box.addPoint(transform * m_end);
  return true;
}

// --- circle and arc ---

namespace {
// Moves a circle-like entity (centre, radius, normal) by a conformal transform; the returned angle
// offset turns OCS angles measured in the old plane into the new plane.
OdResult transformCircular(const OdGeMatrix3d& transform, OdGePoint3d& center, double& radius,
                           OdGeVector3d& normal, double* startAngle, double* endAngle) {
  // The check comes first, so a refused matrix leaves centre, radius, normal and angles untouched.
  if (!oddb::isConformal(transform)) return eNotImplemented;
  const OdGeVector3d newNormal = oddb::transformedNormal(transform, normal);
  if (startAngle && endAngle) {
    OdGeVector3d startDir = odDbOcsAngleToWcsDirection(*startAngle, normal);
    OdGeVector3d endDir = odDbOcsAngleToWcsDirection(*endAngle, normal);
    startDir.transformBy(transform);
    endDir.transformBy(transform);
    // The signed span is kept because two freshly measured angles lose whole turns. From 0 to 2pi,
    // both end directions coincide, so the end is rebuilt as start plus span.
    const double span = *endAngle - *startAngle;
    *startAngle = oddb::ocsAngle(startDir, newNormal);
    *endAngle = oddb::ocsAngle(endDir, newNormal);
    if (std::fabs(span) >= kTwoPi) *endAngle = *startAngle + span;
  }
  center.transformBy(transform);
  // Conformal matrices scale every direction alike, so the radius takes that one factor.
  radius *= oddb::conformalScale(transform);
  normal = newNormal;
  return eOk;
}
}  // namespace

OdResult OdDbCircle::transformBy(const OdGeMatrix3d& transform) {
  return transformCircular(transform, m_center, m_radius, m_normal, nullptr, nullptr);
}

bool OdDbCircle::addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box, OdDbExtentsContext&) const {
  OdGeVector3d xAxis;
  OdGeVector3d yAxis;
  odgeArbitraryAxes(m_normal, xAxis, yAxis);
  // A full turn from 0 to 2pi on the radius-scaled arbitrary axes of the normal.
  oddb::addEllipticArc(transform, m_center, xAxis * m_radius, yAxis * m_radius, 0.0, kTwoPi, box);
  return true;
}

OdGePoint3d OdDbArc::startPoint() const {
  return m_center + odDbOcsAngleToWcsDirection(m_startAngle, m_normal) * m_radius;
}

OdGePoint3d OdDbArc::endPoint() const { return m_center + odDbOcsAngleToWcsDirection(m_endAngle, m_normal) * m_radius; }

OdResult OdDbArc::transformBy(const OdGeMatrix3d& transform) {
  return transformCircular(transform, m_center, m_radius, m_normal, &m_startAngle, &m_endAngle);
}

bool OdDbArc::addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box, OdDbExtentsContext&) const {
  OdGeVector3d xAxis;
  OdGeVector3d yAxis;
  odgeArbitraryAxes(m_normal, xAxis, yAxis);
  oddb::addArcRange(transform, m_center, xAxis * m_radius, yAxis * m_radius, m_startAngle, m_endAngle, box);
  return true;
}

// --- ellipse ---

void OdDbEllipse::set(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& majorAxis,
                      double radiusRatio, double startParam, double endParam) {
  m_center = center;
  m_normal = normal;
  m_majorAxis = majorAxis;
  m_radiusRatio = radiusRatio;
  m_startParam = startParam;
  m_endParam = endParam;
}

OdGeVector3d OdDbEllipse::minorAxis() const {
  // Unit normal cross major, scaled by the ratio: normal (0,0,1), major (4,0,0) and ratio 0.5 give
  // (0,2,0).
  return m_normal.normal().crossProduct(m_majorAxis) * m_radiusRatio;
}

OdGePoint3d OdDbEllipse::pointAtParam(double param) const {
  return m_center + m_majorAxis * std::cos(param) + minorAxis() * std::sin(param);
}

// The ellipse is closed when the span's magnitude reaches 2pi minus 1e-10; a NaN span also counts
// as closed.
bool OdDbEllipse::isClosed() const { return !(std::fabs(m_endParam - m_startParam) < kTwoPi - 1e-10); }

OdResult OdDbEllipse::transformBy(const OdGeMatrix3d& transform) {
  if (!oddb::isConformal(transform)) return eNotImplemented;
  // The minor axis is not stored but rebuilt from normal and major, so transforming it here only
  // serves to find the new normal.
  const OdGeVector3d minor = minorAxis();
  OdGeVector3d major = m_majorAxis;
  OdGeVector3d newMinor = minor;
  major.transformBy(transform);
  newMinor.transformBy(transform);
  // The normal comes from the transformed axes, so under a mirror it flips and the rebuilt minor
  // axis keeps pointing where the transformed one does. The ratio and params stay valid because
  // conformal scaling keeps axis lengths in proportion.
  OdGeVector3d newNormal = major.crossProduct(newMinor);
  newNormal.normalize();
  m_center.transformBy(transform);
  m_majorAxis = major;
  m_normal = newNormal;
  return eOk;
}

bool OdDbEllipse::addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box, OdDbExtentsContext&) const {
  oddb::addArcRange(transform, m_center, m_majorAxis, minorAxis(), m_startParam, m_endParam, box);
  return true;
}

#pragma once
// Geometry shared by the entity classes: arc extremes, bulge arcs, conformal transforms.
#include "ge_extents3d.h"
#include "ge_matrix3d.h"
#include "ge_point2d.h"
#include "ge_point3d.h"
#include "ge_vector3d.h"

namespace oddb {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// Adds center + cos(t) * a + sin(t) * b for t in [start, end] (end >= start; a span of 2 pi or
// more is the whole ellipse), all mapped by transform: the two ends and each coordinate's
// extremes inside the range.
void addEllipticArc(const OdGeMatrix3d& transform, const OdGePoint3d& center, const OdGeVector3d& a,
                    const OdGeVector3d& b, double start, double end, OdGeExtents3d& box);

// The arc of a bulged segment from p1 to p2 (bulge != 0): centre, radius and the counter-
// clockwise angle range [start, end] it covers.
void bulgeArc(const OdGePoint2d& p1, const OdGePoint2d& p2, double bulge, OdGePoint2d& center, double& radius,
              double& start, double& end);

// Adds the planar segment (OCS points, at elevation z, plane of normal) to box: the end points,
// and for a bulge the arc's extremes.
void addOcsSegment(const OdGeMatrix3d& planeToBox, const OdGePoint2d& p1, const OdGePoint2d& p2, double bulge,
                   double elevation, OdGeExtents3d& box);

// addEllipticArc over the range from start counter-clockwise to end: end moved by a whole turn
// into [start, start + 2 pi), a span of a whole turn or more the whole curve. Any finite angles,
// however large, are reduced in closed form; non-finite ones add nothing.
void addArcRange(const OdGeMatrix3d& transform, const OdGePoint3d& center, const OdGeVector3d& a,
                 const OdGeVector3d& b, double start, double end, OdGeExtents3d& box);

// addOcsSegment for a segment drawn startWidth wide at p1 and endWidth at p2: the outline of the
// wide stroke (arcs by their outer radius with the larger half width).
void addWideOcsSegment(const OdGeMatrix3d& planeToBox, const OdGePoint2d& p1, const OdGePoint2d& p2, double bulge,
                       double startWidth, double endWidth, double elevation, OdGeExtents3d& box);

// Whether the transform keeps angles (rotation, mirror, uniform scale, translation).
bool isConformal(const OdGeMatrix3d& transform);
// The uniform scale of a conformal transform.
double conformalScale(const OdGeMatrix3d& transform);

// A transformed plane frame: new normal from the images of the arbitrary axes (orientation kept).
OdGeVector3d transformedNormal(const OdGeMatrix3d& transform, const OdGeVector3d& normal);

// vector scaled to unit length, or fallback when vector is (nearly) zero or not finite.
OdGeVector3d unitOr(const OdGeVector3d& vector, const OdGeVector3d& fallback);

// Angle of a world direction in the OCS of normal (from its X axis towards its Y axis).
double ocsAngle(const OdGeVector3d& direction, const OdGeVector3d& normal);

}  // namespace oddb

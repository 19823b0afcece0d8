#pragma once
// Object coordinate systems (OCS) of planar entities.
//
// A planar entity lies in a plane given by its normal. Its OCS has the arbitrary-axis X and Y of
// that normal (odgeArbitraryAxes) and the normal as Z, with the world origin. Entities of this
// database keep their points in world coordinates, except where a class says otherwise (the
// lightweight and 2D polylines keep OCS vertices and an elevation).
#include "ge_arbitrary_axes.h"
#include "ge_matrix3d.h"
#include "ge_point3d.h"
#include "ge_vector3d.h"

// OCS point (x, y, z) to world: x * Ax + y * Ay + z * N.
OdGePoint3d odDbOcsToWcs(const OdGePoint3d& ocsPoint, const OdGeVector3d& normal);
// World point to OCS (the inverse of odDbOcsToWcs).
OdGePoint3d odDbWcsToOcs(const OdGePoint3d& worldPoint, const OdGeVector3d& normal);
// The world direction of an angle measured in the OCS plane from Ax towards Ay.
OdGeVector3d odDbOcsAngleToWcsDirection(double angle, const OdGeVector3d& normal);

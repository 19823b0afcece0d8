#pragma once
// The arbitrary-axis rule of the drawing format: the X and Y axes of a plane from its normal.
//
// With N the normalised normal: when |N.x| < 1/64 and |N.y| < 1/64, Ax = (0,1,0) x N, otherwise
// Ax = (0,0,1) x N; Ax is normalised and Ay = N x Ax (normalised). A zero-length normal is taken
// as (0,0,1), giving the world X and Y axes.
#include "ge_vector3d.h"

void odgeArbitraryAxes(const OdGeVector3d& normal, OdGeVector3d& xAxis, OdGeVector3d& yAxis);

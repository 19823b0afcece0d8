#pragma once
// All of the geometry layer.
#include "ge_arbitrary_axes.h"
#include "ge_extents2d.h"
#include "ge_extents3d.h"
#include "ge_matrix2d.h"
#include "ge_matrix3d.h"
#include "ge_point2d.h"
#include "ge_point3d.h"
#include "ge_scale3d.h"
#include "ge_tol.h"
#include "ge_vector2d.h"
#include "ge_vector3d.h"

/*
 * Defines the identity scale, a factor of 1 on each axis.
 */
#include "ge_scale3d.h"

const OdGeScale3d OdGeScale3d::kIdentity(1.0, 1.0, 1.0);

/*
 * Defines storage for the two shared tolerance objects of OdGeContext.
 */
#include "ge_tol.h"

OdGeTol OdGeContext::gTol;
OdGeTol OdGeContext::gZeroTol;

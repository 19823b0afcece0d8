/*
 * Defines the two process-wide directory strings; both start empty.
 */
#include "conversion_state.h"

OdString g_exeDir;
OdString g_inputDwgDir;

/*
 * Supplies the ODDB_DEFINE_MEMBERS definitions for OdDbMlineStyle, with OdDbObject as its base.
 */
#include "db_mline_style.h"

ODDB_DEFINE_MEMBERS(OdDbMlineStyle, OdDbObject)

/*
 * Registers the table entity class as derived from the block reference class.
 */
#include "db_table.h"

ODDB_DEFINE_MEMBERS(OdDbTable, OdDbBlockReference)

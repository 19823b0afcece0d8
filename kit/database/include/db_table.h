#pragma once
// A table. Its cells, borders and texts are drawn by its anonymous block ("*T..."), which the table
// references like a block reference (position, direction as rotation, unit scale).
#include "db_block_reference.h"

class OdDbTable : public OdDbBlockReference {
  ODDB_DECLARE_MEMBERS(OdDbTable);

 public:
  OdDbTable() = default;
};
using OdDbTablePtr = OdSmartPtr<OdDbTable>;

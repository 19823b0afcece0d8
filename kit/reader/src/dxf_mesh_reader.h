#pragma once
// The reader of MESH records (subdivision meshes at their base level).
#include "db_entity.h"
#include "dxf_record_reader.h"

namespace dxf {

OdDbEntityPtr readSubDMesh(const Record& record);

}  // namespace dxf

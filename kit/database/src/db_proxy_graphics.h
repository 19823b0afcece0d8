#pragma once
// Proxy graphics: the drawing an application stores with its custom entities for programs that
// do not know them. A total size and a chunk count, then chunks of a size (which counts its own
// 8-byte header), a type and the type's data. Both readers hand over the same bytes.
#include "db_entity.h"
#include "ge_matrix3d.h"
#include "od_array.h"

namespace oddb {

// Appends the entities the graphics draw (lines, circles, arcs, text, rays and xlines; polygons
// as their outline or, filled with three or four corners, a solid; meshes and shells as their
// edges), each with owner's properties changed as the graphics' colour, lineweight and linetype
// scale traits say, placed by the graphics' model transforms and then by placement. Layer and
// linetype traits (indexes into tables the bytes do not name), markers, clips and embedded
// lightweight polylines are passed over. Every size and count is checked against the bytes left:
// a damaged chunk ends the decoding, keeping what came before it; false then.
bool explodeProxyGraphics(const OdBinaryData& graphics, const OdDbEntity& owner, const OdGeMatrix3d& placement,
                          OdRxObjectPtrArray& parts);

}  // namespace oddb

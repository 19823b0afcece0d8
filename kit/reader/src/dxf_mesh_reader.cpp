#include "dxf_mesh_reader.h"

#include "db_meshes.h"
#include "dxf_entity_groups.h"

namespace dxf {

// Groups: 92 vertex count, the vertices (10/20/30), 93 face-list size, then that many 90 values:
// for each face its vertex count followed by its vertex indexes. Edges and creases follow.
OdDbEntityPtr readSubDMesh(const Record& record) {
  auto mesh = OdDbSubDMesh::createObject();
  OdGePoint3dArray vertices;
  OdArray<OdInt32> list;
  long long listLeft = 0;
  bool vertexOpen = false;
  OdGePoint3d vertex;
  forEachOwnGroup(record, [&](const Group& group) {
    switch (group.code) {
      case 10:
        if (vertexOpen) mesh->appendVertex(vertex);
        vertex = OdGePoint3d(group.real, 0.0, 0.0);
        vertexOpen = true;
        break;
      case 20: vertex.y = group.real; break;
      case 30: vertex.z = group.real; break;
      case 93: listLeft = group.integer; break;
      case 90:
        if (listLeft > 0) {
          list.append(static_cast<OdInt32>(group.integer));
          --listLeft;
        }
        break;
      default: break;
    }
  });
  if (vertexOpen) mesh->appendVertex(vertex);
  OdArray<OdInt32> face;
  for (unsigned i = 0; i < list.size();) {
    const OdInt32 count = list[i++];
    if (count < 0 || static_cast<unsigned>(count) > list.size() - i) break;
    face.clear();
    for (OdInt32 k = 0; k < count; ++k) face.append(list[i++]);
    mesh->appendFace(face);
  }
  return asEntity(mesh);
}

}  // namespace dxf

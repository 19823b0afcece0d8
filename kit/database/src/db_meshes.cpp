/*
 * Implements three mesh entities that keep world vertices: transformBy maps each point, and
 * extents are the box around the vertices. Explode differs per kind. Polyface faces become face
 * entities with hidden edges, and polygon meshes become one 3D polyline per row and one per
 * column. Subdivision faces become closed 3D polylines. Every part carries the mesh's properties.
 */
#include "db_meshes.h"

#include <cstdlib>

#include "db_exploded_parts.h"
#include "db_heavy_polylines.h"
#include "db_point_entities.h"

ODDB_DEFINE_MEMBERS(OdDbPolyFaceMesh, OdDbEntity)
ODDB_DEFINE_MEMBERS(OdDbPolygonMesh, OdDbEntity)
ODDB_DEFINE_MEMBERS(OdDbSubDMesh, OdDbEntity)

namespace {

void transformPoints(OdGePoint3dArray& points, const OdGeMatrix3d& transform) {
  for (OdGePoint3d& point : points) point.transformBy(transform);
}

bool addPoints(const OdGePoint3dArray& points, const OdGeMatrix3d& transform, OdGeExtents3d& box) {
  for (const OdGePoint3d& point : points) box.addPoint(transform * point);
  return !points.isEmpty();
}

// A 3D polyline through the given vertexes of points, with owner's properties.
void appendPolyline(const OdDbEntity& owner, const OdGePoint3dArray& points, const OdArray<unsigned>& indexes,
                    bool closed, OdRxObjectPtrArray& parts) {
  auto polyline = OdDb3dPolyline::createObject();
  polyline->setPropertiesFrom(&owner);
  // Every index must be a valid position in points; the callers filter them first.
  for (unsigned index : indexes) polyline->appendVertex(points[index]);
  polyline->setClosed(closed);
  oddb::appendPart(parts, polyline);
}

}  // namespace

// ---------------------------------------------------------------- polyface mesh

OdResult OdDbPolyFaceMesh::transformBy(const OdGeMatrix3d& transform) {
  transformPoints(m_vertices, transform);
  return eOk;
}

OdResult OdDbPolyFaceMesh::explode(OdRxObjectPtrArray& entitySet) const {
  // Face indexes are 1-based and signed, so the comparison uses 64-bit values and absolute
  // indexes.
  const long long count = m_vertices.size();
  for (const Face& face : m_faces) {
    OdGePoint3d corners[4];
    bool visible[4] = {};
    int used = 0;
    // A zero index ends the face early, and at most four corners are read.
    for (int i = 0; i < 4 && face.indexes[i] != 0; ++i) {
      const long long index = std::llabs(face.indexes[i]);
      // An index past the vertex list stops reading this face's corners.
      if (index > count) break;
      corners[used] = m_vertices[static_cast<unsigned>(index - 1)];
      // A negative index hides the edge that starts at that corner.
      visible[used++] = face.indexes[i] > 0;
    }
    // Faces with fewer than three usable corners produce nothing.
    if (used < 3) continue;
    auto part = OdDbFace::createObject();
    part->setPropertiesFrom(this);
    // Unused corners repeat the last one, so a triangle's fourth vertex equals its third.
    for (int i = 0; i < 4; ++i) part->setVertexAt(i, corners[i < used ? i : used - 1]);
    for (int i = 0; i < used; ++i) {
      // A triangle closes from its third corner: the fourth edge is the repeated corner's.
      if (!visible[i]) part->makeEdgeInvisibleAt(i == used - 1 ? 3 : i);
    }
    // A triangle's edge 2 runs from the third corner to its repeat and is always hidden; e.g.
    // indexes 1, -2, 3 hide edge 1 and edge 2.
    if (used == 3) part->makeEdgeInvisibleAt(2);
    oddb::appendPart(entitySet, part);
  }
  return eOk;
}

bool OdDbPolyFaceMesh::addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box, OdDbExtentsContext&) const {
  return addPoints(m_vertices, transform, box);
}

// ---------------------------------------------------------------- polygon mesh

OdResult OdDbPolygonMesh::transformBy(const OdGeMatrix3d& transform) {
  transformPoints(m_vertices, transform);
  return eOk;
}

OdResult OdDbPolygonMesh::explode(OdRxObjectPtrArray& entitySet) const {
  // Non-positive sizes count as zero, and then nothing is produced.
  const unsigned rows = m_mSize > 0 ? static_cast<unsigned>(m_mSize) : 0;
  const unsigned columns = m_nSize > 0 ? static_cast<unsigned>(m_nSize) : 0;
  // The vertex count must equal rows × columns, e.g. a 3 by 4 mesh needs 12; otherwise nothing is
  // exploded.
  if (rows == 0 || columns == 0 || m_vertices.size() != rows * columns) return eOk;
  OdArray<unsigned> line;
  for (unsigned m = 0; m < rows; ++m) {
    line.clear();
    // Vertices are row-major: row m, column n sits at m*columns+n.
    for (unsigned n = 0; n < columns; ++n) line.append(m * columns + n);
    // Row polylines run along n, so they use the n-closed flag.
    appendPolyline(*this, m_vertices, line, m_nClosed, entitySet);
  }
  for (unsigned n = 0; n < columns; ++n) {
    line.clear();
    for (unsigned m = 0; m < rows; ++m) line.append(m * columns + n);
    // Column polylines run along m and use the m-closed flag.
    appendPolyline(*this, m_vertices, line, m_mClosed, entitySet);
  }
  return eOk;
}

bool OdDbPolygonMesh::addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box, OdDbExtentsContext&) const {
  return addPoints(m_vertices, transform, box);
}

// ---------------------------------------------------------------- subdivision mesh

void OdDbSubDMesh::appendFace(const OdArray<OdInt32>& indexes) {
  // Faces with fewer than three indexes are silently dropped.
  if (indexes.size() >= 3) m_faces.append(indexes);
}

OdResult OdDbSubDMesh::transformBy(const OdGeMatrix3d& transform) {
  transformPoints(m_vertices, transform);
  return eOk;
}

OdResult OdDbSubDMesh::explode(OdRxObjectPtrArray& entitySet) const {
  OdArray<unsigned> loop;
  for (const OdArray<OdInt32>& face : m_faces) {
    loop.clear();
    for (OdInt32 index : face) {
      // A negative or out-of-range index stops the scan, and the size check below then skips the
      // whole face.
      if (index < 0 || static_cast<unsigned>(index) >= m_vertices.size()) break;
      loop.append(static_cast<unsigned>(index));
    }
    if (loop.size() == face.size()) appendPolyline(*this, m_vertices, loop, true, entitySet);
  }
  return eOk;
}

bool OdDbSubDMesh::addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box, OdDbExtentsContext&) const {
  return addPoints(m_vertices, transform, box);
}

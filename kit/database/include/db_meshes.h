#pragma once
// Meshes drawn as their edges: the polyface mesh and the polygon mesh (heavy polylines with
// vertex records) and the subdivision mesh (MESH, at its base level). Vertices are world points.
#include "db_curves.h"
#include "db_entity.h"
#include "ge_point3d.h"

// Faces of up to four vertices given by 1-based indexes into the vertex list; a negative index
// hides the edge that starts at that vertex, 0 ends a face of fewer than four vertices.
class OdDbPolyFaceMesh : public OdDbEntity {
  ODDB_DECLARE_MEMBERS(OdDbPolyFaceMesh);

 public:
  struct Face {
    OdInt32 indexes[4] = {0, 0, 0, 0};
  };

  OdDbPolyFaceMesh() = default;
  void appendVertex(const OdGePoint3d& point) { m_vertices.append(point); }
  void appendFace(const Face& face) { m_faces.append(face); }
  const OdGePoint3dArray& vertices() const { return m_vertices; }
  unsigned numFaces() const { return m_faces.size(); }
  const Face& faceAt(unsigned index) const { return m_faces[index]; }

  OdResult transformBy(const OdGeMatrix3d& transform) override;
  // One OdDbFace per face whose indexes are in range, with the hidden edges kept hidden.
  OdResult explode(OdRxObjectPtrArray& entitySet) const override;
  // The vertices.
  bool addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box,
                    OdDbExtentsContext& context) const override;

 private:
  OdGePoint3dArray m_vertices;
  OdArray<Face> m_faces;
};

// A grid of M x N vertices (row by row: vertex (m, n) at m * N + n), open or closed in each
// direction. Drawn as its grid lines (a smoothed surface as its control grid).
class OdDbPolygonMesh : public OdDbEntity {
  ODDB_DECLARE_MEMBERS(OdDbPolygonMesh);

 public:
  OdDbPolygonMesh() = default;
  void setSize(OdInt16 mSize, OdInt16 nSize) { m_mSize = mSize; m_nSize = nSize; }
  OdInt16 mSize() const { return m_mSize; }
  OdInt16 nSize() const { return m_nSize; }
  bool isMClosed() const { return m_mClosed; }
  bool isNClosed() const { return m_nClosed; }
  void setClosed(bool mClosed, bool nClosed) { m_mClosed = mClosed; m_nClosed = nClosed; }
  void appendVertex(const OdGePoint3d& point) { m_vertices.append(point); }
  const OdGePoint3dArray& vertices() const { return m_vertices; }

  OdResult transformBy(const OdGeMatrix3d& transform) override;
  // One OdDb3dPolyline per row and per column of the grid (nothing when the vertex count does
  // not match M x N).
  OdResult explode(OdRxObjectPtrArray& entitySet) const override;
  bool addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box,
                    OdDbExtentsContext& context) const override;

 private:
  OdGePoint3dArray m_vertices;
  OdInt16 m_mSize = 0;
  OdInt16 m_nSize = 0;
  bool m_mClosed = false;
  bool m_nClosed = false;
};

// A subdivision mesh at its base level: vertices and faces, each face a list of 0-based vertex
// indexes.
class OdDbSubDMesh : public OdDbEntity {
  ODDB_DECLARE_MEMBERS(OdDbSubDMesh);

 public:
  OdDbSubDMesh() = default;
  void appendVertex(const OdGePoint3d& point) { m_vertices.append(point); }
  // A face of the given vertex indexes (fewer than three are not kept).
  void appendFace(const OdArray<OdInt32>& indexes);
  const OdGePoint3dArray& vertices() const { return m_vertices; }
  unsigned numFaces() const { return m_faces.size(); }
  const OdArray<OdInt32>& faceAt(unsigned index) const { return m_faces[index]; }

  OdResult transformBy(const OdGeMatrix3d& transform) override;
  // One closed OdDb3dPolyline per face whose indexes are in range.
  OdResult explode(OdRxObjectPtrArray& entitySet) const override;
  bool addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box,
                    OdDbExtentsContext& context) const override;

 private:
  OdGePoint3dArray m_vertices;
  OdArray<OdArray<OdInt32>> m_faces;
};

using OdDbPolyFaceMeshPtr = OdSmartPtr<OdDbPolyFaceMesh>;
using OdDbPolygonMeshPtr = OdSmartPtr<OdDbPolygonMesh>;
using OdDbSubDMeshPtr = OdSmartPtr<OdDbSubDMesh>;

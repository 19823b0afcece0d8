#pragma once
// The heavy polylines of the drawing format: 2D polylines (OCS vertices with bulges and widths)
// and 3D polylines (world vertices). They are NOT kinds of OdDbPolyline. Their vertices are kept
// as values inside the polyline (not as separate vertex objects). Polygon and polyface meshes are
// not modelled (a reader keeps them as OdDbProxyEntity).
#include "db_entity.h"
#include "ge_point3d.h"
#include "ge_vector3d.h"

namespace OdDb {
enum Poly2dType { k2dSimplePoly = 0, k2dFitCurvePoly = 1, k2dQuadSplinePoly = 2, k2dCubicSplinePoly = 3 };
enum Poly3dType { k3dSimplePoly = 0, k3dQuadSplinePoly = 1, k3dCubicSplinePoly = 2 };
}  // namespace OdDb

// One vertex of a 2D polyline: OCS x and y (z unused), bulge of the segment it starts, widths.
struct OdDb2dVertexData {
  OdGePoint3d position;
  double bulge = 0.0;
  double startWidth = 0.0;
  double endWidth = 0.0;
};

class OdDb2dPolyline : public OdDbCurve {
  ODDB_DECLARE_MEMBERS(OdDb2dPolyline);

 public:
  OdDb2dPolyline() = default;

  unsigned numVerts() const { return static_cast<unsigned>(m_vertices.size()); }
  // Checked: an index out of range raises OdError_InvalidIndex.
  const OdDb2dVertexData& vertexAt(unsigned index) const { return m_vertices[index]; }
  // Vertex i in world coordinates (elevation and normal applied).
  void getPointAt(unsigned index, OdGePoint3d& point) const;
  // The widths segment i is drawn with: the vertex's own, or the polyline's default widths when
  // the vertex states none (both 0). Checked like vertexAt.
  void getWidthsAt(unsigned index, double& startWidth, double& endWidth) const;
  void appendVertex(const OdDb2dVertexData& vertex) { m_vertices.append(vertex); }
  void setVertexAt(unsigned index, const OdDb2dVertexData& vertex) { m_vertices[index] = vertex; }
  void removeVertexAt(unsigned index) { m_vertices.removeAt(index); }

  bool isClosed() const override { return m_closed; }
  void setClosed(bool closed) { m_closed = closed; }
  OdDb::Poly2dType polyType() const { return m_type; }
  void setPolyType(OdDb::Poly2dType type) { m_type = type; }
  double elevation() const { return m_elevation; }
  void setElevation(double elevation) { m_elevation = elevation; }
  const OdGeVector3d& normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal) { m_normal = normal; }
  double thickness() const { return m_thickness; }
  void setThickness(double thickness) { m_thickness = thickness; }
  double defaultStartWidth() const { return m_defaultStartWidth; }
  double defaultEndWidth() const { return m_defaultEndWidth; }
  void setDefaultStartWidth(double width) { m_defaultStartWidth = width; }
  void setDefaultEndWidth(double width) { m_defaultEndWidth = width; }
  bool isLinetypeGenerationOn() const { return m_plinegen; }
  void setLinetypeGeneration(bool on) { m_plinegen = on; }

  OdResult transformBy(const OdGeMatrix3d& transform) override;
  // The box of the polyline as drawn: its path, and the outline of its wide segments.
  bool addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box,
                    OdDbExtentsContext& context) const override;

 private:
  OdArray<OdDb2dVertexData> m_vertices;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_elevation = 0.0;
  double m_thickness = 0.0;
  double m_defaultStartWidth = 0.0;
  double m_defaultEndWidth = 0.0;
  OdDb::Poly2dType m_type = OdDb::k2dSimplePoly;
  bool m_closed = false;
  bool m_plinegen = false;
};

class OdDb3dPolyline : public OdDbCurve {
  ODDB_DECLARE_MEMBERS(OdDb3dPolyline);

 public:
  OdDb3dPolyline() = default;

  unsigned numVerts() const { return static_cast<unsigned>(m_points.size()); }
  // World vertex; an index out of range raises OdError_InvalidIndex.
  void getPointAt(unsigned index, OdGePoint3d& point) const { point = m_points[index]; }
  const OdArray<OdGePoint3d>& points() const { return m_points; }
  void appendVertex(const OdGePoint3d& point) { m_points.append(point); }
  void setPointAt(unsigned index, const OdGePoint3d& point) { m_points[index] = point; }
  void removeVertexAt(unsigned index) { m_points.removeAt(index); }

  bool isClosed() const override { return m_closed; }
  void setClosed(bool closed) { m_closed = closed; }
  OdDb::Poly3dType polyType() const { return m_type; }
  void setPolyType(OdDb::Poly3dType type) { m_type = type; }

  OdResult transformBy(const OdGeMatrix3d& transform) override;
  bool addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box,
                    OdDbExtentsContext& context) const override;

 private:
  OdArray<OdGePoint3d> m_points;
  OdDb::Poly3dType m_type = OdDb::k3dSimplePoly;
  bool m_closed = false;
};

using OdDb2dPolylinePtr = OdSmartPtr<OdDb2dPolyline>;
using OdDb3dPolylinePtr = OdSmartPtr<OdDb3dPolyline>;

#pragma once
// The lightweight polyline: 2D vertices with bulges in the plane of its normal at its elevation.
//
// Vertices are kept in the object coordinate system (OCS) of the normal; getPointAt(i, 3D point)
// gives the WORLD point x * Ax + y * Ay + elevation * N (Ax, Ay the arbitrary axes of N). Segment i
// runs from vertex i to vertex i + 1 (to vertex 0 for the last vertex of a closed polyline); its
// bulge is tan(included angle / 4), positive counter-clockwise about the normal.
#include "db_entity.h"
#include "ge_point2d.h"
#include "ge_point3d.h"
#include "ge_vector3d.h"

class OdDbPolyline : public OdDbCurve {
  ODDB_DECLARE_MEMBERS(OdDbPolyline);

 public:
  // Kinds of segment i (see segType).
  enum SegType {
    kLine = 0,        // a straight segment
    kArc = 1,         // a bulged segment
    kCoincident = 2,  // its two ends are the same point (within 1e-10)
    kPoint = 3,       // the polyline has exactly one vertex
    kEmpty = 4,       // no segment starts at this index (empty polyline, index out of range,
                      // last vertex of an open polyline)
  };

  OdDbPolyline() = default;

  unsigned numVerts() const { return static_cast<unsigned>(m_points.size()); }
  bool isClosed() const override { return m_closed; }
  void setClosed(bool closed) { m_closed = closed; }
  // Linetype generation continuous across vertices (group 70 bit 128).
  bool hasPlinegen() const { return m_plinegen; }
  void setPlinegen(bool plinegen) { m_plinegen = plinegen; }

  // Vertex i in world coordinates. An index out of range raises OdError_InvalidIndex.
  void getPointAt(unsigned index, OdGePoint3d& point) const;
  // Vertex i in OCS. An index out of range raises OdError_InvalidIndex.
  void getPointAt(unsigned index, OdGePoint2d& point) const;
  double getBulgeAt(unsigned index) const;
  // Start and end width of segment i (the constant width when none were set).
  void getWidthsAt(unsigned index, double& startWidth, double& endWidth) const;
  SegType segType(unsigned index) const;
  // Segment i as an arc in OCS (false, nothing written, unless segType(i) is kArc). Angles are
  // counter-clockwise from startAngle to endAngle; clockwise bulges swap the ends.
  bool getArcSegAt(unsigned index, OdGePoint2d& center, double& radius, double& startAngle,
                   double& endAngle) const;

  // Inserts a vertex before index (index == numVerts() appends; larger raises
  // OdError_InvalidIndex). Widths below 0 mean "the constant width".
  void addVertexAt(unsigned index, const OdGePoint2d& point, double bulge = 0.0,
                   double startWidth = -1.0, double endWidth = -1.0);
  void removeVertexAt(unsigned index);
  void setPointAt(unsigned index, const OdGePoint2d& point);
  void setBulgeAt(unsigned index, double bulge);
  void setWidthsAt(unsigned index, double startWidth, double endWidth);
  // Capacity hint for vertices that are about to be added.
  void reserveVertices(unsigned count);

  double elevation() const { return m_elevation; }
  void setElevation(double elevation) { m_elevation = elevation; }
  const OdGeVector3d& normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal) { m_normal = normal; }
  double thickness() const { return m_thickness; }
  void setThickness(double thickness) { m_thickness = thickness; }
  // The width of every segment that has no widths of its own.
  double constantWidth() const { return m_constantWidth; }
  void setConstantWidth(double width);
  // Some segment has a width different from 0.
  bool hasWidth() const;
  bool hasBulges() const;

  OdResult transformBy(const OdGeMatrix3d& transform) override;
  bool addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box,
                    OdDbExtentsContext& context) const override;

 private:
  struct Widths {
    double start;
    double end;
  };
  void checkIndex(unsigned index) const;

  OdArray<OdGePoint2d> m_points;
  OdArray<double> m_bulges;   // empty while every bulge is 0
  OdArray<Widths> m_widths;   // empty while no vertex has widths of its own
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_elevation = 0.0;
  double m_thickness = 0.0;
  double m_constantWidth = 0.0;
  bool m_closed = false;
  bool m_plinegen = false;
};
using OdDbPolylinePtr = OdSmartPtr<OdDbPolyline>;

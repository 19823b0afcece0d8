#pragma once
// Simple curves: line, circle, arc, ellipse and spline. Points and vectors are world coordinates;
// angles are radians.
#include "db_entity.h"
#include "ge_point3d.h"
#include "ge_vector3d.h"

using OdGePoint3dArray = OdArray<OdGePoint3d>;
using OdGeDoubleArray = OdArray<double>;

class OdDbLine : public OdDbCurve {
  ODDB_DECLARE_MEMBERS(OdDbLine);

 public:
  OdDbLine() = default;
  const OdGePoint3d& startPoint() const { return m_start; }
  const OdGePoint3d& endPoint() const { return m_end; }
  void setStartPoint(const OdGePoint3d& point) { m_start = point; }
  void setEndPoint(const OdGePoint3d& point) { m_end = point; }
  double thickness() const { return m_thickness; }
  void setThickness(double thickness) { m_thickness = thickness; }
  const OdGeVector3d& normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal) { m_normal = normal; }

  OdResult transformBy(const OdGeMatrix3d& transform) override;
  bool addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box,
                    OdDbExtentsContext& context) const override;

 private:
  OdGePoint3d m_start;
  OdGePoint3d m_end;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_thickness = 0.0;
};

// A full circle in the plane of its normal.
class OdDbCircle : public OdDbCurve {
  ODDB_DECLARE_MEMBERS(OdDbCircle);

 public:
  OdDbCircle() = default;
  const OdGePoint3d& center() const { return m_center; }
  void setCenter(const OdGePoint3d& center) { m_center = center; }
  double radius() const { return m_radius; }
  void setRadius(double radius) { m_radius = radius; }
  const OdGeVector3d& normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal) { m_normal = normal; }
  double thickness() const { return m_thickness; }
  void setThickness(double thickness) { m_thickness = thickness; }
  bool isClosed() const override { return true; }

  // Uniform scaling, rotation, mirroring and translation; eNotImplemented otherwise.
  OdResult transformBy(const OdGeMatrix3d& transform) override;
  bool addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box,
                    OdDbExtentsContext& context) const override;

 private:
  OdGePoint3d m_center;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_radius = 0.0;
  double m_thickness = 0.0;
};

// A circular arc, counter-clockwise about its normal from startAngle to endAngle; the angles are
// measured in the plane of the normal from its arbitrary-axis X axis (as the drawing format does).
class OdDbArc : public OdDbCurve {
  ODDB_DECLARE_MEMBERS(OdDbArc);

 public:
  OdDbArc() = default;
  const OdGePoint3d& center() const { return m_center; }
  void setCenter(const OdGePoint3d& center) { m_center = center; }
  double radius() const { return m_radius; }
  void setRadius(double radius) { m_radius = radius; }
  double startAngle() const { return m_startAngle; }
  double endAngle() const { return m_endAngle; }
  void setStartAngle(double angle) { m_startAngle = angle; }
  void setEndAngle(double angle) { m_endAngle = angle; }
  const OdGeVector3d& normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal) { m_normal = normal; }
  double thickness() const { return m_thickness; }
  void setThickness(double thickness) { m_thickness = thickness; }
  // World points at the start and end angles.
  OdGePoint3d startPoint() const;
  OdGePoint3d endPoint() const;

  // Uniform scaling, rotation, mirroring and translation; eNotImplemented otherwise.
  OdResult transformBy(const OdGeMatrix3d& transform) override;
  bool addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box,
                    OdDbExtentsContext& context) const override;

 private:
  OdGePoint3d m_center;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_radius = 0.0;
  double m_startAngle = 0.0;
  double m_endAngle = 0.0;
  double m_thickness = 0.0;
};

// An ellipse or elliptical arc: point(t) = center + cos(t) * majorAxis + sin(t) * minorAxis for t
// from startParam to endParam (0 and 2 pi for a full ellipse), with
// minorAxis = radiusRatio * (normal x majorAxis) (normal normalised).
class OdDbEllipse : public OdDbCurve {
  ODDB_DECLARE_MEMBERS(OdDbEllipse);

 public:
  OdDbEllipse() = default;
  void set(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& majorAxis,
           double radiusRatio, double startParam = 0.0, double endParam = 6.283185307179586);
  const OdGePoint3d& center() const { return m_center; }
  void setCenter(const OdGePoint3d& center) { m_center = center; }
  const OdGeVector3d& normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal) { m_normal = normal; }
  const OdGeVector3d& majorAxis() const { return m_majorAxis; }
  void setMajorAxis(const OdGeVector3d& axis) { m_majorAxis = axis; }
  OdGeVector3d minorAxis() const;
  double radiusRatio() const { return m_radiusRatio; }
  void setRadiusRatio(double ratio) { m_radiusRatio = ratio; }
  double startParam() const { return m_startParam; }
  double endParam() const { return m_endParam; }
  void setStartParam(double param) { m_startParam = param; }
  void setEndParam(double param) { m_endParam = param; }
  // The point at parameter t.
  OdGePoint3d pointAtParam(double param) const;
  bool isClosed() const override;

  OdResult transformBy(const OdGeMatrix3d& transform) override;
  bool addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box,
                    OdDbExtentsContext& context) const override;

 private:
  OdGePoint3d m_center;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  OdGeVector3d m_majorAxis = OdGeVector3d::kXAxis;
  double m_radiusRatio = 1.0;
  double m_startParam = 0.0;
  double m_endParam = 6.283185307179586;
};

// A NURBS curve. Control points, knots and weights as in the drawing file (weights empty for a
// non-rational curve); fit points kept when the file has them. A spline defined only by fit points
// has no control points.
class OdDbSpline : public OdDbCurve {
  ODDB_DECLARE_MEMBERS(OdDbSpline);

 public:
  OdDbSpline() = default;
  void setNurbsData(int degree, bool rational, bool closed, bool periodic,
                    const OdGePoint3dArray& controlPoints, const OdGeDoubleArray& knots,
                    const OdGeDoubleArray& weights, double controlPointTolerance = 0.0,
                    double knotTolerance = 0.0);
  void getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                    OdGePoint3dArray& controlPoints, OdGeDoubleArray& knots,
                    OdGeDoubleArray& weights) const;
  void setFitData(const OdGePoint3dArray& fitPoints, int degree, double fitTolerance,
                  const OdGeVector3d& startTangent, const OdGeVector3d& endTangent);

  int degree() const { return m_degree; }
  void setDegree(int degree) { m_degree = degree; }
  bool isRational() const { return m_rational; }
  bool isPeriodic() const { return m_periodic; }
  bool isClosed() const override { return m_closed; }
  void setClosed(bool closed) { m_closed = closed; }
  void setPeriodic(bool periodic) { m_periodic = periodic; }
  void setRational(bool rational) { m_rational = rational; }

  int numControlPoints() const { return static_cast<int>(m_controlPoints.size()); }
  // Checked: an index out of range raises OdError_InvalidIndex.
  OdGePoint3d controlPointAt(int index) const { return m_controlPoints[static_cast<unsigned>(index)]; }
  double weightAt(int index) const;  // 1 for a non-rational curve
  int numKnots() const { return static_cast<int>(m_knots.size()); }
  double knotAt(int index) const { return m_knots[static_cast<unsigned>(index)]; }
  int numFitPoints() const { return static_cast<int>(m_fitPoints.size()); }
  OdGePoint3d fitPointAt(int index) const { return m_fitPoints[static_cast<unsigned>(index)]; }
  const OdGePoint3dArray& controlPoints() const { return m_controlPoints; }
  const OdGeDoubleArray& knots() const { return m_knots; }
  const OdGeDoubleArray& weights() const { return m_weights; }
  const OdGePoint3dArray& fitPoints() const { return m_fitPoints; }
  double fitTolerance() const { return m_fitTolerance; }
  const OdGeVector3d& startFitTangent() const { return m_startTangent; }
  const OdGeVector3d& endFitTangent() const { return m_endTangent; }
  const OdGeVector3d& normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal) { m_normal = normal; }

  // Whether the control data make a valid NURBS: degree >= 1, at least degree + 1 control
  // points, knots = control points + degree + 1, non-decreasing, weights empty or one per point.
  bool hasValidNurbsData() const;
  // Points along the curve (perSpan per knot span, fewer for very long curves: at most about
  // 64k points) when the NURBS data are valid, else the fit points, else the control points.
  OdGePoint3dArray samplePoints(int perSpan = 16) const;

  OdResult transformBy(const OdGeMatrix3d& transform) override;
  bool addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box,
                    OdDbExtentsContext& context) const override;

 private:
  int m_degree = 3;
  bool m_rational = false;
  bool m_closed = false;
  bool m_periodic = false;
  OdGePoint3dArray m_controlPoints;
  OdGeDoubleArray m_knots;
  OdGeDoubleArray m_weights;
  OdGePoint3dArray m_fitPoints;
  double m_fitTolerance = 0.0;
  OdGeVector3d m_startTangent;
  OdGeVector3d m_endTangent;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
};

using OdDbLinePtr = OdSmartPtr<OdDbLine>;
using OdDbCirclePtr = OdSmartPtr<OdDbCircle>;
using OdDbArcPtr = OdSmartPtr<OdDbArc>;
using OdDbEllipsePtr = OdSmartPtr<OdDbEllipse>;
using OdDbSplinePtr = OdSmartPtr<OdDbSpline>;

#pragma once
// Hatches: boundary loops and a solid, pattern or gradient fill.
//
// Boundary coordinates are 2D in the hatch's object coordinate system (its normal and elevation);
// odDbOcsToWcs with z = elevation gives world points. Loops are kept as values.
#include "db_entity.h"
#include "ge_point2d.h"
#include "ge_vector2d.h"
#include "ge_vector3d.h"

// One edge of a non-polyline boundary loop.
struct OdDbHatchEdge {
  enum Type { kLine = 1, kCircArc = 2, kEllArc = 3, kSpline = 4 };
  Type type = kLine;
  // kLine
  OdGePoint2d start;
  OdGePoint2d end;
  // kCircArc and kEllArc: angles in radians; clockwise arcs have isCounterClockwise false and
  // their angles measured as stored in the file (clockwise from the X axis). Elliptic edges
  // store true angles from the major axis, not curve parameters: see parameterOf.
  OdGePoint2d center;
  double radius = 0.0;            // kCircArc
  OdGeVector2d majorAxis;         // kEllArc: end of the major axis relative to the centre
  double minorRatio = 1.0;        // kEllArc: minor / major length
  double startAngle = 0.0;
  double endAngle = 0.0;
  bool isCounterClockwise = true;
  // kSpline
  int degree = 3;
  bool rational = false;
  bool periodic = false;
  OdArray<double> knots;
  OdArray<OdGePoint2d> controlPoints;
  OdArray<double> weights;
  OdArray<OdGePoint2d> fitPoints;

  // The curve parameter of a stored arc angle: the angle itself for a circular arc, the
  // ellipse parameter of the point seen at that angle from the centre for an elliptic one. The
  // parameter stays in the angle's own turn, so a sweep through zero or a whole turn keeps its
  // extent.
  double parameterOf(double angle) const;
};

// One boundary loop: a polyline (vertices with bulges) or a list of edges.
struct OdDbHatchLoop {
  // Loop type bits (group 92).
  enum Type {
    kDefault = 0, kExternal = 1, kPolyline = 2, kDerived = 4, kTextbox = 8, kOutermost = 16,
    kNotClosed = 32, kSelfIntersecting = 64, kTextIsland = 128, kDuplicate = 256,
  };
  OdInt32 type = kDefault;
  // Polyline loops (type has kPolyline): vertices, bulges (empty or one per vertex), closed.
  OdArray<OdGePoint2d> vertices;
  OdArray<double> bulges;
  bool closed = true;
  // Edge loops.
  OdArray<OdDbHatchEdge> edges;

  bool isPolyline() const { return (type & kPolyline) != 0; }
};

// One line family of a pattern: lines at angle through basePoint, repeated by offset, drawn with
// the dash lengths (positive dash, negative gap, 0 dot; empty: continuous).
struct OdHatchPatternLine {
  double angle = 0.0;
  OdGePoint2d basePoint;
  OdGeVector2d patternOffset;
  OdArray<double> dashes;
};
using OdHatchPattern = OdArray<OdHatchPatternLine>;

class OdDbHatch : public OdDbEntity {
  ODDB_DECLARE_MEMBERS(OdDbHatch);

 public:
  enum HatchObjectType { kHatchObject = 0, kGradientObject = 1 };
  enum HatchPatternType { kUserDefined = 0, kPreDefined = 1, kCustomDefined = 2 };
  enum HatchStyle { kNormal = 0, kOuter = 1, kIgnore = 2 };
  enum GradientPatternType { kPreDefinedGradient = 0, kUserDefinedGradient = 1 };

  OdDbHatch() = default;

  double elevation() const { return m_elevation; }
  void setElevation(double elevation) { m_elevation = elevation; }
  const OdGeVector3d& normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal) { m_normal = normal; }
  bool associative() const { return m_associative; }
  void setAssociative(bool associative) { m_associative = associative; }
  HatchStyle hatchStyle() const { return m_style; }
  void setHatchStyle(HatchStyle style) { m_style = style; }

  int numLoops() const { return static_cast<int>(m_loops.size()); }
  // Checked: an index out of range raises OdError_InvalidIndex.
  const OdDbHatchLoop& loopAt(int index) const { return m_loops[static_cast<unsigned>(index)]; }
  OdInt32 loopTypeAt(int index) const { return loopAt(index).type; }
  void appendLoop(const OdDbHatchLoop& loop) { m_loops.append(loop); }
  // A polyline loop (kPolyline is added to type).
  void appendLoop(OdInt32 type, const OdArray<OdGePoint2d>& vertices, const OdArray<double>& bulges);
  void removeLoopAt(int index) { m_loops.removeAt(static_cast<unsigned>(index)); }

  HatchObjectType hatchObjectType() const { return m_objectType; }
  void setHatchObjectType(HatchObjectType type) { m_objectType = type; }
  bool isGradient() const { return m_objectType == kGradientObject; }
  // Solid fill: the pattern "SOLID" (and not a gradient).
  bool isSolidFill() const;
  HatchPatternType patternType() const { return m_patternType; }
  const OdString& patternName() const { return m_patternName; }
  void setPattern(HatchPatternType type, const OdString& name);
  double patternAngle() const { return m_patternAngle; }
  void setPatternAngle(double angle) { m_patternAngle = angle; }
  double patternScale() const { return m_patternScale; }
  void setPatternScale(double scale) { m_patternScale = scale; }
  double patternSpace() const { return m_patternSpace; }
  void setPatternSpace(double space) { m_patternSpace = space; }
  bool patternDouble() const { return m_patternDouble; }
  void setPatternDouble(bool isDouble) { m_patternDouble = isDouble; }
  // The pattern lines as stored in the file (already scaled and turned).
  const OdHatchPattern& patternLines() const { return m_patternLines; }
  void setPatternLines(const OdHatchPattern& lines) { m_patternLines = lines; }
  int numPatternDefinitions() const { return static_cast<int>(m_patternLines.size()); }

  // Gradient fill.
  GradientPatternType gradientType() const { return m_gradientType; }
  const OdString& gradientName() const { return m_gradientName; }
  void setGradient(GradientPatternType type, const OdString& name);
  double gradientAngle() const { return m_gradientAngle; }
  void setGradientAngle(double angle) { m_gradientAngle = angle; }
  double gradientShift() const { return m_gradientShift; }
  void setGradientShift(double shift) { m_gradientShift = shift; }
  bool gradientOneColorMode() const { return m_gradientOneColor; }
  void setGradientOneColorMode(bool oneColor) { m_gradientOneColor = oneColor; }
  double shadeTintValue() const { return m_shadeTint; }
  void setShadeTintValue(double value) { m_shadeTint = value; }
  const OdArray<OdCmEntityColor>& gradientColors() const { return m_gradientColors; }
  const OdArray<double>& gradientValues() const { return m_gradientValues; }
  void setGradientColors(const OdArray<OdCmEntityColor>& colors, const OdArray<double>& values) {
    m_gradientColors = colors;
    m_gradientValues = values;
  }

  // Translation, rotation about the normal and uniform scaling keep the boundary in OCS;
  // other transforms give eNotImplemented.
  OdResult transformBy(const OdGeMatrix3d& transform) override;
  // The boundary loops (arcs by their extremes, splines by their control and fit points).
  bool addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box,
                    OdDbExtentsContext& context) const override;

 private:
  OdArray<OdDbHatchLoop> m_loops;
  OdHatchPattern m_patternLines;
  OdArray<OdCmEntityColor> m_gradientColors;
  OdArray<double> m_gradientValues;
  OdString m_patternName;
  OdString m_gradientName;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_elevation = 0.0;
  double m_patternAngle = 0.0;
  double m_patternScale = 1.0;
  double m_patternSpace = 1.0;
  double m_gradientAngle = 0.0;
  double m_gradientShift = 0.0;
  double m_shadeTint = 0.0;
  HatchObjectType m_objectType = kHatchObject;
  HatchPatternType m_patternType = kPreDefined;
  HatchStyle m_style = kNormal;
  GradientPatternType m_gradientType = kPreDefinedGradient;
  bool m_associative = false;
  bool m_patternDouble = false;
  bool m_gradientOneColor = false;
};
using OdDbHatchPtr = OdSmartPtr<OdDbHatch>;

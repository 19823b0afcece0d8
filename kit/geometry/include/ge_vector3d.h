#pragma once
// A 3D direction or displacement (public x, y and z).
#include "ge_tol.h"

class OdGeMatrix3d;

class OdGeVector3d {
 public:
  OdGeVector3d() = default;
  OdGeVector3d(double xValue, double yValue, double zValue) : x(xValue), y(yValue), z(zValue) {}

  static const OdGeVector3d kIdentity;  // (0, 0, 0)
  static const OdGeVector3d kXAxis;     // (1, 0, 0)
  static const OdGeVector3d kYAxis;     // (0, 1, 0)
  static const OdGeVector3d kZAxis;     // (0, 0, 1)

  OdGeVector3d& set(double xValue, double yValue, double zValue) {
    x = xValue; y = yValue; z = zValue;
    return *this;
  }

  double length() const;
  double lengthSqrd() const { return x * x + y * y + z * z; }
  double dotProduct(const OdGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  OdGeVector3d crossProduct(const OdGeVector3d& v) const {
    return OdGeVector3d(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
  }
  // Angle between the two vectors in [0, pi]; 0 when either is of zero length.
  double angleTo(const OdGeVector3d& other) const;

  // Makes the vector unit length in place; a vector of length <= tol.equalVector() is left
  // unchanged (a direction cannot be made from it).
  OdGeVector3d& normalize(const OdGeTol& tol = OdGeContext::gTol);
  // A unit-length copy (an unchanged copy for a zero-length vector).
  OdGeVector3d normal(const OdGeTol& tol = OdGeContext::gTol) const;
  bool isZeroLength(const OdGeTol& tol = OdGeContext::gTol) const;
  bool isUnitLength(const OdGeTol& tol = OdGeContext::gTol) const;
  // Component-wise distance at most tol.equalVector().
  bool isEqualTo(const OdGeVector3d& other, const OdGeTol& tol = OdGeContext::gTol) const;
  // Parallel (same or opposite direction); false when either is of zero length.
  bool isParallelTo(const OdGeVector3d& other, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isPerpendicularTo(const OdGeVector3d& other, const OdGeTol& tol = OdGeContext::gTol) const;
  // A unit vector perpendicular to this one (the arbitrary-axis X axis of this normal).
  OdGeVector3d perpVector() const;
  // Applies the matrix without its translation.
  OdGeVector3d& transformBy(const OdGeMatrix3d& matrix);

  OdGeVector3d operator-() const { return OdGeVector3d(-x, -y, -z); }
  OdGeVector3d operator+(const OdGeVector3d& v) const { return OdGeVector3d(x + v.x, y + v.y, z + v.z); }
  OdGeVector3d operator-(const OdGeVector3d& v) const { return OdGeVector3d(x - v.x, y - v.y, z - v.z); }
  OdGeVector3d operator*(double s) const { return OdGeVector3d(x * s, y * s, z * s); }
  OdGeVector3d operator/(double s) const { return OdGeVector3d(x / s, y / s, z / s); }
  OdGeVector3d& operator+=(const OdGeVector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
  OdGeVector3d& operator-=(const OdGeVector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
  OdGeVector3d& operator*=(double s) { x *= s; y *= s; z *= s; return *this; }
  OdGeVector3d& operator/=(double s) { x /= s; y /= s; z /= s; return *this; }
  // Equality within OdGeContext::gTol.
  bool operator==(const OdGeVector3d& v) const { return isEqualTo(v); }
  bool operator!=(const OdGeVector3d& v) const { return !isEqualTo(v); }

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

inline OdGeVector3d operator*(double s, const OdGeVector3d& v) { return v * s; }

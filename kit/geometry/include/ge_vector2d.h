#pragma once
// A 2D direction or displacement (public x and y).
#include "ge_tol.h"

class OdGeMatrix2d;

class OdGeVector2d {
 public:
  OdGeVector2d() = default;
  OdGeVector2d(double xValue, double yValue) : x(xValue), y(yValue) {}

  static const OdGeVector2d kIdentity;  // (0, 0)
  static const OdGeVector2d kXAxis;     // (1, 0)
  static const OdGeVector2d kYAxis;     // (0, 1)

  OdGeVector2d& set(double xValue, double yValue) { x = xValue; y = yValue; return *this; }

  double length() const;
  double lengthSqrd() const { return x * x + y * y; }
  double dotProduct(const OdGeVector2d& other) const { return x * other.x + y * other.y; }
  // z component of the 3D cross product of (x, y, 0) and (other.x, other.y, 0).
  double crossProduct(const OdGeVector2d& other) const { return x * other.y - y * other.x; }
  // Angle from the X axis, in [0, 2*pi).
  double angle() const;

  // Makes the vector unit length; a vector of length <= tol.equalVector() is left unchanged.
  OdGeVector2d& normalize(const OdGeTol& tol = OdGeContext::gTol);
  // A unit-length copy (unchanged copy for a zero-length vector).
  OdGeVector2d normal(const OdGeTol& tol = OdGeContext::gTol) const;
  bool isZeroLength(const OdGeTol& tol = OdGeContext::gTol) const;
  bool isEqualTo(const OdGeVector2d& other, const OdGeTol& tol = OdGeContext::gTol) const;
  // The vector turned a quarter turn anticlockwise.
  OdGeVector2d perpVector() const { return OdGeVector2d(-y, x); }
  // Applies the matrix without its translation.
  OdGeVector2d& transformBy(const OdGeMatrix2d& matrix);

  OdGeVector2d operator-() const { return OdGeVector2d(-x, -y); }
  OdGeVector2d operator+(const OdGeVector2d& v) const { return OdGeVector2d(x + v.x, y + v.y); }
  OdGeVector2d operator-(const OdGeVector2d& v) const { return OdGeVector2d(x - v.x, y - v.y); }
  OdGeVector2d operator*(double s) const { return OdGeVector2d(x * s, y * s); }
  OdGeVector2d operator/(double s) const { return OdGeVector2d(x / s, y / s); }
  OdGeVector2d& operator+=(const OdGeVector2d& v) { x += v.x; y += v.y; return *this; }
  OdGeVector2d& operator-=(const OdGeVector2d& v) { x -= v.x; y -= v.y; return *this; }
  OdGeVector2d& operator*=(double s) { x *= s; y *= s; return *this; }
  OdGeVector2d& operator/=(double s) { x /= s; y /= s; return *this; }
  // Equality within OdGeContext::gTol.
  bool operator==(const OdGeVector2d& v) const { return isEqualTo(v); }
  bool operator!=(const OdGeVector2d& v) const { return !isEqualTo(v); }

  double x = 0.0;
  double y = 0.0;
};

inline OdGeVector2d operator*(double s, const OdGeVector2d& v) { return v * s; }

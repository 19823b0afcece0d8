/*
 * A 2D point with plain public coordinates and inline arithmetic: subtracting two points gives a
 * vector, and adding or subtracting a vector moves the point. Equality goes through isEqualTo with
 * a tolerance, not exact comparison.
 */
#pragma once
// A 2D position (public x and y).
#include "ge_vector2d.h"

// Only declared, because transformBy takes it by reference and the matrix header includes this
// one.
class OdGeMatrix2d;

class OdGePoint2d {
 public:
  OdGePoint2d() = default;
  OdGePoint2d(double xValue, double yValue) : x(xValue), y(yValue) {}

  static const OdGePoint2d kOrigin;  // (0, 0)

  OdGePoint2d& set(double xValue, double yValue) { x = xValue; y = yValue; return *this; }
  double distanceTo(const OdGePoint2d& other) const { return (*this - other).length(); }
  // True when the distance is at most tol.equalPoint().
  bool isEqualTo(const OdGePoint2d& other, const OdGeTol& tol = OdGeContext::gTol) const;
  OdGeVector2d asVector() const { return OdGeVector2d(x, y); }
  OdGePoint2d& transformBy(const OdGeMatrix2d& matrix);

  OdGePoint2d operator+(const OdGeVector2d& v) const { return OdGePoint2d(x + v.x, y + v.y); }
  OdGePoint2d operator-(const OdGeVector2d& v) const { return OdGePoint2d(x - v.x, y - v.y); }
  OdGeVector2d operator-(const OdGePoint2d& p) const { return OdGeVector2d(x - p.x, y - p.y); }
  OdGePoint2d& operator+=(const OdGeVector2d& v) { x += v.x; y += v.y; return *this; }
  OdGePoint2d& operator-=(const OdGeVector2d& v) { x -= v.x; y -= v.y; return *this; }
  // Equality within OdGeContext::gTol.
  bool operator==(const OdGePoint2d& p) const { return isEqualTo(p); }
  bool operator!=(const OdGePoint2d& p) const { return !isEqualTo(p); }

  double x = 0.0;
  double y = 0.0;
};

#pragma once
// A 3D position (public x, y and z).
#include "ge_point2d.h"
#include "ge_vector3d.h"

class OdGeMatrix3d;

class OdGePoint3d {
 public:
  OdGePoint3d() = default;
  OdGePoint3d(double xValue, double yValue, double zValue) : x(xValue), y(yValue), z(zValue) {}

  static const OdGePoint3d kOrigin;  // (0, 0, 0)

  OdGePoint3d& set(double xValue, double yValue, double zValue) {
    x = xValue; y = yValue; z = zValue;
    return *this;
  }
  double distanceTo(const OdGePoint3d& other) const { return (*this - other).length(); }
  // True when the distance is at most tol.equalPoint().
  bool isEqualTo(const OdGePoint3d& other, const OdGeTol& tol = OdGeContext::gTol) const;
  OdGeVector3d asVector() const { return OdGeVector3d(x, y, z); }
  OdGePoint2d convert2d() const { return OdGePoint2d(x, y); }  // drops z
  // Applies the full matrix (with its translation) in place.
  OdGePoint3d& transformBy(const OdGeMatrix3d& matrix);

  OdGePoint3d operator+(const OdGeVector3d& v) const { return OdGePoint3d(x + v.x, y + v.y, z + v.z); }
  OdGePoint3d operator-(const OdGeVector3d& v) const { return OdGePoint3d(x - v.x, y - v.y, z - v.z); }
  OdGeVector3d operator-(const OdGePoint3d& p) const { return OdGeVector3d(x - p.x, y - p.y, z - p.z); }
  OdGePoint3d& operator+=(const OdGeVector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
  OdGePoint3d& operator-=(const OdGeVector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
  // Equality within OdGeContext::gTol.
  bool operator==(const OdGePoint3d& p) const { return isEqualTo(p); }
  bool operator!=(const OdGePoint3d& p) const { return !isEqualTo(p); }

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

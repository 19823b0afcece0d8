#pragma once
// A 4x4 affine transform of 3D points and vectors.
//
// Column-vector convention: a point p becomes M * p, the translation is the last column, and in
// a product A * B the right factor B is applied first and A last.
#include "ge_point3d.h"
#include "ge_scale3d.h"
#include "ge_vector3d.h"

class OdGeMatrix3d {
 public:
  OdGeMatrix3d();  // identity

  static const OdGeMatrix3d kIdentity;

  // entry[row][column]; row 3 stays (0, 0, 0, 1) for every transform built here.
  double entry[4][4];
  double operator()(unsigned row, unsigned column) const { return entry[row][column]; }
  double& operator()(unsigned row, unsigned column) { return entry[row][column]; }

  OdGeMatrix3d operator*(const OdGeMatrix3d& right) const;
  OdGeMatrix3d& operator*=(const OdGeMatrix3d& right) { return postMultBy(right); }
  OdGeMatrix3d& preMultBy(const OdGeMatrix3d& left);    // this = left * this
  OdGeMatrix3d& postMultBy(const OdGeMatrix3d& right);  // this = this * right
  OdGeMatrix3d& setToProduct(const OdGeMatrix3d& a, const OdGeMatrix3d& b);  // this = a * b

  OdGeMatrix3d& setToIdentity();
  OdGeMatrix3d& setToTranslation(const OdGeVector3d& offset);
  // Rotation by angle (radians, right-handed about axis) around the line through center.
  // A zero-length axis gives the identity.
  OdGeMatrix3d& setToRotation(double angle, const OdGeVector3d& axis,
                              const OdGePoint3d& center = OdGePoint3d::kOrigin);
  OdGeMatrix3d& setToScaling(double factor, const OdGePoint3d& center = OdGePoint3d::kOrigin);
  OdGeMatrix3d& setToScaling(const OdGeScale3d& factors, const OdGePoint3d& center = OdGePoint3d::kOrigin);
  // Maps plane coordinates (the arbitrary-axis X and Y of normal, and the normal as Z) to world
  // coordinates, origin fixed. A zero-length normal is taken as the Z axis.
  OdGeMatrix3d& setToPlaneToWorld(const OdGeVector3d& normal);
  // The inverse of setToPlaneToWorld(normal).
  OdGeMatrix3d& setToWorldToPlane(const OdGeVector3d& normal);
  // Maps (1,0,0), (0,1,0), (0,0,1) and the origin to the given axes and origin.
  OdGeMatrix3d& setCoordSystem(const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                               const OdGeVector3d& yAxis, const OdGeVector3d& zAxis);
  void getCoordSystem(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis,
                      OdGeVector3d& zAxis) const;
  OdGeMatrix3d& setTranslation(const OdGeVector3d& offset);  // replaces the last column only
  OdGeVector3d translation() const;

  double det() const;
  // True when the determinant of the 3x3 part is at most tol.equalVector() in magnitude.
  bool isSingular(const OdGeTol& tol = OdGeContext::gTol) const;
  // The inverse; a singular matrix gives the identity (check isSingular first when it matters).
  OdGeMatrix3d inverse() const;
  OdGeMatrix3d& invert();
  OdGeMatrix3d transpose() const;
  bool isEqualTo(const OdGeMatrix3d& other, const OdGeTol& tol = OdGeContext::gTol) const;
  bool operator==(const OdGeMatrix3d& other) const { return isEqualTo(other); }
  bool operator!=(const OdGeMatrix3d& other) const { return !isEqualTo(other); }

  // Scale factor of the transform: the largest length of the images of the three unit axes.
  double scale() const;

  static OdGeMatrix3d translation(const OdGeVector3d& offset);
  static OdGeMatrix3d rotation(double angle, const OdGeVector3d& axis,
                               const OdGePoint3d& center = OdGePoint3d::kOrigin);
  static OdGeMatrix3d scaling(double factor, const OdGePoint3d& center = OdGePoint3d::kOrigin);
  static OdGeMatrix3d scaling(const OdGeScale3d& factors, const OdGePoint3d& center = OdGePoint3d::kOrigin);
  static OdGeMatrix3d planeToWorld(const OdGeVector3d& normal);
  static OdGeMatrix3d worldToPlane(const OdGeVector3d& normal);
};

inline OdGePoint3d operator*(const OdGeMatrix3d& matrix, const OdGePoint3d& point) {
  OdGePoint3d result(point);
  return result.transformBy(matrix);
}
inline OdGeVector3d operator*(const OdGeMatrix3d& matrix, const OdGeVector3d& vector) {
  OdGeVector3d result(vector);
  return result.transformBy(matrix);
}

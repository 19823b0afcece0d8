#pragma once
// A 3x3 affine transform of 2D points and vectors (column-vector convention, as OdGeMatrix3d:
// in A * B the right factor is applied first).
#include "ge_point2d.h"
#include "ge_vector2d.h"

class OdGeMatrix2d {
 public:
  OdGeMatrix2d();  // identity

  static const OdGeMatrix2d kIdentity;

  double entry[3][3];  // entry[row][column]
  double operator()(unsigned row, unsigned column) const { return entry[row][column]; }
  double& operator()(unsigned row, unsigned column) { return entry[row][column]; }

  OdGeMatrix2d operator*(const OdGeMatrix2d& right) const;
  OdGeMatrix2d& preMultBy(const OdGeMatrix2d& left);
  OdGeMatrix2d& postMultBy(const OdGeMatrix2d& right);

  OdGeMatrix2d& setToIdentity();
  OdGeMatrix2d& setToTranslation(const OdGeVector2d& offset);
  // Anticlockwise rotation by angle (radians) around center.
  OdGeMatrix2d& setToRotation(double angle, const OdGePoint2d& center = OdGePoint2d::kOrigin);
  OdGeMatrix2d& setToScaling(double factor, const OdGePoint2d& center = OdGePoint2d::kOrigin);
  OdGeVector2d translation() const { return OdGeVector2d(entry[0][2], entry[1][2]); }

  double det() const;
  // The inverse; a singular matrix gives the identity.
  OdGeMatrix2d inverse() const;
  bool isEqualTo(const OdGeMatrix2d& other, const OdGeTol& tol = OdGeContext::gTol) const;

  static OdGeMatrix2d translation(const OdGeVector2d& offset);
  static OdGeMatrix2d rotation(double angle, const OdGePoint2d& center = OdGePoint2d::kOrigin);
  static OdGeMatrix2d scaling(double factor, const OdGePoint2d& center = OdGePoint2d::kOrigin);
};

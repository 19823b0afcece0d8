/*
 * Implements a 3x3 homogeneous matrix for 2D affine transforms: the upper-left 2x2 block is the
 * linear part, column 2 holds the translation, and every builder leaves row 2 as 0 0 1. Points are
 * column vectors, so A * B applies B first. preMultBy therefore applies the new transform after
 * the current one, and postMultBy applies it before. Builders reset to identity first, and the
 * static factories run them on a fresh matrix.
 */
#include "ge_matrix2d.h"

#include <algorithm>
#include <cmath>

const OdGeMatrix2d OdGeMatrix2d::kIdentity;

OdGeMatrix2d::OdGeMatrix2d() { setToIdentity(); }

OdGeMatrix2d& OdGeMatrix2d::setToIdentity() {
  for (unsigned row = 0; row < 3; ++row) {
    for (unsigned column = 0; column < 3; ++column) entry[row][column] = row == column ? 1.0 : 0.0;
  }
  return *this;
}

// The product is built in a separate matrix, so preMultBy and postMultBy can pass this matrix as
// an operand.
OdGeMatrix2d OdGeMatrix2d::operator*(const OdGeMatrix2d& right) const {
  OdGeMatrix2d result;
  for (unsigned row = 0; row < 3; ++row) {
    for (unsigned column = 0; column < 3; ++column) {
      double sum = 0.0;
      for (unsigned k = 0; k < 3; ++k) sum += entry[row][k] * right.entry[k][column];
      result.entry[row][column] = sum;
    }
  }
  return result;
}

OdGeMatrix2d& OdGeMatrix2d::preMultBy(const OdGeMatrix2d& left) {
  *this = left * *this;
  return *this;
}

OdGeMatrix2d& OdGeMatrix2d::postMultBy(const OdGeMatrix2d& right) {
  *this = *this * right;
  return *this;
}

OdGeMatrix2d& OdGeMatrix2d::setToTranslation(const OdGeVector2d& offset) {
  setToIdentity();
  entry[0][2] = offset.x;
  entry[1][2] = offset.y;
  return *this;
}

// The translation is center minus R times center, which keeps the centre fixed. For example, 90
// degrees about (1,0) gives translation (1,-1), and (1,0) maps back to itself.
OdGeMatrix2d& OdGeMatrix2d::setToRotation(double angle, const OdGePoint2d& center) {
  setToIdentity();
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  entry[0][0] = c;
  entry[0][1] = -s;
  entry[1][0] = s;
  entry[1][1] = c;
  entry[0][2] = center.x - (c * center.x - s * center.y);
  entry[1][2] = center.y - (s * center.x + c * center.y);
  return *this;
}

// For example, factor 2 about (1,1) gives translation (-1,-1), so (1,1) stays put while (2,1) goes
// to (3,1).
OdGeMatrix2d& OdGeMatrix2d::setToScaling(double factor, const OdGePoint2d& center) {
  setToIdentity();
  entry[0][0] = factor;
  entry[1][1] = factor;
  entry[0][2] = center.x * (1.0 - factor);
  entry[1][2] = center.y * (1.0 - factor);
  return *this;
}

// With the affine bottom row 0 0 1, the 2x2 determinant equals the full 3x3 one.
double OdGeMatrix2d::det() const { return entry[0][0] * entry[1][1] - entry[0][1] * entry[1][0]; }

// A determinant of exactly zero returns the identity; no tolerance is applied.
OdGeMatrix2d OdGeMatrix2d::inverse() const {
  const double determinant = det();
  if (determinant == 0.0) return OdGeMatrix2d();
  OdGeMatrix2d result;
  result.entry[0][0] = entry[1][1] / determinant;
  result.entry[0][1] = -entry[0][1] / determinant;
  result.entry[1][0] = -entry[1][0] / determinant;
  result.entry[1][1] = entry[0][0] / determinant;
  // Inverse translation: -(A^-1 * t).
  const double tx = entry[0][2];
  const double ty = entry[1][2];
  result.entry[0][2] = -(result.entry[0][0] * tx + result.entry[0][1] * ty);
  result.entry[1][2] = -(result.entry[1][0] * tx + result.entry[1][1] * ty);
  return result;
}

// Each of the nine entries must match within the vector tolerance, the translation entries
// included.
bool OdGeMatrix2d::isEqualTo(const OdGeMatrix2d& other, const OdGeTol& tol) const {
  for (unsigned row = 0; row < 3; ++row) {
    for (unsigned column = 0; column < 3; ++column) {
      if (!OdEqual(entry[row][column], other.entry[row][column], tol.equalVector())) return false;
    }
  }
  return true;
}

OdGeMatrix2d OdGeMatrix2d::translation(const OdGeVector2d& offset) {
  return OdGeMatrix2d().setToTranslation(offset);
}

OdGeMatrix2d OdGeMatrix2d::rotation(double angle, const OdGePoint2d& center) {
  return OdGeMatrix2d().setToRotation(angle, center);
}

OdGeMatrix2d OdGeMatrix2d::scaling(double factor, const OdGePoint2d& center) {
  return OdGeMatrix2d().setToScaling(factor, center);
}

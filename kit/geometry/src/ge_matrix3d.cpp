/*
 * Implements a 4x4 homogeneous matrix for 3D affine transforms, with points as column vectors: the
 * upper-left 3x3 block is the linear part and column 3 the translation. Products go through
 * setToProduct, so preMultBy(L) yields L * this (L applied last) and postMultBy(R) yields this * R
 * (R applied first). Builders start from identity and then fill the linear part before
 * setTranslation. The plane builders use odgeArbitraryAxes to pick in-plane axes, and the static
 * factories wrap each builder on a fresh matrix.
 */
#include "ge_matrix3d.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ge_arbitrary_axes.h"

const OdGeMatrix3d OdGeMatrix3d::kIdentity;

OdGeMatrix3d::OdGeMatrix3d() { setToIdentity(); }

OdGeMatrix3d& OdGeMatrix3d::setToIdentity() {
  for (unsigned row = 0; row < 4; ++row) {
    for (unsigned column = 0; column < 4; ++column) entry[row][column] = row == column ? 1.0 : 0.0;
  }
  return *this;
}

OdGeMatrix3d OdGeMatrix3d::operator*(const OdGeMatrix3d& right) const {
  OdGeMatrix3d result;
  // result is default-constructed as identity, but setToProduct overwrites all 16 entries.
  return result.setToProduct(*this, right);
}

// Sums go into a local array and are copied at the end, so a or b may be this matrix itself
// without reading half-written entries.
OdGeMatrix3d& OdGeMatrix3d::setToProduct(const OdGeMatrix3d& a, const OdGeMatrix3d& b) {
  double product[4][4];
  for (unsigned row = 0; row < 4; ++row) {
    for (unsigned column = 0; column < 4; ++column) {
      double sum = 0.0;
      for (unsigned k = 0; k < 4; ++k) sum += a.entry[row][k] * b.entry[k][column];
      product[row][column] = sum;
    }
  }
  std::copy(&product[0][0], &product[0][0] + 16, &entry[0][0]);
  return *this;
}

OdGeMatrix3d& OdGeMatrix3d::preMultBy(const OdGeMatrix3d& left) { return setToProduct(left, *this); }

OdGeMatrix3d& OdGeMatrix3d::postMultBy(const OdGeMatrix3d& right) { return setToProduct(*this, right); }

OdGeMatrix3d& OdGeMatrix3d::setToTranslation(const OdGeVector3d& offset) {
  setToIdentity();
  return setTranslation(offset);
}

OdGeMatrix3d& OdGeMatrix3d::setTranslation(const OdGeVector3d& offset) {
  entry[0][3] = offset.x;
  entry[1][3] = offset.y;
  entry[2][3] = offset.z;
  return *this;
}

OdGeVector3d OdGeMatrix3d::translation() const { return OdGeVector3d(entry[0][3], entry[1][3], entry[2][3]); }

// A zero-length axis leaves the identity. For example, 90 degrees about Z gives c=0, s=1 and t=1,
// with entry[0][1]=-1 and entry[1][0]=1, so (1,0,0) turns to (0,1,0).
OdGeMatrix3d& OdGeMatrix3d::setToRotation(double angle, const OdGeVector3d& axis, const OdGePoint3d& center) {
  setToIdentity();
  if (axis.isZeroLength()) return *this;
  const OdGeVector3d u = axis.normal();
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double t = 1.0 - c;
  // Rodrigues' rotation formula.
  entry[0][0] = t * u.x * u.x + c;
  entry[0][1] = t * u.x * u.y - s * u.z;
  entry[0][2] = t * u.x * u.z + s * u.y;
  entry[1][0] = t * u.x * u.y + s * u.z;
  entry[1][1] = t * u.y * u.y + c;
  entry[1][2] = t * u.y * u.z - s * u.x;
  entry[2][0] = t * u.x * u.z - s * u.y;
  entry[2][1] = t * u.y * u.z + s * u.x;
  entry[2][2] = t * u.z * u.z + c;
  // The centre stays where it is: translation = center - R * center.
  const OdGeVector3d moved = OdGeVector3d(center.x, center.y, center.z).transformBy(*this);
  return setTranslation(OdGeVector3d(center.x - moved.x, center.y - moved.y, center.z - moved.z));
}

// Uniform scaling delegates to the per-axis form.
OdGeMatrix3d& OdGeMatrix3d::setToScaling(double factor, const OdGePoint3d& center) {
  return setToScaling(OdGeScale3d(factor), center);
}

// Each axis keeps center fixed: the translation is center times (1 - factor). For example, sx=2
// about x=1 gives -1, so x=1 stays at 1.
OdGeMatrix3d& OdGeMatrix3d::setToScaling(const OdGeScale3d& factors, const OdGePoint3d& center) {
  setToIdentity();
  entry[0][0] = factors.sx;
  entry[1][1] = factors.sy;
  entry[2][2] = factors.sz;
  return setTranslation(OdGeVector3d(center.x * (1.0 - factors.sx), center.y * (1.0 - factors.sy),
                                     center.z * (1.0 - factors.sz)));
}

// The columns are the arbitrary in-plane x and y axes and the unit normal, with zero translation,
// so plane coordinates map into world coordinates.
OdGeMatrix3d& OdGeMatrix3d::setToPlaneToWorld(const OdGeVector3d& normal) {
  OdGeVector3d zAxis = normal.isZeroLength() ? OdGeVector3d::kZAxis : normal.normal();
  OdGeVector3d xAxis;
  OdGeVector3d yAxis;
  odgeArbitraryAxes(zAxis, xAxis, yAxis);
  return setCoordSystem(OdGePoint3d::kOrigin, xAxis, yAxis, zAxis);
}

OdGeMatrix3d& OdGeMatrix3d::setToWorldToPlane(const OdGeVector3d& normal) {
  // The transpose only inverts this matrix because setToPlaneToWorld leaves zero translation and
  // orthonormal columns.
  setToPlaneToWorld(normal);
  // An orthonormal rotation: its inverse is its transpose.
  *this = transpose();
  return *this;
}

// Axes become columns 0 to 2 and origin column 3; the axes are neither normalised nor checked for
// independence.
OdGeMatrix3d& OdGeMatrix3d::setCoordSystem(const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                                           const OdGeVector3d& yAxis, const OdGeVector3d& zAxis) {
  setToIdentity();
  const OdGeVector3d* axes[3] = {&xAxis, &yAxis, &zAxis};
  for (unsigned column = 0; column < 3; ++column) {
    entry[0][column] = axes[column]->x;
    entry[1][column] = axes[column]->y;
    entry[2][column] = axes[column]->z;
  }
  return setTranslation(origin.asVector());
}

// Reads back the same column layout that setCoordSystem writes.
void OdGeMatrix3d::getCoordSystem(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis,
                                  OdGeVector3d& zAxis) const {
  origin.set(entry[0][3], entry[1][3], entry[2][3]);
  xAxis.set(entry[0][0], entry[1][0], entry[2][0]);
  yAxis.set(entry[0][1], entry[1][1], entry[2][1]);
  zAxis.set(entry[0][2], entry[1][2], entry[2][2]);
}

// Only the 3x3 linear block is used, which equals the full determinant when the bottom row is 0 0
// 0 1; for example, scaling by 2 gives 8.
double OdGeMatrix3d::det() const {
  const double (&m)[4][4] = entry;
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
         m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// The determinant, a volume factor, is compared with the vector tolerance; a scaling of 0.001 on
// each axis gives 1e-9.
bool OdGeMatrix3d::isSingular(const OdGeTol& tol) const { return std::fabs(det()) <= tol.equalVector(); }

OdGeMatrix3d OdGeMatrix3d::inverse() const {
  // Gauss-Jordan elimination with partial pivoting on [this | identity].
  double work[4][8];
  for (unsigned row = 0; row < 4; ++row) {
    for (unsigned column = 0; column < 4; ++column) {
      work[row][column] = entry[row][column];
      work[row][column + 4] = row == column ? 1.0 : 0.0;
    }
  }
  // Each pass makes the column a unit column. When all four passes finish, the left half is the
  // identity and the right half holds the inverse.
  for (unsigned column = 0; column < 4; ++column) {
    unsigned pivot = column;
    for (unsigned row = column + 1; row < 4; ++row) {
      // Taking the largest remaining magnitude as pivot keeps the divisions as well conditioned as
      // the rows allow.
      if (std::fabs(work[row][column]) > std::fabs(work[pivot][column])) pivot = row;
    }
    // Only an exactly zero pivot stops the elimination; the result is then the identity, not an
    // error.
    if (work[pivot][column] == 0.0) return OdGeMatrix3d();
    if (pivot != column) {
      for (unsigned k = 0; k < 8; ++k) std::swap(work[pivot][k], work[column][k]);
    }
    const double divisor = work[column][column];
    for (unsigned k = 0; k < 8; ++k) work[column][k] /= divisor;
    for (unsigned row = 0; row < 4; ++row) {
      if (row == column) continue;
      const double factor = work[row][column];
      // Rows already zero in this column need no update.
      if (factor == 0.0) continue;
      for (unsigned k = 0; k < 8; ++k) work[row][k] -= factor * work[column][k];
    }
  }
  OdGeMatrix3d result;
  for (unsigned row = 0; row < 4; ++row) {
    for (unsigned column = 0; column < 4; ++column) result.entry[row][column] = work[row][column + 4];
  }
  return result;
}

OdGeMatrix3d& OdGeMatrix3d::invert() {
  *this = inverse();
  return *this;
}

// All 16 entries are transposed, so a matrix with translation gets it moved into the bottom row.
OdGeMatrix3d OdGeMatrix3d::transpose() const {
  OdGeMatrix3d result;
  for (unsigned row = 0; row < 4; ++row) {
    for (unsigned column = 0; column < 4; ++column) result.entry[row][column] = entry[column][row];
  }
  return result;
}

bool OdGeMatrix3d::isEqualTo(const OdGeMatrix3d& other, const OdGeTol& tol) const {
  for (unsigned row = 0; row < 4; ++row) {
    for (unsigned column = 0; column < 4; ++column) {
      if (!OdEqual(entry[row][column], other.entry[row][column], tol.equalVector())) return false;
    }
  }
  return true;
}

// This is the longest column of the linear block; for example, per-axis scaling (1, 2, 3) gives 3.
double OdGeMatrix3d::scale() const {
  double largest = 0.0;
  for (unsigned column = 0; column < 3; ++column) {
    const OdGeVector3d axis(entry[0][column], entry[1][column], entry[2][column]);
    largest = std::max(largest, axis.length());
  }
  return largest;
}

OdGeMatrix3d OdGeMatrix3d::translation(const OdGeVector3d& offset) {
  return OdGeMatrix3d().setToTranslation(offset);
}

OdGeMatrix3d OdGeMatrix3d::rotation(double angle, const OdGeVector3d& axis, const OdGePoint3d& center) {
  return OdGeMatrix3d().setToRotation(angle, axis, center);
}

OdGeMatrix3d OdGeMatrix3d::scaling(double factor, const OdGePoint3d& center) {
  return OdGeMatrix3d().setToScaling(factor, center);
}

OdGeMatrix3d OdGeMatrix3d::scaling(const OdGeScale3d& factors, const OdGePoint3d& center) {
  return OdGeMatrix3d().setToScaling(factors, center);
}

OdGeMatrix3d OdGeMatrix3d::planeToWorld(const OdGeVector3d& normal) {
  return OdGeMatrix3d().setToPlaneToWorld(normal);
}

OdGeMatrix3d OdGeMatrix3d::worldToPlane(const OdGeVector3d& normal) {
  return OdGeMatrix3d().setToWorldToPlane(normal);
}

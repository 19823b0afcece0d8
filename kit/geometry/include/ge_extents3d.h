#pragma once
// An axis-parallel 3D box.
//
// The default box is empty: minimum (1e20, 1e20, 1e20), maximum (-1e20, -1e20, -1e20), which
// adding any point replaces. The two-point constructor and set() store the corners exactly as
// given (no reordering, no validity test), so an invalid box passes through unchanged.
#include "ge_matrix3d.h"
#include "ge_point3d.h"

class OdGeExtents3d {
 public:
  OdGeExtents3d() = default;
  OdGeExtents3d(const OdGePoint3d& minimum, const OdGePoint3d& maximum) : m_min(minimum), m_max(maximum) {}

  static const OdGeExtents3d kInvalid;  // the empty box

  const OdGePoint3d& minPoint() const { return m_min; }
  const OdGePoint3d& maxPoint() const { return m_max; }
  OdGeExtents3d& set(const OdGePoint3d& minimum, const OdGePoint3d& maximum) {
    m_min = minimum;
    m_max = maximum;
    return *this;
  }
  // Grows the box to hold the point.
  OdGeExtents3d& addPoint(const OdGePoint3d& point);
  // Grows the box to hold another box; an invalid one adds nothing.
  OdGeExtents3d& addExt(const OdGeExtents3d& other);
  // Minimum <= maximum in all three coordinates.
  bool isValidExtents() const {
    return m_min.x <= m_max.x && m_min.y <= m_max.y && m_min.z <= m_max.z;
  }
  // Inclusive, widened by tol.equalPoint(); false for an invalid box.
  bool contains(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;
  bool contains(const OdGeExtents3d& other, const OdGeTol& tol = OdGeContext::gTol) const;
  OdGePoint3d center() const;
  // The box of the eight transformed corners; an invalid box stays as it is.
  OdGeExtents3d& transformBy(const OdGeMatrix3d& matrix);
  bool isEqualTo(const OdGeExtents3d& other, const OdGeTol& tol = OdGeContext::gTol) const {
    return m_min.isEqualTo(other.m_min, tol) && m_max.isEqualTo(other.m_max, tol);
  }

 private:
  OdGePoint3d m_min{1e20, 1e20, 1e20};
  OdGePoint3d m_max{-1e20, -1e20, -1e20};
};

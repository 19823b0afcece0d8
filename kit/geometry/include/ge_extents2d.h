#pragma once
// An axis-parallel 2D box.
//
// The default box is empty: minimum (1e20, 1e20), maximum (-1e20, -1e20), which adding any point
// replaces. The two-point constructor and set() store the corners exactly as given (no
// reordering, no validity test), so an invalid box passes through unchanged.
#include "ge_matrix2d.h"
#include "ge_point2d.h"

class OdGeExtents2d {
 public:
  OdGeExtents2d() = default;
  OdGeExtents2d(const OdGePoint2d& minimum, const OdGePoint2d& maximum) : m_min(minimum), m_max(maximum) {}

  static const OdGeExtents2d kInvalid;  // the empty box

  const OdGePoint2d& minPoint() const { return m_min; }
  const OdGePoint2d& maxPoint() const { return m_max; }
  OdGeExtents2d& set(const OdGePoint2d& minimum, const OdGePoint2d& maximum) {
    m_min = minimum;
    m_max = maximum;
    return *this;
  }
  // Grows the box to hold the point.
  OdGeExtents2d& addPoint(const OdGePoint2d& point);
  // Grows the box to hold another box; an invalid one adds nothing.
  OdGeExtents2d& addExt(const OdGeExtents2d& other);
  // Minimum <= maximum in both coordinates.
  bool isValidExtents() const { return m_min.x <= m_max.x && m_min.y <= m_max.y; }
  // Inclusive, widened by tol.equalPoint(); false for an invalid box.
  bool contains(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const;
  bool contains(const OdGeExtents2d& other, const OdGeTol& tol = OdGeContext::gTol) const;
  OdGePoint2d center() const;
  // The box of the four transformed corners; an invalid box stays as it is.
  OdGeExtents2d& transformBy(const OdGeMatrix2d& matrix);
  bool isEqualTo(const OdGeExtents2d& other, const OdGeTol& tol = OdGeContext::gTol) const {
    return m_min.isEqualTo(other.m_min, tol) && m_max.isEqualTo(other.m_max, tol);
  }

 private:
  OdGePoint2d m_min{1e20, 1e20};
  OdGePoint2d m_max{-1e20, -1e20};
};

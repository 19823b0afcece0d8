/*
 * Validates a page's paper size and margins and stores them. When any value is invalid, set
 * returns false and the previous values stay.
 */
#include "gs_page_params.h"

#include <cmath>

#include "ge_tol.h"

bool OdGsPageParams::set(double paperWidth, double paperHeight, double leftMargin, double rightMargin,
                         double topMargin, double bottomMargin) {
  const double values[] = {paperWidth, paperHeight, leftMargin, rightMargin, topMargin, bottomMargin};
  for (double value : values) {
    if (!std::isfinite(value)) return false;
  }
  // Paper sizes and margins may fall short by up to kSlack, but the margins must leave room. E.g.
  // width 210 with margins 100 + 110 fails, because 210 is not below 210 - tol.
  const double dTol = OdGeContext::gZeroTol.equalPoint();
  const double kSlack = 1e-10;
  const bool fits = paperWidth - dTol >= -kSlack && paperHeight - dTol >= -kSlack && leftMargin >= -kSlack &&
                    rightMargin >= -kSlack && topMargin >= -kSlack && bottomMargin >= -kSlack &&
                    leftMargin + rightMargin < paperWidth - dTol && topMargin + bottomMargin < paperHeight - dTol;
  if (!fits) return false;
  m_paperWidth = paperWidth;
  m_paperHeight = paperHeight;
  m_leftMargin = leftMargin;
  m_rightMargin = rightMargin;
  m_topMargin = topMargin;
  m_bottomMargin = bottomMargin;
  return true;
}

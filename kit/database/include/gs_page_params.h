#pragma once
// One page of a PDF export: paper size and the four margins, all in millimetres.
//
// The default page is 210 x 297 mm with margins 0. set() checks the values and refuses what
// leaves no printable area; the constructor and the single setters store values as given (for
// callers that keep sizes unchanged and let the exporter decide).
#include "od_types.h"

class OdGsPageParams {
 public:
  OdGsPageParams() = default;
  // Unchecked: stores the values as given.
  OdGsPageParams(double paperWidth, double paperHeight, double leftMargin = 0.0,
                 double rightMargin = 0.0, double topMargin = 0.0, double bottomMargin = 0.0)
      : m_paperWidth(paperWidth), m_paperHeight(paperHeight), m_leftMargin(leftMargin),
        m_rightMargin(rightMargin), m_topMargin(topMargin), m_bottomMargin(bottomMargin) {}

  // Checked: with dTol = OdGeContext::gZeroTol.equalPoint(), stores all six values only when
  //   width - dTol >= -1e-10, height - dTol >= -1e-10, every margin >= -1e-10,
  //   left + right < width - dTol and top + bottom < height - dTol
  // (non-finite values are refused too); otherwise nothing changes. Returns whether it stored.
  bool set(double paperWidth, double paperHeight, double leftMargin = 0.0, double rightMargin = 0.0,
           double topMargin = 0.0, double bottomMargin = 0.0);

  double getPaperWidth() const { return m_paperWidth; }
  double getPaperHeight() const { return m_paperHeight; }
  double getLeftMargin() const { return m_leftMargin; }
  double getRightMargin() const { return m_rightMargin; }
  double getTopMargin() const { return m_topMargin; }
  double getBottomMargin() const { return m_bottomMargin; }

  // Unchecked single setters.
  void setPaperWidth(double value) { m_paperWidth = value; }
  void setPaperHeight(double value) { m_paperHeight = value; }
  void setLeftMargin(double value) { m_leftMargin = value; }
  void setRightMargin(double value) { m_rightMargin = value; }
  void setTopMargin(double value) { m_topMargin = value; }
  void setBottomMargin(double value) { m_bottomMargin = value; }

  friend bool operator==(const OdGsPageParams& a, const OdGsPageParams& b) {
    return a.m_paperWidth == b.m_paperWidth && a.m_paperHeight == b.m_paperHeight &&
           a.m_leftMargin == b.m_leftMargin && a.m_rightMargin == b.m_rightMargin &&
           a.m_topMargin == b.m_topMargin && a.m_bottomMargin == b.m_bottomMargin;
  }
  friend bool operator!=(const OdGsPageParams& a, const OdGsPageParams& b) { return !(a == b); }

 private:
  double m_paperWidth = 210.0;
  double m_paperHeight = 297.0;
  double m_leftMargin = 0.0;
  double m_rightMargin = 0.0;
  double m_topMargin = 0.0;
  double m_bottomMargin = 0.0;
};

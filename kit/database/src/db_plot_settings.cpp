/*
 * Holds plot settings and layouts. Most methods store and return groups of numbers exactly as
 * given. Two methods have logic. Layout limits can come from the paper size, converted to paper
 * units. stdScaleValue maps each standard scale to a ratio through a table indexed by the enum
 * value.
 */
#include "db_plot_settings.h"

#include "db_layout.h"

ODDB_DEFINE_MEMBERS(OdDbPlotSettings, OdDbObject)
ODDB_DEFINE_MEMBERS(OdDbLayout, OdDbPlotSettings)

const OdChar* const OdDbLayout::kModelLayoutName = L"Model";

void OdDbLayout::getLimits(OdGePoint2d& minimum, OdGePoint2d& maximum) const {
  if (!m_limitsArePaperArea) {
    minimum = m_limMin;
    maximum = m_limMax;
    return;
  }
  // The paper size is kept in millimetres; limits are in paper units.
  const double unit = plotPaperUnits() == kInches ? 25.4 : 1.0;
  double width = 0.0;
  double height = 0.0;
  getPlotPaperSize(width, height);
  minimum.set(0.0, 0.0);
  maximum.set(width / unit, height / unit);
}

// The table is indexed by the StdScaleType value, so its order must match the enum. An index
// outside the table returns 0, which setStdScaleType rejects. For example, 1/4" = 1' is 0.25/12 =
// 1/48.
double OdDbPlotSettings::stdScaleValue(StdScaleType type) {
  // Paper units per drawing unit; the inch-per-foot scales are (inches on paper) / 12.
  static const double kValues[] = {
      1.0,                                                    // kScaleToFit
      1.0 / 1536, 1.0 / 768, 1.0 / 384, 1.0 / 192, 1.0 / 128,  // 1/128" .. 3/32" = 1'
      1.0 / 96, 1.0 / 64, 1.0 / 48, 1.0 / 32, 1.0 / 24,        // 1/8" .. 1/2" = 1'
      1.0 / 16, 1.0 / 12, 1.0 / 4, 1.0 / 2, 1.0,              // 3/4", 1", 3", 6", 1' = 1'
      1.0, 1.0 / 2, 1.0 / 4, 1.0 / 8, 1.0 / 10, 1.0 / 16, 1.0 / 20, 1.0 / 30,
      1.0 / 40, 1.0 / 50, 1.0 / 100, 2.0, 4.0, 8.0, 10.0, 100.0, 1000.0,
  };
  const int index = static_cast<int>(type);
  if (index < 0 || index >= static_cast<int>(sizeof(kValues) / sizeof(kValues[0]))) return 0.0;
  return kValues[index];
}

void OdDbPlotSettings::getPlotPaperMargins(double& left, double& bottom, double& right, double& top) const {
  left = m_marginLeft;
  bottom = m_marginBottom;
  right = m_marginRight;
  top = m_marginTop;
}

void OdDbPlotSettings::setPlotPaperMargins(double left, double bottom, double right, double top) {
  m_marginLeft = left;
  m_marginBottom = bottom;
  m_marginRight = right;
  m_marginTop = top;
}

void OdDbPlotSettings::getPlotWindowArea(double& xmin, double& ymin, double& xmax, double& ymax) const {
  xmin = m_windowXmin;
  ymin = m_windowYmin;
  xmax = m_windowXmax;
  ymax = m_windowYmax;
}

void OdDbPlotSettings::setPlotWindowArea(double xmin, double ymin, double xmax, double ymax) {
  m_windowXmin = xmin;
  m_windowYmin = ymin;
  m_windowXmax = xmax;
  m_windowYmax = ymax;
}

void OdDbPlotSettings::getCustomPrintScale(double& numerator, double& denominator) const {
  numerator = m_customNumerator;
  denominator = m_customDenominator;
}

void OdDbPlotSettings::setCustomPrintScale(double numerator, double denominator) {
  m_customNumerator = numerator;
  m_customDenominator = denominator;
}

// The qualified call assigns only the OdDbPlotSettings part. A derived object such as OdDbLayout
// therefore keeps its own members.
void OdDbPlotSettings::copyPlotSettingsFrom(const OdDbPlotSettings& other) {
  // Every member of this class is a plot setting; the object base keeps its identity.
  OdDbPlotSettings::operator=(other);
}

#pragma once
// Plot settings of a layout (or a named page set-up).
//
// The setters here store values as given (drawing readers and the layout's own code use them);
// OdDbPlotSettingsValidator is the checked way that refuses what a plotter would refuse. Paper
// size and margins are always millimetres; plotPaperUnits() only says how a user sees them and
// how the custom scale's numerator is meant (paper inches or millimetres per drawing unit).
#include "db_object.h"
#include "ge_point2d.h"

class OdDbPlotSettings : public OdDbObject {
  ODDB_DECLARE_MEMBERS(OdDbPlotSettings);

 public:
  enum PlotPaperUnits { kInches = 0, kMillimeters = 1, kPixels = 2 };
  enum PlotRotation { k0degrees = 0, k90degrees = 1, k180degrees = 2, k270degrees = 3 };
  enum PlotType { kDisplay = 0, kExtents = 1, kLimits = 2, kView = 3, kWindow = 4, kLayout = 5 };
  enum StdScaleType {
    kScaleToFit = 0,
    k1_128in_1ft = 1, k1_64in_1ft = 2, k1_32in_1ft = 3, k1_16in_1ft = 4, k3_32in_1ft = 5,
    k1_8in_1ft = 6, k3_16in_1ft = 7, k1_4in_1ft = 8, k3_8in_1ft = 9, k1_2in_1ft = 10,
    k3_4in_1ft = 11, k1in_1ft = 12, k3in_1ft = 13, k6in_1ft = 14, k1ft_1ft = 15,
    k1_1 = 16, k1_2 = 17, k1_4 = 18, k1_8 = 19, k1_10 = 20, k1_16 = 21, k1_20 = 22, k1_30 = 23,
    k1_40 = 24, k1_50 = 25, k1_100 = 26, k2_1 = 27, k4_1 = 28, k8_1 = 29, k10_1 = 30,
    k100_1 = 31, k1000_1 = 32,
  };
  // Paper units per drawing unit of a standard scale type (1 for kScaleToFit, 0 for values out of
  // range).
  static double stdScaleValue(StdScaleType type);

  OdDbPlotSettings() = default;

  const OdString& getPlotSettingsName() const { return m_plotSettingsName; }
  void setPlotSettingsName(const OdString& name) { m_plotSettingsName = name; }
  // Plot device (configuration) name, e.g. "none_device".
  const OdString& getPlotCfgName() const { return m_plotCfgName; }
  void setPlotCfgName(const OdString& name) { m_plotCfgName = name; }
  const OdString& getCanonicalMediaName() const { return m_canonicalMediaName; }
  void setCanonicalMediaName(const OdString& name) { m_canonicalMediaName = name; }
  const OdString& getPlotViewName() const { return m_plotViewName; }
  void setPlotViewName(const OdString& name) { m_plotViewName = name; }
  // Plot-style table file name (".ctb" / ".stb").
  const OdString& getCurrentStyleSheet() const { return m_styleSheet; }
  void setCurrentStyleSheet(const OdString& name) { m_styleSheet = name; }

  // Paper size in millimetres, as the device sees it (before rotation).
  void getPlotPaperSize(double& width, double& height) const { width = m_paperWidth; height = m_paperHeight; }
  void setPlotPaperSize(double width, double height) { m_paperWidth = width; m_paperHeight = height; }
  // Unprintable margins in millimetres.
  void getPlotPaperMargins(double& left, double& bottom, double& right, double& top) const;
  void setPlotPaperMargins(double left, double bottom, double right, double top);
  PlotPaperUnits plotPaperUnits() const { return m_paperUnits; }
  void setPlotPaperUnits(PlotPaperUnits units) { m_paperUnits = units; }
  // Offset of the plot from the lower-left of the printable area, millimetres.
  void getPlotOrigin(double& x, double& y) const { x = m_originX; y = m_originY; }
  void setPlotOrigin(double x, double y) { m_originX = x; m_originY = y; }
  PlotRotation plotRotation() const { return m_rotation; }
  void setPlotRotation(PlotRotation rotation) { m_rotation = rotation; }
  PlotType plotType() const { return m_plotType; }
  void setPlotType(PlotType type) { m_plotType = type; }
  // Plot window in drawing coordinates (used with kWindow).
  void getPlotWindowArea(double& xmin, double& ymin, double& xmax, double& ymax) const;
  void setPlotWindowArea(double xmin, double ymin, double xmax, double ymax);
  bool plotCentered() const { return m_centered; }
  void setPlotCentered(bool centered) { m_centered = centered; }

  bool useStandardScale() const { return m_useStandardScale; }
  void setUseStandardScale(bool use) { m_useStandardScale = use; }
  StdScaleType stdScaleType() const { return m_stdScaleType; }
  void setStdScaleType(StdScaleType type) { m_stdScaleType = type; }
  // Paper units per drawing unit of the standard scale (group 147 in files).
  void getStdScale(double& scale) const { scale = m_stdScale; }
  void setStdScale(double scale) { m_stdScale = scale; }
  // Custom scale: numerator paper units = denominator drawing units.
  void getCustomPrintScale(double& numerator, double& denominator) const;
  void setCustomPrintScale(double numerator, double denominator);

  bool plotPlotStyles() const { return m_plotPlotStyles; }
  void setPlotPlotStyles(bool plot) { m_plotPlotStyles = plot; }
  bool showPlotStyles() const { return m_showPlotStyles; }
  void setShowPlotStyles(bool show) { m_showPlotStyles = show; }
  bool printLineweights() const { return m_printLineweights; }
  void setPrintLineweights(bool print) { m_printLineweights = print; }
  bool scaleLineweights() const { return m_scaleLineweights; }
  void setScaleLineweights(bool scale) { m_scaleLineweights = scale; }
  bool plotHidden() const { return m_plotHidden; }
  void setPlotHidden(bool hidden) { m_plotHidden = hidden; }
  bool plotViewportBorders() const { return m_plotViewportBorders; }
  void setPlotViewportBorders(bool plot) { m_plotViewportBorders = plot; }
  bool drawViewportsFirst() const { return m_drawViewportsFirst; }
  void setDrawViewportsFirst(bool first) { m_drawViewportsFirst = first; }
  bool plotTransparency() const { return m_plotTransparency; }
  void setPlotTransparency(bool plot) { m_plotTransparency = plot; }
  // The settings of the model layout (true) or of a paper layout.
  bool modelType() const { return m_modelType; }
  void setModelType(bool model) { m_modelType = model; }
  // Shade plot resolution in dpi (0: device default).
  int shadePlotCustomDPI() const { return m_shadePlotDpi; }
  void setShadePlotCustomDPI(int dpi) { m_shadePlotDpi = dpi; }
  // The device's printable area is re-fitted when the media changes.
  bool zoomToPaperOnUpdate() const { return m_zoomToPaperOnUpdate; }
  void setZoomToPaperOnUpdate(bool zoom) { m_zoomToPaperOnUpdate = zoom; }

  // Copies every plot setting of other (not the object's identity, not layout data).
  void copyPlotSettingsFrom(const OdDbPlotSettings& other);

 private:
  OdString m_plotSettingsName;
  OdString m_plotCfgName{L"none_device"};
  OdString m_canonicalMediaName{L"ISO_A4_(210.00_x_297.00_MM)"};
  OdString m_plotViewName;
  OdString m_styleSheet;
  double m_paperWidth = 210.0;
  double m_paperHeight = 297.0;
  double m_marginLeft = 0.0;
  double m_marginBottom = 0.0;
  double m_marginRight = 0.0;
  double m_marginTop = 0.0;
  double m_originX = 0.0;
  double m_originY = 0.0;
  double m_windowXmin = 0.0;
  double m_windowYmin = 0.0;
  double m_windowXmax = 0.0;
  double m_windowYmax = 0.0;
  double m_stdScale = 1.0;
  double m_customNumerator = 1.0;
  double m_customDenominator = 1.0;
  int m_shadePlotDpi = 0;
  PlotPaperUnits m_paperUnits = kMillimeters;
  PlotRotation m_rotation = k0degrees;
  PlotType m_plotType = kLayout;
  StdScaleType m_stdScaleType = kScaleToFit;
  bool m_centered = false;
  bool m_useStandardScale = true;
  bool m_plotPlotStyles = true;
  bool m_showPlotStyles = false;
  bool m_printLineweights = true;
  bool m_scaleLineweights = false;
  bool m_plotHidden = false;
  bool m_plotViewportBorders = false;
  bool m_drawViewportsFirst = false;
  bool m_plotTransparency = false;
  bool m_modelType = false;
  bool m_zoomToPaperOnUpdate = false;
};
using OdDbPlotSettingsPtr = OdSmartPtr<OdDbPlotSettings>;

#pragma once
// The checked way to change plot settings: every setter refuses what a plotter would refuse and
// then leaves the settings unchanged. Every setter is virtual, so a test (or a host) can derive
// and make one fail.
//
// Devices: "none_device" (also named "none", ignoring case), "DWG To PDF.pc3". Media of every
// device: the ISO A0..A4 sheets in both orientations ("ISO_full_bleed_A4_(297.00_x_210.00_MM)"
// style names are not used; "ISO_A4_(210.00_x_297.00_MM)" and "ISO_A4_(297.00_x_210.00_MM)" are),
// the ANSI A..E sheets ("ANSI_A_(8.50_x_11.00_Inches)" and turned), and the user-defined metric
// form "UserDefinedMetric_(<w>_x_<h>MM)" with sizes given in the name; "none_device" also has
// "none_user_media" (any paper size). Media names are compared ignoring case.
//
// Result codes: eOk; eInvalidInput (null settings, value out of range, non-finite number);
// eInvalidPlotSettings (unknown device, kView without a view name); eInvalidMedia (media the
// device does not have); eInvalidPlotArea (window with no area or inverted); eInvalidScale
// (non-positive scale).
#include "db_plot_settings.h"
#include "od_array.h"
#include "od_rx_object.h"

class OdDbPlotSettingsValidator : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdDbPlotSettingsValidator);

 public:
  // Sets device and media. An empty media name keeps the current media when the device has it,
  // else the device's default (ISO A4 portrait). The paper size becomes the media's size and the
  // margins 0 (none_user_media keeps the current size).
  virtual OdResult setPlotCfgName(OdDbPlotSettings* settings, const OdString& deviceName,
                                  const OdString& mediaName = OdString::kEmpty);
  virtual OdResult setCanonicalMediaName(OdDbPlotSettings* settings, const OdString& mediaName);
  // The media whose size matches (width, height) in units (either orientation when
  // matchPrintableArea is false); eInvalidMedia when none is within 0.5 mm.
  virtual OdResult setClosestMediaName(OdDbPlotSettings* settings, double paperWidth, double paperHeight,
                                       OdDbPlotSettings::PlotPaperUnits units, bool matchPrintableArea);
  virtual OdResult setPlotPaperUnits(OdDbPlotSettings* settings, OdDbPlotSettings::PlotPaperUnits units);
  virtual OdResult setPlotOrigin(OdDbPlotSettings* settings, double xCoordinate, double yCoordinate);
  virtual OdResult setPlotType(OdDbPlotSettings* settings, OdDbPlotSettings::PlotType type);
  virtual OdResult setPlotWindowArea(OdDbPlotSettings* settings, double xmin, double ymin,
                                     double xmax, double ymax);
  virtual OdResult setPlotViewName(OdDbPlotSettings* settings, const OdString& viewName);
  virtual OdResult setPlotCentered(OdDbPlotSettings* settings, bool centered);
  virtual OdResult setUseStandardScale(OdDbPlotSettings* settings, bool useStandard);
  // Also sets the standard scale value of the type.
  virtual OdResult setStdScaleType(OdDbPlotSettings* settings, OdDbPlotSettings::StdScaleType type);
  virtual OdResult setStdScale(OdDbPlotSettings* settings, double scale);
  virtual OdResult setCustomPrintScale(OdDbPlotSettings* settings, double numerator, double denominator);
  virtual OdResult setPlotRotation(OdDbPlotSettings* settings, OdDbPlotSettings::PlotRotation rotation);
  // Any name (the empty name removes the table).
  virtual OdResult setCurrentStyleSheet(OdDbPlotSettings* settings, const OdString& styleSheetName);
  virtual OdResult setZoomToPaperOnUpdate(OdDbPlotSettings* settings, bool zoom);
  // Device "none_device", ISO A4 portrait, millimetres, layout plot type, scale to fit.
  virtual OdResult setDefaultPlotConfig(OdDbPlotSettings* settings);
  // Refreshes the device and media lists (they are fixed here): eOk.
  virtual OdResult refreshLists(OdDbPlotSettings* settings);

  // Device names.
  virtual void plotDeviceList(OdArray<const OdChar*>& deviceList);
  virtual void plotDeviceList(OdStringArray& deviceList);
  // Canonical media names of the settings' device (of none_device for null or unknown devices).
  virtual void canonicalMediaNameList(const OdDbPlotSettings* settings, OdArray<const OdChar*>& mediaList);
  virtual void canonicalMediaNameList(const OdDbPlotSettings* settings, OdStringArray& mediaList);
  // Display name of a media ("ISO A4 (210.00 x 297.00 MM)"); by index into the list above or by
  // canonical name; empty when unknown.
  virtual OdString getLocaleMediaName(const OdDbPlotSettings* settings, int index);
  virtual OdString getLocaleMediaName(const OdDbPlotSettings* settings, const OdString& canonicalName);
  // Size of a media in millimetres; false when unknown ("none_user_media" included).
  virtual bool getMediaSize(const OdString& canonicalName, double& widthMillimeters, double& heightMillimeters);
};
using OdDbPlotSettingsValidatorPtr = OdSmartPtr<OdDbPlotSettingsValidator>;

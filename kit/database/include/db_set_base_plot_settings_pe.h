#pragma once
// Protocol extension of OdDbPlotSettings for the values the validator does not set directly:
// margins, paper size and the plot rotation.
//
// The database registers one instance on OdDbPlotSettings::desc() (so every layout answers it):
// `OdDbSetBasePlotSettingsPEPtr pe = pLayout;` gives it through queryX. Tests replace it with
// odDbSetBasePlotSettingsPEOverride (or OdDbPlotSettings::desc()->addX).
#include "db_plot_settings.h"
#include "od_rx_object.h"
#include "od_smart_ptr.h"

class OdDbSetBasePlotSettingsPE : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdDbSetBasePlotSettingsPE);

 public:
  // Margins in millimetres; each must be finite and >= 0 (eInvalidInput otherwise; null
  // settings eInvalidInput).
  virtual OdResult setMargins(OdDbPlotSettings* settings, double left, double bottom, double right,
                              double top);
  // Paper size in millimetres; both finite and > 0 (eInvalidInput otherwise).
  virtual OdResult setPlotPaperSize(OdDbPlotSettings* settings, double width, double height);
  // The one integer setting: the plot rotation, 0..3 quarter turns (eInvalidInput otherwise).
  // Callers pass 0 after setting the paper size so the paper is used as given.
  virtual OdResult setPlotRotation(OdDbPlotSettings* settings, int rotation);
};
using OdDbSetBasePlotSettingsPEPtr = OdSmartPtr<OdDbSetBasePlotSettingsPE>;

// Registers the kit's own extension on OdDbPlotSettings unless one is registered (idempotent;
// done by every new database).
void odDbRegisterSetBasePlotSettingsPE();
// Replaces the registered extension (tests); null restores the kit's own.
void odDbSetBasePlotSettingsPEOverride(OdDbSetBasePlotSettingsPE* extension);

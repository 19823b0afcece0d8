/*
 * Provides a protocol extension on the plot-settings class that checks margins, paper size and
 * rotation before passing them to the settings object. On any bad value it returns eInvalidInput
 * and leaves the settings untouched. One lazily created default extension is shared. Registration
 * attaches it only if nothing is attached yet, while the override function replaces whatever is
 * attached and falls back to the default when given null.
 */
#include "db_set_base_plot_settings_pe.h"

#include <cmath>

ODRX_DEFINE_MEMBERS(OdDbSetBasePlotSettingsPE, OdRxObject, nullptr)

OdResult OdDbSetBasePlotSettingsPE::setMargins(OdDbPlotSettings* settings, double left, double bottom, double right,
                                               double top) {
  if (!settings) return eInvalidInput;
  for (double margin : {left, bottom, right, top}) {
    // isfinite rejects NaN and infinities; zero margins are accepted, negative ones are not.
    if (!std::isfinite(margin) || margin < 0.0) return eInvalidInput;
  }
  settings->setPlotPaperMargins(left, bottom, right, top);
  return eOk;
}

OdResult OdDbSetBasePlotSettingsPE::setPlotPaperSize(OdDbPlotSettings* settings, double width, double height) {
  // Unlike margins, a zero or negative width or height is rejected.
  if (!settings || !std::isfinite(width) || !std::isfinite(height) || !(width > 0.0) || !(height > 0.0)) {
    return eInvalidInput;
  }
  settings->setPlotPaperSize(width, height);
  return eOk;
}

OdResult OdDbSetBasePlotSettingsPE::setPlotRotation(OdDbPlotSettings* settings, int rotation) {
  // Any int from k0degrees to k270degrees inclusive is accepted and cast to the enum.
  if (!settings || rotation < OdDbPlotSettings::k0degrees || rotation > OdDbPlotSettings::k270degrees) {
    return eInvalidInput;
  }
  settings->setPlotRotation(static_cast<OdDbPlotSettings::PlotRotation>(rotation));
  return eOk;
}

namespace {
OdSmartPtr<OdDbSetBasePlotSettingsPE> kitExtension() {
  // This function-local static is created on the first call and is then shared by every later
  // registration and fallback override.
  static OdSmartPtr<OdDbSetBasePlotSettingsPE> extension =
      OdRxObjectImpl<OdDbSetBasePlotSettingsPE>::createObject();
  return extension;
}
}  // namespace

void odDbRegisterSetBasePlotSettingsPE() {
  OdRxClass* settingsClass = OdDbPlotSettings::desc();
  // If an extension is already attached, whether the default or an override, it is left in place,
  // so repeated registration neither duplicates it nor undoes an override.
  if (settingsClass->getX(OdDbSetBasePlotSettingsPE::desc())) return;
  settingsClass->addX(OdDbSetBasePlotSettingsPE::desc(), kitExtension().get());
}

void odDbSetBasePlotSettingsPEOverride(OdDbSetBasePlotSettingsPE* extension) {
  // Unlike registration, this replaces any attached extension; null restores the shared default.
  OdDbPlotSettings::desc()->addX(OdDbSetBasePlotSettingsPE::desc(),
                                 extension ? static_cast<OdRxObject*>(extension) : kitExtension().get());
}

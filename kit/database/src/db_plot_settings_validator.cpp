/*
 * Checks and applies plot-device and paper choices against fixed lists. There are two devices,
 * none_device and a PDF configuration, and a table of ISO A and ANSI sheets in both orientations,
 * with sizes in millimetres. A user-defined metric size is accepted when its name parses. Setters
 * reject a null settings object or non-finite input with eInvalidInput before writing anything.
 * applyMedia writes a media name, its paper size and zeroed margins together. The lists, locale
 * names and size lookups all read the same table, so a sheet added to kMedia becomes valid, listed
 * and matchable.
 */
#include "db_plot_settings_validator.h"

#include <cmath>
#include <cwchar>

ODRX_DEFINE_MEMBERS(OdDbPlotSettingsValidator, OdRxObject, nullptr)

namespace {
// One standard sheet: the name stored in settings, the name shown to users, and its size in
// millimetres for that orientation.
struct Media {
  const OdChar* canonicalName;
  const OdChar* localeName;
  double width;   // millimetres
  double height;  // millimetres
};

// Millimetres per inch, used so that ANSI sizes are stored in millimetres like the ISO ones.
constexpr double kInch = 25.4;

// Each sheet appears portrait, then landscape. setClosestMediaName scans in this order and takes
// the first entry within 0.5 mm.
const Media kMedia[] = {
    {L"ISO_A0_(841.00_x_1189.00_MM)", L"ISO A0 (841.00 x 1189.00 MM)", 841.0, 1189.0},
    {L"ISO_A0_(1189.00_x_841.00_MM)", L"ISO A0 (1189.00 x 841.00 MM)", 1189.0, 841.0},
    {L"ISO_A1_(594.00_x_841.00_MM)", L"ISO A1 (594.00 x 841.00 MM)", 594.0, 841.0},
    {L"ISO_A1_(841.00_x_594.00_MM)", L"ISO A1 (841.00 x 594.00 MM)", 841.0, 594.0},
    {L"ISO_A2_(420.00_x_594.00_MM)", L"ISO A2 (420.00 x 594.00 MM)", 420.0, 594.0},
    {L"ISO_A2_(594.00_x_420.00_MM)", L"ISO A2 (594.00 x 420.00 MM)", 594.0, 420.0},
    {L"ISO_A3_(297.00_x_420.00_MM)", L"ISO A3 (297.00 x 420.00 MM)", 297.0, 420.0},
    {L"ISO_A3_(420.00_x_297.00_MM)", L"ISO A3 (420.00 x 297.00 MM)", 420.0, 297.0},
    {L"ISO_A4_(210.00_x_297.00_MM)", L"ISO A4 (210.00 x 297.00 MM)", 210.0, 297.0},
    {L"ISO_A4_(297.00_x_210.00_MM)", L"ISO A4 (297.00 x 210.00 MM)", 297.0, 210.0},
    {L"ANSI_A_(8.50_x_11.00_Inches)", L"ANSI A (8.50 x 11.00 Inches)", 8.5 * kInch, 11.0 * kInch},
    {L"ANSI_A_(11.00_x_8.50_Inches)", L"ANSI A (11.00 x 8.50 Inches)", 11.0 * kInch, 8.5 * kInch},
    {L"ANSI_B_(11.00_x_17.00_Inches)", L"ANSI B (11.00 x 17.00 Inches)", 11.0 * kInch, 17.0 * kInch},
    {L"ANSI_B_(17.00_x_11.00_Inches)", L"ANSI B (17.00 x 11.00 Inches)", 17.0 * kInch, 11.0 * kInch},
    {L"ANSI_C_(17.00_x_22.00_Inches)", L"ANSI C (17.00 x 22.00 Inches)", 17.0 * kInch, 22.0 * kInch},
    {L"ANSI_C_(22.00_x_17.00_Inches)", L"ANSI C (22.00 x 17.00 Inches)", 22.0 * kInch, 17.0 * kInch},
    {L"ANSI_D_(22.00_x_34.00_Inches)", L"ANSI D (22.00 x 34.00 Inches)", 22.0 * kInch, 34.0 * kInch},
    {L"ANSI_D_(34.00_x_22.00_Inches)", L"ANSI D (34.00 x 22.00 Inches)", 34.0 * kInch, 22.0 * kInch},
    {L"ANSI_E_(34.00_x_44.00_Inches)", L"ANSI E (34.00 x 44.00 Inches)", 34.0 * kInch, 44.0 * kInch},
    {L"ANSI_E_(44.00_x_34.00_Inches)", L"ANSI E (44.00 x 34.00 Inches)", 44.0 * kInch, 34.0 * kInch},
};
const OdChar* const kNoneDevice = L"none_device";
const OdChar* const kPdfDevice = L"DWG To PDF.pc3";
const OdChar* const kNoneMedia = L"none_user_media";
// Used when a device change gives no media and the current media is unavailable, and also by
// setDefaultPlotConfig.
const OdChar* const kDefaultMedia = L"ISO_A4_(210.00_x_297.00_MM)";
const OdChar* const kUserMetricPrefix = L"UserDefinedMetric_(";

bool isFiniteValue(double value) { return std::isfinite(value); }

// The canonical device name, or null when the device is unknown.
const OdChar* knownDevice(const OdString& name) {
  // Case is ignored. "none" is accepted as well and is stored under the none_device spelling.
  if (name.iCompare(kNoneDevice) == 0 || name.iCompare(L"none") == 0) return kNoneDevice;
  if (name.iCompare(kPdfDevice) == 0) return kPdfDevice;
  return nullptr;
}

const Media* standardMedia(const OdString& name) {
  for (const Media& media : kMedia) {
    if (name.iCompare(media.canonicalName) == 0) return &media;
  }
  return nullptr;
}

// "UserDefinedMetric_(<w>_x_<h>MM)" with positive finite sizes.
bool parseUserMetric(const OdString& name, double& width, double& height) {
  const std::wstring text = name.str();
  const std::wstring prefix = kUserMetricPrefix;
  // The name needs room for at least one character between the prefix and the three-character
  // suffix. Prefix and suffix must match case exactly. For example,
  // UserDefinedMetric_(100.00_x_50.00MM) gives 100 by 50.
  if (text.size() <= prefix.size() + 3 || text.compare(0, prefix.size(), prefix) != 0) return false;
  if (text.compare(text.size() - 3, 3, L"MM)") != 0) return false;
  const std::wstring body = text.substr(prefix.size(), text.size() - prefix.size() - 3);
  const size_t separator = body.find(L"_x_");
  if (separator == std::wstring::npos) return false;
  const std::wstring widthText = body.substr(0, separator);
  const std::wstring heightText = body.substr(separator + 3);
  wchar_t* end = nullptr;
  width = std::wcstod(widthText.c_str(), &end);
  // wcstod must consume the whole piece, so any trailing text makes the name invalid.
  if (widthText.empty() || *end != 0) return false;
  height = std::wcstod(heightText.c_str(), &end);
  if (heightText.empty() || *end != 0) return false;
  // Zero, negative, infinite and NaN sizes are all rejected.
  return isFiniteValue(width) && isFiniteValue(height) && width > 0.0 && height > 0.0;
}

// Standard sheets and parsed user sizes count for either device. none_user_media counts only for
// none_device.
bool deviceHasMedia(const OdChar* device, const OdString& media) {
  if (standardMedia(media)) return true;
  double width = 0.0;
  double height = 0.0;
  if (parseUserMetric(media, width, height)) return true;
  return device == kNoneDevice && media.iCompare(kNoneMedia) == 0;
}

// A null settings pointer, or a stored device name that is not known, is treated as none_device.
const OdChar* deviceOf(const OdDbPlotSettings* settings) {
  const OdChar* device = settings ? knownDevice(settings->getPlotCfgName()) : nullptr;
  return device ? device : kNoneDevice;
}

// Stores the media with its paper size (none_user_media keeps the size) and zero margins.
void applyMedia(OdDbPlotSettings* settings, const OdString& media) {
  double width = 0.0;
  double height = 0.0;
  // Standard names are stored in their table spelling, so input in a different case is normalized.
  // User sizes keep the text as given.
  if (const Media* known = standardMedia(media)) {
    settings->setCanonicalMediaName(known->canonicalName);
    settings->setPlotPaperSize(known->width, known->height);
  } else if (parseUserMetric(media, width, height)) {
    settings->setCanonicalMediaName(media);
    settings->setPlotPaperSize(width, height);
  } else {
    settings->setCanonicalMediaName(kNoneMedia);
  }
  // Margins are reset to zero on every media change.
  settings->setPlotPaperMargins(0.0, 0.0, 0.0, 0.0);
}
}  // namespace

OdResult OdDbPlotSettingsValidator::setPlotCfgName(OdDbPlotSettings* settings, const OdString& deviceName,
                                                   const OdString& mediaName) {
  if (!settings) return eInvalidInput;
  const OdChar* device = knownDevice(deviceName);
  if (!device) return eInvalidPlotSettings;
  OdString media = mediaName;
  // An empty media name keeps the current media if the new device accepts it; otherwise the media
  // falls back to kDefaultMedia.
  if (media.isEmpty()) {
    media = deviceHasMedia(device, settings->getCanonicalMediaName()) ? settings->getCanonicalMediaName()
                                                                      : OdString(kDefaultMedia);
  } else if (!deviceHasMedia(device, media)) {
    return eInvalidMedia;
  }
  // Nothing is written until both device and media have passed their checks, so a failed call
  // leaves settings unchanged.
  settings->setPlotCfgName(device);
  applyMedia(settings, media);
  return eOk;
}

OdResult OdDbPlotSettingsValidator::setCanonicalMediaName(OdDbPlotSettings* settings, const OdString& mediaName) {
  if (!settings) return eInvalidInput;
  if (!deviceHasMedia(deviceOf(settings), mediaName)) return eInvalidMedia;
  applyMedia(settings, mediaName);
  return eOk;
}

// Sizes are converted to millimetres and matched within 0.5 mm on each side. For example, 8.5 x 11
// inches becomes 215.9 x 279.4 mm and selects ANSI A portrait.
OdResult OdDbPlotSettingsValidator::setClosestMediaName(OdDbPlotSettings* settings, double paperWidth,
                                                        double paperHeight, OdDbPlotSettings::PlotPaperUnits units,
                                                        bool matchPrintableArea) {
  if (!settings || !isFiniteValue(paperWidth) || !isFiniteValue(paperHeight)) return eInvalidInput;
  if (units != OdDbPlotSettings::kInches && units != OdDbPlotSettings::kMillimeters) return eInvalidInput;
  const double factor = units == OdDbPlotSettings::kInches ? kInch : 1.0;
  const double width = paperWidth * factor;
  const double height = paperHeight * factor;
  // The same orientation first, then (when allowed) the turned sheet.
  for (int pass = 0; pass < (matchPrintableArea ? 1 : 2); ++pass) {
    const double w = pass == 0 ? width : height;
    const double h = pass == 0 ? height : width;
    for (const Media& media : kMedia) {
      if (std::fabs(media.width - w) <= 0.5 && std::fabs(media.height - h) <= 0.5) {
        // The match goes through setCanonicalMediaName, so the current device must still accept
        // the sheet.
        return setCanonicalMediaName(settings, media.canonicalName);
      }
    }
  }
  return eInvalidMedia;
}

OdResult OdDbPlotSettingsValidator::setPlotPaperUnits(OdDbPlotSettings* settings,
                                                      OdDbPlotSettings::PlotPaperUnits units) {
  // Accepts unit values from kInches to kPixels inclusive.
  if (!settings || units < OdDbPlotSettings::kInches || units > OdDbPlotSettings::kPixels) return eInvalidInput;
  settings->setPlotPaperUnits(units);
  return eOk;
}

OdResult OdDbPlotSettingsValidator::setPlotOrigin(OdDbPlotSettings* settings, double xCoordinate, double yCoordinate) {
  if (!settings || !isFiniteValue(xCoordinate) || !isFiniteValue(yCoordinate)) return eInvalidInput;
  settings->setPlotOrigin(xCoordinate, yCoordinate);
  return eOk;
}

OdResult OdDbPlotSettingsValidator::setPlotType(OdDbPlotSettings* settings, OdDbPlotSettings::PlotType type) {
  if (!settings || type < OdDbPlotSettings::kDisplay || type > OdDbPlotSettings::kLayout) return eInvalidInput;
  // kView needs a view name, so setPlotViewName must be called before setPlotType.
  if (type == OdDbPlotSettings::kView && settings->getPlotViewName().isEmpty()) return eInvalidPlotSettings;
  settings->setPlotType(type);
  return eOk;
}

OdResult OdDbPlotSettingsValidator::setPlotWindowArea(OdDbPlotSettings* settings, double xmin, double ymin,
                                                      double xmax, double ymax) {
  if (!settings || !isFiniteValue(xmin) || !isFiniteValue(ymin) || !isFiniteValue(xmax) || !isFiniteValue(ymax)) return eInvalidInput;
  // The negated comparisons reject equal as well as reversed corners, both with eInvalidPlotArea.
  if (!(xmax > xmin) || !(ymax > ymin)) return eInvalidPlotArea;
  settings->setPlotWindowArea(xmin, ymin, xmax, ymax);
  return eOk;
}

OdResult OdDbPlotSettingsValidator::setPlotViewName(OdDbPlotSettings* settings, const OdString& viewName) {
  if (!settings || viewName.isEmpty()) return eInvalidInput;
  settings->setPlotViewName(viewName);
  return eOk;
}

OdResult OdDbPlotSettingsValidator::setPlotCentered(OdDbPlotSettings* settings, bool centered) {
  if (!settings) return eInvalidInput;
  settings->setPlotCentered(centered);
  return eOk;
}

OdResult OdDbPlotSettingsValidator::setUseStandardScale(OdDbPlotSettings* settings, bool useStandard) {
  if (!settings) return eInvalidInput;
  settings->setUseStandardScale(useStandard);
  return eOk;
}

OdResult OdDbPlotSettingsValidator::setStdScaleType(OdDbPlotSettings* settings,
                                                    OdDbPlotSettings::StdScaleType type) {
  if (!settings) return eInvalidInput;
  // The type is accepted only when the table gives it a positive ratio. That ratio is stored
  // alongside the type.
  const double value = OdDbPlotSettings::stdScaleValue(type);
  if (!(value > 0.0)) return eInvalidInput;
  settings->setStdScaleType(type);
  settings->setStdScale(value);
  return eOk;
}

OdResult OdDbPlotSettingsValidator::setStdScale(OdDbPlotSettings* settings, double scale) {
  if (!settings || !isFiniteValue(scale)) return eInvalidInput;
  if (!(scale > 0.0)) return eInvalidScale;
  settings->setStdScale(scale);
  return eOk;
}

OdResult OdDbPlotSettingsValidator::setCustomPrintScale(OdDbPlotSettings* settings, double numerator,
                                                        double denominator) {
  if (!settings || !isFiniteValue(numerator) || !isFiniteValue(denominator)) return eInvalidInput;
  if (!(numerator > 0.0) || !(denominator > 0.0)) return eInvalidScale;
  settings->setCustomPrintScale(numerator, denominator);
  // A custom scale also clears the standard-scale flag.
  settings->setUseStandardScale(false);
  return eOk;
}

OdResult OdDbPlotSettingsValidator::setPlotRotation(OdDbPlotSettings* settings,
                                                    OdDbPlotSettings::PlotRotation rotation) {
  if (!settings || rotation < OdDbPlotSettings::k0degrees || rotation > OdDbPlotSettings::k270degrees) {
    return eInvalidInput;
  }
  settings->setPlotRotation(rotation);
  return eOk;
}

OdResult OdDbPlotSettingsValidator::setCurrentStyleSheet(OdDbPlotSettings* settings, const OdString& styleSheetName) {
  if (!settings) return eInvalidInput;
  settings->setCurrentStyleSheet(styleSheetName);
  return eOk;
}

OdResult OdDbPlotSettingsValidator::setZoomToPaperOnUpdate(OdDbPlotSettings* settings, bool zoom) {
  if (!settings) return eInvalidInput;
  settings->setZoomToPaperOnUpdate(zoom);
  return eOk;
}

// Model layouts default to plotting extents, and other layouts default to plotting the layout. The
// rest is scale-to-fit at 1.0, unrotated, on ISO A4 in millimetres, with no device.
OdResult OdDbPlotSettingsValidator::setDefaultPlotConfig(OdDbPlotSettings* settings) {
  if (!settings) return eInvalidInput;
  settings->setPlotCfgName(kNoneDevice);
  applyMedia(settings, kDefaultMedia);
  settings->setPlotPaperUnits(OdDbPlotSettings::kMillimeters);
  settings->setPlotType(settings->modelType() ? OdDbPlotSettings::kExtents : OdDbPlotSettings::kLayout);
  settings->setUseStandardScale(true);
  settings->setStdScaleType(OdDbPlotSettings::kScaleToFit);
  settings->setStdScale(1.0);
  settings->setPlotRotation(OdDbPlotSettings::k0degrees);
  return eOk;
}

// Only the pointer is checked here; the lists are rebuilt from the fixed tables on each call.
OdResult OdDbPlotSettingsValidator::refreshLists(OdDbPlotSettings* settings) {
  return settings ? eOk : eInvalidInput;
}

void OdDbPlotSettingsValidator::plotDeviceList(OdArray<const OdChar*>& deviceList) {
  deviceList.clear();
  deviceList.append(kNoneDevice);
  deviceList.append(kPdfDevice);
}

void OdDbPlotSettingsValidator::plotDeviceList(OdStringArray& deviceList) {
  OdArray<const OdChar*> names;
  plotDeviceList(names);
  deviceList.clear();
  for (const OdChar* name : names) deviceList.append(OdString(name));
}

void OdDbPlotSettingsValidator::canonicalMediaNameList(const OdDbPlotSettings* settings,
                                                       OdArray<const OdChar*>& mediaList) {
  mediaList.clear();
  // none_user_media heads the list only for none_device. The table sheets follow in table order.
  if (deviceOf(settings) == kNoneDevice) mediaList.append(kNoneMedia);
  for (const Media& media : kMedia) mediaList.append(media.canonicalName);
}

void OdDbPlotSettingsValidator::canonicalMediaNameList(const OdDbPlotSettings* settings, OdStringArray& mediaList) {
  OdArray<const OdChar*> names;
  canonicalMediaNameList(settings, names);
  mediaList.clear();
  for (const OdChar* name : names) mediaList.append(OdString(name));
  // A user-defined size in use is part of the device's list too.
  double width = 0.0;
  double height = 0.0;
  if (settings && parseUserMetric(settings->getCanonicalMediaName(), width, height)) {
    mediaList.append(settings->getCanonicalMediaName());
  }
}

// The index counts into the pointer form of the list: none_user_media (for none_device) followed
// by the table sheets. An index out of range gives an empty string.
OdString OdDbPlotSettingsValidator::getLocaleMediaName(const OdDbPlotSettings* settings, int index) {
  OdArray<const OdChar*> names;
  canonicalMediaNameList(settings, names);
  if (index < 0 || index >= static_cast<int>(names.size())) return OdString();
  return getLocaleMediaName(settings, OdString(names[static_cast<unsigned>(index)]));
}

OdString OdDbPlotSettingsValidator::getLocaleMediaName(const OdDbPlotSettings*, const OdString& canonicalName) {
  if (const Media* media = standardMedia(canonicalName)) return OdString(media->localeName);
  if (canonicalName.iCompare(kNoneMedia) == 0) return OdString(L"User-defined media");
  double width = 0.0;
  double height = 0.0;
  if (!parseUserMetric(canonicalName, width, height)) return OdString();
  OdString name;
  // For example, UserDefinedMetric_(100_x_50MM) displays as "User-defined (100.00 x 50.00 MM)".
  name.format(L"User-defined (%.2f x %.2f MM)", width, height);
  return name;
}

// Returns false for none_user_media, which has no fixed size. On a failed user-size parse the
// outputs may already hold a partial width.
bool OdDbPlotSettingsValidator::getMediaSize(const OdString& canonicalName, double& widthMillimeters,
                                             double& heightMillimeters) {
  if (const Media* media = standardMedia(canonicalName)) {
    widthMillimeters = media->width;
    heightMillimeters = media->height;
    return true;
  }
  return parseUserMetric(canonicalName, widthMillimeters, heightMillimeters);
}

#pragma once
// The host application's services as the drawing database sees them: file look-up, font
// substitution, progress reporting, product texts, and the database's helpers (layout manager,
// plot-settings validator, reading drawings).
#include "db_layout_manager.h"
#include "db_plot_settings_validator.h"
#include "gs_device.h"
#include "od_rx_object.h"
#include "od_smart_ptr.h"
#include "od_string.h"
#include "od_types.h"

class OdDbDatabase;
using OdDbDatabasePtr = OdSmartPtr<OdDbDatabase>;

enum OdTagFontType {
  kFontTypeUnknown = 0,
  kFontTypeShx = 1,
  kFontTypeTrueType = 2,
  kFontTypeShape = 3,
  kFontTypeBig = 4,
  kFontTypeRsc = 5,
};

// Progress of a long operation: start, setLimit(steps), meterProgress() once per step, stop.
class OdDbHostAppProgressMeter {
 public:
  virtual ~OdDbHostAppProgressMeter() = default;
  virtual void start(const OdString& displayString = OdString::kEmpty) = 0;
  virtual void stop() = 0;
  virtual void meterProgress() = 0;
  virtual void setLimit(int max) = 0;
};

class OdDbBaseHostAppServices : public virtual OdRxObject {
  ODRX_DECLARE_MEMBERS(OdDbBaseHostAppServices);

 public:
  enum FindFileHint {
    kDefault = 0,
    kFontFile = 1,           // shape or compiled font, or TrueType
    kCompiledShapeFile = 2,  // .shx
    kTrueTypeFontFile = 3,   // .ttf / .ttc / .otf
    kEmbeddedImageFile = 4,
    kXRefDrawing = 5,
    kPatternFile = 6,
    kPlotStyleFile = 7,      // .ctb / .stb
    kTextureMapFile = 8,
    kPhotometricWebFile = 9,
  };
  enum GsBitmapDeviceFlags {
    kUseSoftwareHLR = 1,
    kFor2dExportRender = 2,
    kFor2dExportRenderHLR = 4,
    kForThumbnail = 8,
  };

  // The full path of file, or empty when not found. The base finds nothing.
  virtual OdString findFile(const OdString& file, OdRxObject* pDb = nullptr, FindFileHint hint = kDefault);
  // A font to use instead of a missing one; the base gives empty (no substitute).
  virtual OdString getSubstituteFont(const OdString& fontName, OdTagFontType fontType);
  // A bitmap device for a view; the base gives null.
  virtual OdGsDevicePtr gsBitmapDevice(OdRxObject* pViewObj = nullptr, OdRxObject* pDb = nullptr,
                                       unsigned long flags = 0);
  // A progress meter for one operation; the base gives a meter that does nothing. Hand it back
  // with releaseProgressMeter.
  virtual OdDbHostAppProgressMeter* newProgressMeter();
  virtual void releaseProgressMeter(OdDbHostAppProgressMeter* meter);
  // A notice of the kit for the host (work cut short, data left out); the base drops it.
  virtual void warning(const OdString& message);
  virtual OdString product();
  virtual OdString versionString();
  virtual OdString companyName();
};

class OdDbHostAppServices : public OdDbBaseHostAppServices {
  ODRX_DECLARE_MEMBERS(OdDbHostAppServices);

 public:
  OdDbHostAppServices();
  ~OdDbHostAppServices() override;

  // The kit's own search: file itself when it names an existing regular file (absolute, or
  // relative to the current directory); otherwise empty. No environment or search paths.
  OdString findFile(const OdString& file, OdRxObject* pDb = nullptr, FindFileHint hint = kDefault) override;

  // Shared helpers (one each per services object; never null).
  virtual OdDbPlotSettingsValidatorPtr plotSettingsValidator();
  virtual OdDbLayoutManagerPtr layoutManager();
  // Replaces the validator (tests inject failures this way); null restores the kit's own.
  void setPlotSettingsValidator(const OdDbPlotSettingsValidatorPtr& validator);

  // A new database using these services: with defaultDrawing, a complete empty drawing (model and
  // paper space, layouts "Model" and "Layout1", layer "0", the linetypes ByBlock, ByLayer and
  // Continuous, text style "Standard", the "*ACTIVE" viewport); without, only the tables and
  // dictionaries (a reader fills the rest and calls OdDbDatabase::addMissingDefaults()).
  virtual OdDbDatabasePtr createDatabase(bool defaultDrawing = true);

  // Reads a drawing file. The base raises OdError(eNotImplemented); the drawing reader's services
  // class implements it.
  virtual OdDbDatabasePtr readFile(const OdString& path, bool allowCPConversion = false,
                                   bool partialLoad = false, Oda::FileShareMode shareMode = Oda::kShareDenyNo,
                                   const OdString& password = OdString::kEmpty);

 private:
  OdDbPlotSettingsValidatorPtr m_validator;
  OdDbLayoutManagerPtr m_layoutManager;
};

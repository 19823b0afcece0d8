#pragma once
// The services object through which the kit calls back into the library during one conversion:
// system services (files, code page) and host services (file lookup, font substitution, progress,
// bitmap devices). The conversion run builds one per call as OdStaticRxObject<MyServices>, hands it
// to odInitialize and reads the drawing through it, and destroys it after odUninitialize.
//
// Beyond the kit's ready-made services it
// - forwards progress to the host's callback: 0 at start, each step as a percentage of the last
//   limit (0 while the limit is below 1, clamped to 0..100), 100 at stop;
// - extends the kit's file search by the DDPLOTSTYLEPATHS and DDFONTSPATH directory lists, the
//   input drawing's directory (g_inputDwgDir) and, for fonts, the font map. A name with a ".."
//   component or an absolute name is left to the kit's own search;
// - answers font substitution through the font map;
// - chooses the bitmap-device module by the kind of output asked for.
// None of these write trace lines or catch exceptions; kit errors pass to the kit.
#include "export_params.h"
#include "impl/font_scheme_manager.h"
#include "od_string.h"
#include "od_system_services.h"
#include "db_host_app_services.h"
#include "gs_device.h"
#include "ex_host_app_services.h"

class MyServices : public ExSystemServices, public ExHostAppServices {
  ODRX_DECLARE_MEMBERS(MyServices);

 public:
  MyServices();
  MyServices(const MyServices&) = delete;
  MyServices& operator=(const MyServices&) = delete;

  // The host's progress callback from now on (may be null). Never owned, never released here.
  void SetProgressMeterCallback(sheetcast::ProgressMeterCallback* callback);

  // With the library directory g_exeDir known: initialises the kit's character mapper from
  // Fonts/adinit.dat when that file exists, points the font map at the Fonts directory and loads
  // Fonts/font_mapping.json, tracing the outcome. Without it: a warning line, nothing changed.
  void ConfigureFontHandling();

  // Progress meter: the kit's own behaviour (its console lines), then the forwarding above.
  void start(const OdString& displayString = OdString::kEmpty) override;
  void stop() override;
  void meterProgress() override;
  void setLimit(int max) override;
  // The kit's notices go into the trace as warnings (and to the console like its progress).
  void warning(const OdString& message) override;

  // Loads the first bitmap-device module that exists among "WinGLES2.txv" (only for 2D-export
  // rendering without hidden-line removal), "WinOpenGL.txv" and "WinBitmap.txv", and returns the
  // device it creates, possibly null. Null without loading anything when both 2D-export bits are
  // set, and when no module exists. A loaded module that is not a graphics module raises
  // OdError_NotThatKindOfClass.
  OdGsDevicePtr gsBitmapDevice(OdRxObject* pViewObj = nullptr, OdRxObject* pDb = nullptr,
                               unsigned long flags = 0) override;

  // Full path of the file, or empty: the kit's own search, then DDPLOTSTYLEPATHS, DDFONTSPATH
  // (both read at every call), the input drawing's directory, then for font hints the font map.
  // A name that is absolute, on a drive or holds ".." is never joined to those directories: for
  // font hints its last component is looked up in the Fonts folder and the font map.
  OdString findFile(const OdString& pcFilename, OdRxObject* pDb = nullptr,
                    FindFileHint hint = kDefault) override;

  // The font map's substitute for fontName (possibly empty).
  OdString getSubstituteFont(const OdString& fontName, OdTagFontType fontType) override;

  // One object, two service identities: its class descends from the host services, and a request
  // for the system-services class answers the object itself as well.
  OdRxObject* queryX(const OdRxClass* cls) const override;

 private:
  void ReportProgress(float percent);

  sheetcast::ProgressMeterCallback* m_progressCallback = nullptr;
  OdString m_progressMessage;  // text of the last start
  long m_progressCurrent = 0;  // steps since the last start or setLimit
  long m_progressLimit = 0;    // the last limit
  sheetcast::FontSchemeManager m_fontManager;
};

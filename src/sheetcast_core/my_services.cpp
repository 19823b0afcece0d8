/*
 * Implements the services object: the progress overrides first run the inherited behaviour, then
 * update the message and the step count that ReportProgress sends to the host's callback. File
 * lookups fall through a chain, from the kit's search to the two environment lists, the drawing's
 * folder and the font manager. Bitmap devices come from the first module in a fixed list that
 * loads. Progress needs setLimit before meterProgress; until then each step reports 0.
 */
#include "my_services.h"

#include <cstdlib>

#include "conversion_state.h"
#include "impl/font_scheme_manager_path_rules.h"
#include "impl/trace_logger.h"
#include "od_char_mapper.h"
#include "od_rx_module.h"
#include "utils/file_path_utils.h"
#include "utils/file_utils.h"

namespace {

// DeviceOfFirstModule stops at the first name that loads, so a later entry is reached only when
// every earlier one is missing.
const OdChar* const kAllBitmapModules[] = {L"WinGLES2.txv", L"WinOpenGL.txv", L"WinBitmap.txv"};
const OdChar* const kGeneralBitmapModules[] = {L"WinOpenGL.txv", L"WinBitmap.txv"};

// A search-path variable's directory list; unset counts as an empty list.
OdString SearchPathList(const char* variable) {
  const char* value = std::getenv(variable);
  return value ? OdString(value) : OdString();
}

// The array size is taken from the argument's type, so each fixed list is walked without a
// separate count.
template <std::size_t N>
OdGsDevicePtr DeviceOfFirstModule(const OdChar* const (&moduleNames)[N]) {
  for (const OdChar* name : moduleNames) {
    // A module that cannot be loaded gives a null pointer here, and the next name is tried.
    OdRxModulePtr module = odrxDynamicLinker()->loadModule(OdString(name), true);
    if (module.isNull()) continue;
    OdGsModulePtr graphicsModule = module;  // another kind of module raises
    // Returns even when the device comes back null: the first module that loads decides, and no
    // later name is tried.
    return graphicsModule->createBitmapDevice();
  }
  return OdGsDevicePtr();
}

}  // namespace

ODRX_DEFINE_MEMBERS(MyServices, ExHostAppServices, nullptr)

MyServices::MyServices() = default;

// A request for OdRxSystemServices or one of its ancestors that the registered class does not
// already cover answers this object itself. The caller receives a counted reference, hence the
// addRef. Every other request goes to the base.
OdRxObject* MyServices::queryX(const OdRxClass* cls) const {
  if (cls && !isKindOf(cls) && OdRxSystemServices::desc()->isDerivedFrom(cls)) {
    auto* self = const_cast<MyServices*>(this);
    self->addRef();
    return static_cast<OdRxObject*>(self);
  }
  return ExHostAppServices::queryX(cls);
}

// Only stores the pointer; ReportProgress reads it at each report, so null stops later reports at
// once.
void MyServices::SetProgressMeterCallback(sheetcast::ProgressMeterCallback* callback) {
  m_progressCallback = callback;
}

void MyServices::ConfigureFontHandling() {
  if (g_exeDir.isEmpty()) {
    TraceLogger::Warn(OdString(L"ConfigureFontHandling: exeDir not set, skipping font scheme configuration"));
    return;
  }
  const OdString fontsDir = FilePathUtils::JoinPath(g_exeDir, OdString(L"Fonts"));
  const OdString datDir = FilePathUtils::JoinPath(fontsDir, OdString(L"adinit.dat"));
  // When adinit.dat is missing, the mapper is left as it is and no trace line marks that.
  if (FileUtils::FileExistsForRead(datDir)) OdCharMapper::initialize(datDir);

  const OdString jsonPath = FilePathUtils::JoinPath(fontsDir, OdString(L"font_mapping.json"));
  m_fontManager.SetFontsDirectory(fontsDir);
  if (m_fontManager.LoadConfiguration(jsonPath)) {
    TraceLogger::Info(OdString().format(L"[init] FontSchemeManager loaded config from %ls", jsonPath.c_str()));
  } else {
    TraceLogger::Error(OdString(
        L"ConfigureFontHandling: Failed to load font mapping configuration. Font substitution may not "
        L"work as expected."));
  }
}

void MyServices::ReportProgress(float percent) {
  if (m_progressCallback) m_progressCallback->OnProgress(m_progressMessage.c_str(), percent);
}

// The base runs first, then the new text is stored before reporting, so the 0 report carries this
// start's message.
void MyServices::start(const OdString& displayString) {
  ExHostAppServices::start(displayString);
  m_progressMessage = displayString;
  m_progressCurrent = 0;
  ReportProgress(0.0f);
}

// Reports 100 whether or not the steps reached the limit; the count is not reset.
void MyServices::stop() {
  ExHostAppServices::stop();
  ReportProgress(100.0f);
}

// Steps are counted even without a callback. For example, the 50th step of limit 200 gives
// 50*100/200 = 25, the 250th gives 125, clamped to 100, and any step with limit 0 gives 0.
void MyServices::meterProgress() {
  ExHostAppServices::meterProgress();
  ++m_progressCurrent;
  if (!m_progressCallback) return;
  double percent = 0.0;
  if (m_progressLimit >= 1) {
    percent = static_cast<double>(m_progressCurrent) * 100.0 / static_cast<double>(m_progressLimit);
  }
  if (percent < 0.0) percent = 0.0;
  if (percent > 100.0) percent = 100.0;
  ReportProgress(static_cast<float>(percent));
}

// Resets the count, so each new phase starts again from 0 while keeping the last start's message.
void MyServices::setLimit(int max) {
  ExHostAppServices::setLimit(max);
  m_progressLimit = max;
  m_progressCurrent = 0;
}

void MyServices::warning(const OdString& message) {
  ExHostAppServices::warning(message);
  TraceLogger::Warn(message);
}

// Only the HLR bit, or neither bit, selects the general list.
OdGsDevicePtr MyServices::gsBitmapDevice(OdRxObject* /*pViewObj*/, OdRxObject* /*pDb*/, unsigned long flags) {
  const bool for2dExport = (flags & kFor2dExportRender) != 0;
  const bool for2dExportHlr = (flags & kFor2dExportRenderHLR) != 0;
  if (for2dExport && for2dExportHlr) return OdGsDevicePtr();
  if (for2dExport) return DeviceOfFirstModule(kAllBitmapModules);
  return DeviceOfFirstModule(kGeneralBitmapModules);
}

OdString MyServices::findFile(const OdString& pcFilename, OdRxObject* pDb, FindFileHint hint) {
  // The search starts with OdDbHostAppServices's own findFile, named directly rather than through
  // the immediate base.
  OdString found = OdDbHostAppServices::findFile(pcFilename, pDb, hint);
  if (!found.isEmpty()) return found;
  // Joined to a directory, such a name could name a file outside it: a font goes by its base name
  // to the Fonts folder and the font map; anything else only to the kit's search.
  if (!sheetcast::impl::MayJoinToSearchDirectory(pcFilename)) {
    return m_fontManager.FindFontFile(pcFilename, pDb, hint, systemCodePage());
  }

  // The plot-style list is searched before the font list, and the first hit wins.
  found = FileUtils::FindFileInPathList(pcFilename, SearchPathList("DDPLOTSTYLEPATHS"));
  if (!found.isEmpty()) return found;
  found = FileUtils::FindFileInPathList(pcFilename, SearchPathList("DDFONTSPATH"));
  if (!found.isEmpty()) return found;
  if (!g_inputDwgDir.isEmpty()) {
    // The name is joined as given, so a relative name with subfolders is looked for below the
    // drawing's directory.
    OdString candidate = FilePathUtils::JoinPath(g_inputDwgDir, pcFilename);
    if (FileUtils::FileExistsForRead(candidate)) return candidate;
  }
  // The font manager receives the hint and the system code page and decides whether a name that is
  // not a font gets an answer.
  return m_fontManager.FindFontFile(pcFilename, pDb, hint, systemCodePage());
}

// No database is passed to the font manager for a substitution.
OdString MyServices::getSubstituteFont(const OdString& fontName, OdTagFontType fontType) {
  return m_fontManager.GetSubstituteFont(fontName, fontType, nullptr, systemCodePage());
}

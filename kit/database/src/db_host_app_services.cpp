/*
 * Supplies default host services. The base class answers every lookup with an empty string or a
 * null device, hands out one shared progress meter that ignores all calls, and reports fixed
 * product strings. The derived class checks files on disk and lazily creates a plot settings
 * validator and a layout manager, keeping them for later calls. It also creates databases bound to
 * itself and refuses to read drawings.
 */
#include "db_host_app_services.h"

#include <sys/stat.h>

#include "db_database.h"
#include "od_error.h"

ODRX_DEFINE_MEMBERS(OdDbBaseHostAppServices, OdRxObject, nullptr)
ODRX_DEFINE_MEMBERS(OdDbHostAppServices, OdDbBaseHostAppServices, nullptr)

namespace {
// The meter handed out when the host has none of its own.
class SilentProgressMeter : public OdDbHostAppProgressMeter {
 public:
  void start(const OdString&) override {}
  void stop() override {}
  void meterProgress() override {}
  void setLimit(int) override {}
};
// One static instance serves every newProgressMeter call, which is why releaseProgressMeter must
// not free it and does nothing.
SilentProgressMeter g_silentMeter;
}  // namespace

OdString OdDbBaseHostAppServices::findFile(const OdString&, OdRxObject*, FindFileHint) { return OdString(); }

OdString OdDbBaseHostAppServices::getSubstituteFont(const OdString&, OdTagFontType) { return OdString(); }

OdGsDevicePtr OdDbBaseHostAppServices::gsBitmapDevice(OdRxObject*, OdRxObject*, unsigned long) {
  return OdGsDevicePtr();
}

OdDbHostAppProgressMeter* OdDbBaseHostAppServices::newProgressMeter() { return &g_silentMeter; }

void OdDbBaseHostAppServices::releaseProgressMeter(OdDbHostAppProgressMeter*) {}

void OdDbBaseHostAppServices::warning(const OdString&) {}

OdString OdDbBaseHostAppServices::product() { return OdString(L"Drawing kit"); }

OdString OdDbBaseHostAppServices::versionString() { return OdString(L"1.0"); }

OdString OdDbBaseHostAppServices::companyName() { return OdString(); }

OdDbHostAppServices::OdDbHostAppServices() = default;
OdDbHostAppServices::~OdDbHostAppServices() = default;

OdString OdDbHostAppServices::findFile(const OdString& file, OdRxObject*, FindFileHint) {
  // An empty name returns an empty string before any filesystem call.
  if (file.isEmpty()) return OdString();
  // The name is converted to a narrow string for the POSIX stat call.
  const OdAnsiString path(file);
  struct stat status {};
  // A file is found only when stat succeeds and reports a regular file, so directories and missing
  // paths give an empty string; the name is returned as given, with no path search.
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return OdString();
  return file;
}

OdDbPlotSettingsValidatorPtr OdDbHostAppServices::plotSettingsValidator() {
  // Created on first use and kept, so repeated calls return the same validator until
  // setPlotSettingsValidator replaces it.
  if (m_validator.isNull()) m_validator = OdRxObjectImpl<OdDbPlotSettingsValidator>::createObject();
  return m_validator;
}

void OdDbHostAppServices::setPlotSettingsValidator(const OdDbPlotSettingsValidatorPtr& validator) {
  m_validator = validator;
}

OdDbLayoutManagerPtr OdDbHostAppServices::layoutManager() {
  // Same lazy creation: one layout manager per services object, reused by later calls.
  if (m_layoutManager.isNull()) m_layoutManager = OdRxObjectImpl<OdDbLayoutManager>::createObject();
  return m_layoutManager;
}

OdDbDatabasePtr OdDbHostAppServices::createDatabase(bool defaultDrawing) {
  // The new database gets these services as its host.
  return OdDbDatabase::createObject(this, defaultDrawing);
}

OdDbDatabasePtr OdDbHostAppServices::readFile(const OdString&, bool, bool, Oda::FileShareMode, const OdString&) {
  // Reading always throws OdError rather than returning a null pointer, so callers must catch it.
  throw OdError(eNotImplemented, L"these host services cannot read drawings");
}

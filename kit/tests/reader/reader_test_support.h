#pragma once
// Shared pieces of the reader tests: the kit's run time for the test process, host services
// that record progress calls, fixture paths and temporary files.
#include <string>
#include <vector>

#include "db_database.h"
#include "db_proxy_entity.h"
#include "ex_host_app_services.h"

namespace reader_test {

// Host services that record every progress call ("start", "limit 100", "step", "stop").
class RecordingServices : public ExHostAppServices {
 public:
  RecordingServices() { disableOutput(true); }
  void start(const OdString& text) override;
  void stop() override;
  void meterProgress() override;
  void setLimit(int max) override;

  std::vector<std::string> calls;
  int steps = 0;
};

// The test's host services (the kit's run time is started once for the process).
RecordingServices& services();

std::string fixturePath(const std::string& name);

// A drawing of the shared DWG samples (which may be missing: tests then skip).
std::string samplePath(const std::string& name);

// The bytes of the file at `path`; false when it cannot be read.
bool readBytes(const std::string& path, std::string& bytes);

// One drawing of the DWG samples read from its DWG and from its DXF twin (both names in the
// samples); false when either file is missing. A database is null when its reader gives null.
bool readSampleTwins(const std::string& dwg, const std::string& dxf, OdDbDatabasePtr& fromDwg,
                     OdDbDatabasePtr& fromDxf);

// The proxies of model space kept for entities of type `dxfName` ("ACAD_TABLE"...).
std::vector<OdDbProxyEntityPtr> modelProxiesOf(OdDbDatabase& database, const OdString& dxfName);

// Reads a fixture through the host services (raises what readFile raises).
OdDbDatabasePtr readFixture(const std::string& name);

// A file in the temporary directory holding `bytes`, removed when the object goes.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& bytes);
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile();
  const std::string& path() const { return m_path; }

 private:
  std::string m_path;
};

// A small ASCII DXF: the given ENTITIES records (text of "code\nvalue\n" lines), after a
// header and before an OBJECTS-free end; optional BLOCKS text.
std::string minimalDxf(const std::string& entities, const std::string& blocks = "");

}  // namespace reader_test

/*
 * Starts the kit's run time once per process and hands every test the same RecordingServices. Each
 * progress override calls the ExHostAppServices version before recording, so the base behaviour is
 * kept. Path helpers join build-time fixture and sample directories with a file name. The byte
 * helpers read whole files and pass them to the DWG and DXF readers with those same services.
 * TemporaryFile writes bytes to a per-process path and deletes the file in its destructor.
 */
#include "reader_test_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "db_block_table.h"
#include "dwg_reader.h"
#include "dxf_reader.h"
#include "od_initialize.h"
#include "od_system_services.h"

namespace reader_test {
namespace {

// Starts the kit's run time for the whole test process.
struct RunTime {
  OdStaticRxObject<ExSystemServices> system;
  OdStaticRxObject<RecordingServices> host;
  RunTime() { odInitialize(&system); }
  ~RunTime() { odUninitialize(); }
};

// The function-local static is built on the first call, so odInitialize runs before services()
// returns the host, and odUninitialize runs at process exit.
RunTime& runTime() {
  static RunTime instance;
  return instance;
}

}  // namespace

void RecordingServices::start(const OdString& text) {
  ExHostAppServices::start(text);
  calls.push_back("start");
}

void RecordingServices::stop() {
  ExHostAppServices::stop();
  calls.push_back("stop");
}

void RecordingServices::meterProgress() {
  ExHostAppServices::meterProgress();
  ++steps;
  // Consecutive steps collapse into one "step" entry while steps keeps the exact count; e.g. start
  // followed by three meterProgress calls gives calls {"start","step"} and steps 3.
  if (calls.empty() || calls.back() != "step") calls.push_back("step");
}

void RecordingServices::setLimit(int max) {
  ExHostAppServices::setLimit(max);
  calls.push_back("limit " + std::to_string(max));
}

RecordingServices& services() { return runTime().host; }

std::string fixturePath(const std::string& name) { return std::string(READER_FIXTURES_DIR) + "/" + name; }

std::string samplePath(const std::string& name) { return std::string(DWG_SAMPLES_DIR) + "/" + name; }

bool readBytes(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool readSampleTwins(const std::string& dwg, const std::string& dxf, OdDbDatabasePtr& fromDwg,
                     OdDbDatabasePtr& fromDxf) {
  std::string dwgBytes, dxfBytes;
  if (!readBytes(samplePath(dwg), dwgBytes) || !readBytes(samplePath(dxf), dxfBytes)) return false;
  fromDwg = odDwgReadBytes(dwgBytes, &services());
  fromDxf = odDxfReadBytes(dxfBytes, &services());
  return true;
}

std::vector<OdDbProxyEntityPtr> modelProxiesOf(OdDbDatabase& database, const OdString& dxfName) {
  std::vector<OdDbProxyEntityPtr> proxies;
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(database.getModelSpaceId().object());
  if (model.isNull()) return proxies;
  for (OdDbObjectIteratorPtr it = model->newIterator(true, true, false); !it->done(); it->step()) {
    OdDbObject* object = it->objectId().object();
    // Null objects and non-proxies are skipped; among proxies, only those whose original DXF name
    // equals dxfName are kept.
    if (!object || !object->isKindOf(OdDbProxyEntity::desc())) continue;
    OdDbProxyEntityPtr proxy = OdDbProxyEntity::cast(object);
    if (proxy->originalDxfName() == dxfName) proxies.push_back(proxy);
  }
  return proxies;
}

OdDbDatabasePtr readFixture(const std::string& name) {
  return services().readFile(OdString(fixturePath(name).c_str()));
}

TemporaryFile::TemporaryFile(const std::string& bytes) {
  static int counter = 0;
  // The process id plus a counter that grows on each construction keeps names apart between
  // concurrent test processes and between the files of one process.
  m_path = "/tmp/kit_reader_test_" + std::to_string(getpid()) + "_" + std::to_string(counter++) + ".dxf";
  std::ofstream out(m_path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TemporaryFile::~TemporaryFile() { std::remove(m_path.c_str()); }

std::string minimalDxf(const std::string& entities, const std::string& blocks) {
  std::string text =
      "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n";
  if (!blocks.empty()) text += "0\nSECTION\n2\nBLOCKS\n" + blocks + "0\nENDSEC\n";
  text += "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
  return text;
}

}  // namespace reader_test

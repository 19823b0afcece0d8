// Reads the one sample drawing saved in every DWG version and its DXF twin and prints the read
// time of each (best of several reads), so DWG reading can be set against DXF reading.
//
// usage: dwg_versions_benchmark [samples folder, default ../shared/dwg/samples] [reads, default 5]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "dwg_reader.h"
#include "dxf_reader.h"
#include "ex_host_app_services.h"
#include "od_error.h"
#include "od_initialize.h"
#include "od_system_services.h"

namespace {

double fileMegabytes(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? static_cast<double>(info.st_size) / 1e6 : 0.0;
}

// The best time of `reads` reads of `path` in seconds; negative when a read fails.
template <typename Read>
double bestReadSeconds(const std::string& path, int reads, Read read) {
  double best = -1.0;
  for (int run = 0; run < reads; ++run) {
    const auto begin = std::chrono::steady_clock::now();
    OdDbDatabasePtr database;
    try {
      database = read(OdString(path.c_str()));
    } catch (const OdError&) {
      return -1.0;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    if (database.isNull()) return -1.0;
    best = best < 0.0 ? seconds : std::min(best, seconds);
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "../shared/dwg/samples";
  const int reads = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  OdStaticRxObject<ExSystemServices> system;
  OdStaticRxObject<ExHostAppServices> services;
  services.disableOutput(true);
  odInitialize(&system);
  std::printf("%-8s %9s %9s %9s | %9s %9s %9s | %s\n", "version", "DWG MB", "DWG ms", "DWG MB/s", "DXF MB", "DXF ms",
              "DXF MB/s", "DXF time / DWG time");
  bool ok = true;
  for (const char* version : {"AC1015", "AC1018", "AC1021", "AC1024", "AC1027", "AC1032"}) {
    const std::string dwg = folder + "/sample_" + version + ".dwg";
    const std::string dxf = folder + "/sample_" + version + "_ascii.dxf";
    const double dwgSeconds = bestReadSeconds(dwg, reads, [&](const OdString& path) { return odDwgReadFile(path, &services); });
    const double dxfSeconds = bestReadSeconds(dxf, reads, [&](const OdString& path) { return odDxfReadFile(path, &services); });
    if (dwgSeconds < 0.0 || dxfSeconds < 0.0) {
      std::printf("%-8s read failed or sample missing (%s)\n", version, folder.c_str());
      ok = false;
      continue;
    }
    const double dwgMb = fileMegabytes(dwg), dxfMb = fileMegabytes(dxf);
    std::printf("%-8s %9.2f %9.2f %9.1f | %9.2f %9.2f %9.1f | %.2f\n", version, dwgMb, dwgSeconds * 1e3, dwgMb / dwgSeconds,
                dxfMb, dxfSeconds * 1e3, dxfMb / dxfSeconds, dxfSeconds / dwgSeconds);
  }
  odUninitialize();
  return ok ? 0 : 1;
}

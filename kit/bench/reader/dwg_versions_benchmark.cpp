// Reads each sample DWG drawing that has a DXF twin, and the twin, and prints the read time of
// each (best of several reads of the whole file), megabytes and entities per second, so DWG
// reading can be set against DXF reading. The R14 sample is set against the DXF of its R2000
// save (the same drawing).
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

struct Twin {
  const char* dwg;
  const char* dxf;
};

constexpr Twin kTwins[] = {
    {"sample_AC1014.dwg", "sample_AC1015_ascii.dxf"},
    {"sample_AC1015.dwg", "sample_AC1015_ascii.dxf"},
    {"libredwg_r14_Leader.dwg", "libredwg_r14_Leader.dxf"},
    {"libredwg_2000_Leader.dwg", "libredwg_2000_Leader.dxf"},
    {"libredwg_2000_entities-2d.dwg", "libredwg_2000_entities-2d.dxf"},
    {"libredwg_2000_entities-3d.dwg", "libredwg_2000_entities-3d.dxf"},
    {"sample_AC1018.dwg", "sample_AC1018_ascii.dxf"},
    {"sample_AC1021.dwg", "sample_AC1021_ascii.dxf"},
    {"sample_AC1024.dwg", "sample_AC1024_ascii.dxf"},
    {"sample_AC1027.dwg", "sample_AC1027_ascii.dxf"},
    {"sample_AC1032.dwg", "sample_AC1032_ascii.dxf"},
};

double fileMegabytes(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? static_cast<double>(info.st_size) / 1e6 : 0.0;
}

struct Reading {
  double seconds = -1.0;  // best of the reads; negative when a read failed
  std::size_t entities = 0;
};

// The best of `reads` reads of `path`; `read` gives the database and sets the entities read.
template <typename Read>
Reading bestReading(const std::string& path, int reads, Read read) {
  Reading best;
  for (int run = 0; run < reads; ++run) {
    const auto begin = std::chrono::steady_clock::now();
    OdDbDatabasePtr database;
    std::size_t entities = 0;
    try {
      database = read(OdString(path.c_str()), entities);
    } catch (const OdError&) {
      return Reading();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    if (database.isNull()) return Reading();
    if (best.seconds < 0.0 || seconds < best.seconds) best = Reading{seconds, entities};
  }
  return best;
}

void printRow(const Twin& twin, const std::string& folder, const Reading& dwg, const Reading& dxf) {
  const double dwgMb = fileMegabytes(folder + "/" + twin.dwg), dxfMb = fileMegabytes(folder + "/" + twin.dxf);
  const double dwgRate = dwg.entities / dwg.seconds, dxfRate = dxf.entities / dxf.seconds;
  std::printf("%-30s %7.2f %8.2f %7.1f %6zu %9.0f | %7.2f %8.2f %7.1f %6zu %9.0f | %5.2f\n", twin.dwg, dwgMb,
              dwg.seconds * 1e3, dwgMb / dwg.seconds, dwg.entities, dwgRate, dxfMb, dxf.seconds * 1e3, dxfMb / dxf.seconds,
              dxf.entities, dxfRate, dwgRate / dxfRate);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "../shared/dwg/samples";
  const int reads = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  OdStaticRxObject<ExSystemServices> system;
  OdStaticRxObject<ExHostAppServices> services;
  services.disableOutput(true);
  odInitialize(&system);
  std::printf("%-30s %7s %8s %7s %6s %9s | %7s %8s %7s %6s %9s | %s\n", "drawing", "DWG MB", "DWG ms", "MB/s",
              "ents", "ents/s", "DXF MB", "DXF ms", "MB/s", "ents", "ents/s", "DWG ents/s / DXF ents/s");
  bool ok = true;
  for (const Twin& twin : kTwins) {
    const Reading dwg = bestReading(folder + "/" + twin.dwg, reads, [&](const OdString& path, std::size_t& entities) {
      OdDwgReadStatistics statistics;
      OdDbDatabasePtr database = odDwgReadFile(path, &services, nullptr, &statistics);
      entities = statistics.entitiesRead;
      return database;
    });
    const Reading dxf = bestReading(folder + "/" + twin.dxf, reads, [&](const OdString& path, std::size_t& entities) {
      OdDxfReadStatistics statistics;
      OdDbDatabasePtr database = odDxfReadFile(path, &services, nullptr, &statistics);
      entities = statistics.entitiesRead;
      return database;
    });
    if (dwg.seconds <= 0.0 || dxf.seconds <= 0.0) {
      std::printf("%-30s read failed or sample missing (%s)\n", twin.dwg, folder.c_str());
      ok = false;
      continue;
    }
    printRow(twin, folder, dwg, dxf);
  }
  odUninitialize();
  return ok ? 0 : 1;
}

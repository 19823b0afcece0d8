// Reads a generated ASCII DXF of many entities and prints the read speed (MB/s) and the peak
// resident memory against the file size.
//
// usage: dxf_reader_benchmark [entity count, default 1000000] [file, default in /tmp]
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dxf_reader.h"
#include "ex_host_app_services.h"
#include "od_error.h"
#include "od_initialize.h"
#include "od_system_services.h"
#include "synthetic_dxf.h"

namespace {

long peakResidentKilobytes() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Removes the generated file on every way out.
struct TemporaryFile {
  std::string path;
  ~TemporaryFile() { std::remove(path.c_str()); }
};

}  // namespace

int main(int argc, char** argv) {
  const std::size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1000000;
  TemporaryFile file{argc > 2 ? argv[2] : "/tmp/sheetcast_reader_benchmark_" + std::to_string(getpid()) + ".dxf"};
  bench::SyntheticDxfStats stats;
  if (!bench::writeSyntheticDxf(file.path, count, stats)) {
    std::fprintf(stderr, "cannot write %s\n", file.path.c_str());
    return 1;
  }
  OdStaticRxObject<ExSystemServices> system;
  OdStaticRxObject<ExHostAppServices> services;
  services.disableOutput(true);
  odInitialize(&system);
  // Keep freed memory in the process, so the second read measures the reader on memory that is
  // already mapped (the first one also pays for the system handing out fresh pages).
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  const double megabytes = static_cast<double>(stats.bytes) / 1e6;
  std::printf("file: %s, %.1f MB, %zu entities\n", file.path.c_str(), megabytes, stats.entities);
  OdDxfReadStatistics figures;
  bool ok = true;
  for (int run = 1; run <= 2; ++run) {
    const long before = peakResidentKilobytes();
    const auto begin = std::chrono::steady_clock::now();
    OdDbDatabasePtr database;
    try {
      database = odDxfReadFile(OdString(file.path.c_str()), &services, &services, &figures);
    } catch (const OdError& error) {
      std::fprintf(stderr, "read failed: %d\n", static_cast<int>(error.code()));
      ok = false;
      break;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    const long peak = peakResidentKilobytes();
    std::printf("read %d (%s): %.3f s, %.1f MB/s, entities read %zu, skipped %zu\n", run,
                run == 1 ? "fresh memory" : "memory reused", seconds, megabytes / seconds, figures.entitiesRead,
                figures.entitiesSkipped);
    if (run == 1) {
      std::printf("peak resident memory: %.1f MB (%.2f x file size; %.1f MB before the read)\n", peak / 1024.0,
                  peak * 1024.0 / static_cast<double>(stats.bytes), before / 1024.0);
    }
    ok = ok && !database.isNull() && figures.entitiesRead >= stats.entities;
  }
  odUninitialize();
  return ok ? 0 : 1;
}

// Rectangle detection over a model space of many line segments laid out on 500 sheets, against
// reading the same drawing: prints both times, their ratio and the detection time per
// n log2 n segments for growing n, and the page faults the detection takes (where each fault is
// dear, they are much of its time).
//
// usage: frame_detection_benchmark [largest segment count, default 1000000]
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "db_block_table.h"
#include "dxf_reader.h"
#include "ex_host_app_services.h"
#include "impl/RectDetector.h"
#include "od_initialize.h"
#include "od_system_services.h"

namespace {

const int kSheetColumns = 25;
const int kSheetRows = 20;
const double kSheetWidth = 420.0;
const double kSheetHeight = 297.0;
const double kSheetGap = 30.0;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Removes the generated file on every way out.
struct TemporaryFile {
  std::string path;
  ~TemporaryFile() { std::remove(path.c_str()); }
};

// A fixed pseudo-random sequence in [0, 1).
class Sequence {
 public:
  double next() {
    m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(m_state >> 11) / 9007199254740992.0;
  }

 private:
  unsigned long long m_state = 42;
};

void writeLine(std::FILE* file, double x1, double y1, double x2, double y2) {
  std::fprintf(file, "0\nLINE\n8\n0\n10\n%.4f\n20\n%.4f\n11\n%.4f\n21\n%.4f\n", x1, y1, x2, y2);
}

// 500 sheets of four lines each; the other segments lie inside the sheets: a third horizontal,
// a third vertical, a third slanted, 1 to 50 units long.
bool writeDrawing(const std::string& path, long segments) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "w"));
  if (!file) {
    return false;
  }
  std::fprintf(file.get(), "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n");
  const int sheets = kSheetColumns * kSheetRows;
  Sequence random;
  long written = 0;
  for (int sheet = 0; sheet < sheets; ++sheet) {
    const double left = (sheet % kSheetColumns) * (kSheetWidth + kSheetGap);
    const double bottom = (sheet / kSheetColumns) * (kSheetHeight + kSheetGap);
    const double right = left + kSheetWidth;
    const double top = bottom + kSheetHeight;
    writeLine(file.get(), left, bottom, right, bottom);
    writeLine(file.get(), right, bottom, right, top);
    writeLine(file.get(), right, top, left, top);
    writeLine(file.get(), left, top, left, bottom);
    written += 4;
    const long content = (segments - 4L * sheets) / sheets;
    for (long k = 0; k < content; ++k, ++written) {
      const double x = left + 10 + random.next() * (kSheetWidth - 70);
      const double y = bottom + 10 + random.next() * (kSheetHeight - 70);
      const double length = 1 + random.next() * 49;
      const int kind = static_cast<int>(k % 3);
      writeLine(file.get(), x, y, x + (kind == 1 ? 0 : length), y + (kind == 0 ? 0 : length * 0.7));
    }
  }
  std::fprintf(file.get(), "0\nENDSEC\n0\nEOF\n");
  return std::ferror(file.get()) == 0;
}

// Minor page faults of the process so far.
long PageFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

double secondsSince(std::chrono::steady_clock::time_point begin) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

}  // namespace

int main(int argc, char** argv) {
  const long largest = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000000;
  OdStaticRxObject<ExSystemServices> system;
  OdStaticRxObject<ExHostAppServices> services;
  services.disableOutput(true);
  odInitialize(&system);
  std::printf("%10s %10s %10s %8s %8s %18s %8s\n", "segments", "read s", "detect s", "ratio", "frames",
              "detect ns/(n lg n)", "faults");
  for (long segments = largest / 4; segments <= largest; segments *= 2) {
    TemporaryFile file{"/tmp/sheetcast_frame_benchmark_" + std::to_string(getpid()) + ".dxf"};
    if (!writeDrawing(file.path, segments)) {
      std::fprintf(stderr, "cannot write %s\n", file.path.c_str());
      return 1;
    }
    auto begin = std::chrono::steady_clock::now();
    OdDbDatabasePtr database = odDxfReadFile(OdString(file.path.c_str()), &services);
    const double readSeconds = secondsSince(begin);
    if (database.isNull()) {
      std::fprintf(stderr, "cannot read %s\n", file.path.c_str());
      return 1;
    }
    const long faultsBefore = PageFaults();
    begin = std::chrono::steady_clock::now();
    const std::size_t frames = RectDetector().DetectRects(database, "Model", 0.1).size();
    const double detectSeconds = secondsSince(begin);
    const long detectFaults = PageFaults() - faultsBefore;
    begin = std::chrono::steady_clock::now();
    OdGeExtents3d extents;
    OdDbBlockTableRecordPtr(database->getModelSpaceId().safeOpenObject())->getGeomExtents(extents);
    const double extentsSeconds = secondsSince(begin);
    const sheetcast::impl::PlaneProjection2D projection;
    begin = std::chrono::steady_clock::now();
    PolylineRectDetectStrategy().Detect(database, database->getModelSpaceId(), "Model", 0.1, projection);
    const double polylineSeconds = secondsSince(begin);
    begin = std::chrono::steady_clock::now();
    OrthoLineRectDetectStrategy().Detect(database, database->getModelSpaceId(), "Model", 0.1, projection);
    const double linesSeconds = secondsSince(begin);
    const double n = static_cast<double>(segments);
    std::printf("%10ld %10.3f %10.3f %8.3f %8zu %18.2f %8ld   (extents %.3f, polylines %.3f, lines %.3f)\n",
                segments, readSeconds, detectSeconds, detectSeconds / readSeconds, frames,
                detectSeconds * 1e9 / (n * std::log2(n)), detectFaults, extentsSeconds, polylineSeconds,
                linesSeconds);
  }
  odUninitialize();
  return 0;
}

// Benchmark of the PDF exporter: a generated drawing of line segments and texts built through the
// database API, exported through the "TD_PdfExport" module. Reports segments written per second,
// PDF bytes per segment and the peak memory of the process.
//
//   pdf_export_bench [segments] [texts] [output.pdf] [repeats] [text mode]
// With repeats > 1 the export runs that many times and the fastest run is reported. The text
// mode is "outlines" (the default: glyph outlines), "subset" (text in embedded subset fonts) or
// "whole" (text in whole embedded fonts).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <sys/resource.h>

#include "db_block_table.h"
#include "db_curves.h"
#include "db_database.h"
#include "db_host_app_services.h"
#include "db_text.h"
#include "od_initialize.h"
#include "od_rx_module.h"
#include "od_system_services.h"
#include "pdf_export_module.h"

namespace {

// Process CPU time (user + system): the machine may be shared, so wall time alone misleads.
double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

void buildDrawing(OdDbDatabase& database, long segments, long texts) {
  OdDbBlockTableRecordPtr model = database.getModelSpaceId().safeOpenObject();
  model->reserveEntities(static_cast<unsigned>(segments + texts));
  database.reserveObjects(static_cast<unsigned>(segments + texts + 100));
  std::mt19937 random(12345);
  std::uniform_real_distribution<double> x(0.0, 84000.0), y(0.0, 59400.0), step(-400.0, 400.0);
  std::uniform_int_distribution<int> color(1, 8);
  // Polyline-like chains of segments (as drawings have them): each starts where the last ended.
  OdGePoint3d pen(x(random), y(random), 0.0);
  for (long i = 0; i < segments; ++i) {
    if (i % 50 == 0) pen = OdGePoint3d(x(random), y(random), 0.0);
    const OdGePoint3d next(pen.x + step(random), pen.y + step(random), 0.0);
    OdDbLinePtr line = OdDbLine::createObject();
    line->setDatabaseDefaults(&database);
    line->setStartPoint(pen);
    line->setEndPoint(next);
    line->setColorIndex(static_cast<OdUInt16>(i % 50 < 25 ? color(random) : 256));
    model->appendOdDbEntity(line.get());
    pen = next;
  }
  for (long i = 0; i < texts; ++i) {
    OdDbTextPtr text = OdDbText::createObject();
    text->setDatabaseDefaults(&database);
    text->setPosition(OdGePoint3d(x(random), y(random), 0.0));
    text->setHeight(250.0);
    text->setTextString(OdString().format(L"R-%ld", i % 1000));
    model->appendOdDbEntity(text.get());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const long segments = argc > 1 ? std::atol(argv[1]) : 1000000;
  const long texts = argc > 2 ? std::atol(argv[2]) : 100000;
  const std::string output = argc > 3 ? argv[3] : "/tmp/sheetcast_pdf_bench.pdf";
  const int repeats = argc > 4 ? std::max(1, std::atoi(argv[4])) : 1;
  const std::string textMode = argc > 5 ? argv[5] : "outlines";
  using Params = TD_PDF_2D_EXPORT::PDFExportParams;
  OdUInt32 flags = Params::kDefault;
  if (textMode == "subset") flags = (flags & ~Params::kTTFTextAsGeometry) | Params::kEmbededOptimizedTTF;
  if (textMode == "whole") flags = (flags & ~Params::kTTFTextAsGeometry) | Params::kEmbededTTF;
  if (flags == Params::kDefault && textMode != "outlines") {
    std::fprintf(stderr, "unknown text mode %s (outlines, subset or whole)\n", textMode.c_str());
    return 2;
  }

  OdStaticRxObject<ExSystemServices> system;
  OdStaticRxObject<OdDbHostAppServices> services;
  odInitialize(&system);
  int result = 0;
  {
    OdPdfExportModulePtr module = odrxDynamicLinker()->loadApp(OdString(L"TD_PdfExport"), true);
    OdPdfExportPtr exporter = module->create();
    OdDbDatabasePtr database = services.createDatabase(true);

    const auto buildStart = std::chrono::steady_clock::now();
    buildDrawing(*database, segments, texts);
    const double buildSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - buildStart).count();
    const double memoryBefore = peakMegabytes();

    TD_PDF_2D_EXPORT::PDFExportParams params;
    params.setDatabase(database);
    params.layouts().append(OdString(L"Model"));
    params.pageParams().append(OdGsPageParams(841, 594));  // A1 landscape
    params.setExportFlags(static_cast<Params::PDFExportFlags>(flags));
    OdUInt32 code = 0;
    double exportSeconds = 1e300;
    double exportCpuSeconds = 1e300;
    for (int run = 0; run < repeats && code == 0; ++run) {
      params.setOutput(odSystemServices()->createFile(OdString(output.c_str()), Oda::kFileWrite,
                                                      Oda::kShareDenyNo, Oda::kCreateAlways));
      const auto exportStart = std::chrono::steady_clock::now();
      const double cpuStart = cpuSeconds();
      code = exporter->exportPdf(params);
      exportCpuSeconds = std::min(exportCpuSeconds, cpuSeconds() - cpuStart);
      exportSeconds = std::min(exportSeconds,
                               std::chrono::duration<double>(std::chrono::steady_clock::now() - exportStart).count());
      params.setOutput(OdStreamBufPtr());
    }
    if (code != 0) {
      std::fprintf(stderr, "export failed: %u %s\n", code,
                   OdAnsiString(exporter->exportPdfErrorCode(code)).c_str());
      result = 1;
    }
    FILE* file = std::fopen(output.c_str(), "rb");
    long bytes = 0;
    if (file) {
      std::fseek(file, 0, SEEK_END);
      bytes = std::ftell(file);
      std::fclose(file);
    }
    std::printf("drawing: %ld segments, %ld texts (built in %.2f s, %.0f MB); text as %s\n", segments, texts,
                buildSeconds, memoryBefore, textMode.c_str());
    std::printf("export: %.2f s wall, %.2f s CPU; %.0f segments/s of CPU time (texts included in the time)\n",
                exportSeconds, exportCpuSeconds, segments / std::max(exportCpuSeconds, 1e-9));
    std::printf("pdf: %ld bytes, %.2f bytes per segment (texts included)\n", bytes,
                segments > 0 ? static_cast<double>(bytes) / segments : 0.0);
    std::printf("peak memory: %.0f MB (export added %.0f MB)\n", peakMegabytes(), peakMegabytes() - memoryBefore);
  }
  odUninitialize();
  return result;
}

// kit-inspect: prints what the kit reads from a drawing (DWG or DXF) (layouts with their plot settings,
// header variables, entity counts per block record) as JSON, plus the reader's figures. With
// --extents it prints every entity's handle, type and extents per block record instead.
#include <cstdio>
#include <string_view>

#include "drawing_summary.h"
#include "dwg_reader.h"
#include "dwg_version.h"
#include "dxf_file_bytes.h"
#include "dxf_reader.h"
#include "ex_host_app_services.h"
#include "od_error.h"
#include "od_initialize.h"
#include "od_system_services.h"

namespace {

// Starts the kit's run time for the tool's lifetime.
class RunTime {
 public:
  explicit RunTime(OdRxSystemServices* services) { odInitialize(services); }
  RunTime(const RunTime&) = delete;
  RunTime& operator=(const RunTime&) = delete;
  ~RunTime() { odUninitialize(); }
};

// The database of a DWG or DXF file with the reader's figures.
OdDbDatabasePtr readDrawing(const char* path, OdDbHostAppServices& services, nlohmann::json& figures) {
  dxf::FileBytes file;
  file.openOrRaise(OdString(path));
  if (dwg::looksLikeDwg(file.bytes())) {
    OdDwgReadStatistics dwg;
    OdDbDatabasePtr database = odDwgReadBytes(file.bytes(), &services, nullptr, &dwg);
    figures = {{"bytes", dwg.bytes},           {"version", dwg.version},
               {"objects", dwg.objects},       {"objects_skipped", dwg.objectsSkipped},
               {"entities_read", dwg.entitiesRead}, {"entities_skipped", dwg.entitiesSkipped}};
    return database;
  }
  OdDxfReadStatistics dxf;
  OdDbDatabasePtr database = odDxfReadBytes(file.bytes(), &services, nullptr, &dxf);
  figures = {{"bytes", dxf.bytes},
             {"binary", dxf.binary},
             {"entities_read", dxf.entitiesRead},
             {"entities_skipped", dxf.entitiesSkipped},
             {"references_erased", dxf.referencesErased}};
  return database;
}

int inspect(const char* path, OdDbHostAppServices& services, bool extents) {
  nlohmann::json figures;
  OdDbDatabasePtr database = readDrawing(path, services, figures);
  if (database.isNull()) {
    std::fprintf(stderr, "%s: not a drawing the reader understands\n", path);
    return 2;
  }
  if (extents) {
    std::printf("%s\n", entityExtents(*database).dump(1).c_str());
    return 0;
  }
  nlohmann::json summary = summarizeDrawing(*database);
  summary["reader"] = figures;
  std::printf("%s\n", summary.dump(1).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool extents = argc > 1 && std::string_view(argv[1]) == "--extents";
  const int first = extents ? 2 : 1;
  if (argc <= first) {
    std::fprintf(stderr, "usage: kit-inspect [--extents] drawing.dwg|drawing.dxf...\n");
    return 1;
  }
  OdStaticRxObject<ExSystemServices> system;
  OdStaticRxObject<ExHostAppServices> services;
  int result = 0;
  try {
    RunTime runTime(&system);
    for (int i = first; i < argc; ++i) {
      try {
        int status = inspect(argv[i], services, extents);
        if (status != 0) result = status;
      } catch (const OdError& error) {
        std::fprintf(stderr, "%s: error %d: %s\n", argv[i], static_cast<int>(error.code()),
                     OdAnsiString(error.description()).c_str());
        result = 3;
      }
    }
  } catch (const OdError& error) {
    std::fprintf(stderr, "kit-inspect: the kit did not start: %s\n", OdAnsiString(error.description()).c_str());
    return 4;
  }
  return result;
}

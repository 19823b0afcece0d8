#include "dwg_drawing_builder.h"

#include "dwg_containers.h"

namespace dwg {

OdDbDatabasePtr buildDatabase(const FileSections& sections, OdDbHostAppServices*, OdDbHostAppProgressMeter*,
                              OdDwgReadStatistics&) {
  // The object stages come next: until then every version is refused by name.
  raiseVersionNotRead(sections.versionText, sections.version);
}

}  // namespace dwg

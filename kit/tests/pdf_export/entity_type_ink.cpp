/*
 * Measures the ink a chosen set of entities puts on a page: the drawing is exported twice, the
 * second time with those entities made invisible, and both pages are rendered and compared pixel
 * by pixel. Hiding instead of erasing keeps the entities in the database. sharedDrawing finds a
 * drawing under SHEETCAST_SHARED_DXF, or returns empty so callers can skip.
 */
#include "entity_type_ink.h"

#include <cstdio>
#include <fstream>

#include "db_block_table.h"
#include "db_database.h"
#include "fixture_export.h"
#include "pdf_probe.h"

namespace pdf_test {
namespace {

// Makes every entity of every block record that hide selects invisible.
void hideEntities(OdDbDatabase& database, const std::function<bool(const OdDbEntity&)>& hide) {
  // Every block record is walked, not only model space, so matching entities inside blocks are
  // hidden too.
  OdDbBlockTablePtr table = database.getBlockTableId().safeOpenObject();
  for (OdDbObjectId recordId : table->recordIds()) {
    // Ids whose objects are not block records cast to null and are skipped.
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(recordId.object());
    if (record.isNull()) continue;
    for (OdDbObjectId id : record->entityIds()) {
      auto* entity = dynamic_cast<OdDbEntity*>(id.object());
      if (entity && hide(*entity)) entity->setVisibility(OdDb::kInvisible);
    }
  }
}

}  // namespace

long long inkOf(const std::string& dxfPath, int page, const std::function<bool(const OdDbEntity&)>& hide) {
  const std::string withAll = pdf_probe::temporaryPath("with") + ".pdf";
  const std::string without = pdf_probe::temporaryPath("without") + ".pdf";
  std::string message;
  // The second export runs only when the first succeeded; message then holds the last export's
  // text.
  const bool exported = exportFixture(dxfPath, withAll, &message) == 0 &&
                        exportFixture(dxfPath, without, &message,
                                      [&](OdDbDatabase& database) { hideEntities(database, hide); }) == 0;
  // Stays -1 when an export fails, a render is empty or the two pages differ in size.
  long long changed = -1;
  if (exported) {
    const pdf_probe::Raster a = pdf_probe::render(withAll, page, 50);
    const pdf_probe::Raster b = pdf_probe::render(without, page, 50);
    if (!a.empty() && a.width == b.width && a.height == b.height) {
      changed = 0;
      for (int y = 0; y < a.height; ++y) {
        // Only a change between white and non-white counts: a pixel turning from red to black adds
        // nothing.
        for (int x = 0; x < a.width; ++x) changed += a.isWhite(x, y) != b.isWhite(x, y) ? 1 : 0;
      }
    }
  }
  // Both files are removed on every path, failed exports included.
  std::remove(withAll.c_str());
  std::remove(without.c_str());
  return changed;
}

std::string sharedDrawing(const std::string& fileName) {
  const std::string path = std::string(SHEETCAST_SHARED_DXF) + "/" + fileName;
  // Opening the file is the existence test; an empty result lets tests skip when the shared data
  // is absent.
  std::ifstream probe(path);
  return probe ? path : std::string();
}

}  // namespace pdf_test

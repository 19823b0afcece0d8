/*
 * Exports a reader fixture, renders its first page and finds the red frame's pixel box, so that
 * drawing points can be mapped to pixels and checked for ink. The constructor fills the raster and
 * the box that pixelOf reads, and inkedNear and whiteAround count inked pixels around the mapped
 * point. inkOf exports a drawing twice, once with the selected entities made invisible, and counts
 * the pixels that change between ink and white. sharedDrawing yields a shared drawing's path only
 * when that file can be opened.
 */
#include "framed_page.h"

#include <cstdio>
#include <fstream>

#include "db_block_table.h"
#include "db_database.h"
#include "fixture_export.h"

namespace pdf_test {
namespace {

// Strong red with weak green and blue, so anti-aliased grey or black ink next to the frame is not
// taken for it.
bool isFrameRed(const pdf_probe::Raster& raster, int x, int y) {
  const std::uint8_t* p = raster.at(x, y);
  return p[0] > 150 && p[1] < 110 && p[2] < 110;
}

// Makes every entity of every block record that hide selects invisible.
void hideEntities(OdDbDatabase& database, const std::function<bool(const OdDbEntity&)>& hide) {
  // Walks every block record, so entities inside blocks are hidden as well as those in model space
  // and layouts.
  OdDbBlockTablePtr table = database.getBlockTableId().safeOpenObject();
  for (OdDbObjectId recordId : table->recordIds()) {
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(recordId.object());
    if (record.isNull()) continue;
    for (OdDbObjectId id : record->entityIds()) {
      auto* entity = dynamic_cast<OdDbEntity*>(id.object());
      // Made invisible rather than erased, so the extents of the drawing stay the same.
      if (entity && hide(*entity)) entity->setVisibility(OdDb::kInvisible);
    }
  }
}

}  // namespace

FramedPage::FramedPage(const std::string& fixtureName, int dpi) {
  const std::string pdf = pdf_probe::temporaryPath(fixtureName) + ".pdf";
  const OdUInt32 code = exportFixture(std::string(SHEETCAST_READER_FIXTURES) + "/" + fixtureName + ".dxf", pdf,
                                      &m_failure);
  // On a failed export m_failure holds the exporter's message and the raster stays empty, so ok()
  // is false.
  if (code != 0) return;
  m_raster = pdf_probe::render(pdf, 1, dpi);
  std::remove(pdf.c_str());
  // The minimums start at the far edge and the maximums at 0, so the first red pixel sets both.
  m_minX = m_raster.width;
  m_minY = m_raster.height;
  for (int y = 0; y < m_raster.height; ++y) {
    for (int x = 0; x < m_raster.width; ++x) {
      if (!isFrameRed(m_raster, x, y)) continue;
      m_frameFound = true;
      m_minX = std::min(m_minX, x);
      m_maxX = std::max(m_maxX, x);
      m_minY = std::min(m_minY, y);
      m_maxY = std::max(m_maxY, y);
    }
  }
  if (!m_frameFound) m_failure = "no red frame on the page";
  // The frame is 100 units wide: red spanning columns 50 to 1050 gives 10 pixels per unit.
  m_scale = (m_maxX - m_minX) / 100.0;
}

void FramedPage::pixelOf(double x, double y, int& column, int& row) const {
  column = static_cast<int>(m_minX + x * m_scale + 0.5);
  // Rows grow downwards, so y is measured up from the frame's bottom edge; adding 0.5 before
  // truncating rounds to the nearest pixel.
  row = static_cast<int>(m_maxY - y * m_scale + 0.5);
}

int FramedPage::inkedPixels(double x, double y, int radius) const {
  int column = 0, row = 0;
  pixelOf(x, y, column, row);
  int inked = 0;
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      const int px = column + dx, py = row + dy;
      // The square window of (2·radius+1)² pixels is clipped at the raster's edges.
      if (px < 0 || py < 0 || px >= m_raster.width || py >= m_raster.height) continue;
      if (!m_raster.isWhite(px, py)) ++inked;
    }
  }
  return inked;
}

bool FramedPage::inkedNear(double x, double y, int radius) const { return inkedPixels(x, y, radius) > 0; }

bool FramedPage::whiteAround(double x, double y, int radius) const { return inkedPixels(x, y, radius) == 0; }

long long inkOf(const std::string& dxfPath, int page, const std::function<bool(const OdDbEntity&)>& hide) {
  const std::string withAll = pdf_probe::temporaryPath("with") + ".pdf";
  const std::string without = pdf_probe::temporaryPath("without") + ".pdf";
  std::string message;
  const bool exported = exportFixture(dxfPath, withAll, &message) == 0 &&
                        exportFixture(dxfPath, without, &message,
                                      [&](OdDbDatabase& database) { hideEntities(database, hide); }) == 0;
  // Stays -1 when either export fails or the two pages differ in size.
  long long changed = -1;
  if (exported) {
    const pdf_probe::Raster a = pdf_probe::render(withAll, page, 50);
    const pdf_probe::Raster b = pdf_probe::render(without, page, 50);
    if (!a.empty() && a.width == b.width && a.height == b.height) {
      changed = 0;
      for (int y = 0; y < a.height; ++y) {
        // Only white against not white counts, so a change from one ink colour to another is not
        // counted.
        for (int x = 0; x < a.width; ++x) changed += a.isWhite(x, y) != b.isWhite(x, y) ? 1 : 0;
      }
    }
  }
  std::remove(withAll.c_str());
  std::remove(without.c_str());
  return changed;
}

std::string sharedDrawing(const std::string& fileName) {
  const std::string path = std::string(SHEETCAST_SHARED_DXF) + "/" + fileName;
  std::ifstream probe(path);
  return probe ? path : std::string();
}

}  // namespace pdf_test

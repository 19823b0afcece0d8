/*
 * Sizes paper from drawing geometry. An inch drawing's size becomes millimetres by a factor of
 * 25.4 unless the request treats inches as millimetres. A size is usable only with both sides
 * finite and positive, and an oversized page is halved until it fits an area limit.
 */
#include "impl/export_controller_units.h"

#include <cmath>

#include "impl/export_controller_trace.h"
#include "od_db_enums.h"

bool isDrawingUnitInches(const OdDbDatabasePtr& pDb) {
  if (pDb.isNull()) return false;
  return pDb->getINSUNITS() == OdDb::kUnitsInches;
}

void normalizePaperSizeForExport(double& width, double& height, OdDbDatabasePtr pDb,
                                 const sheetcast::ExportParams& exportParams,
                                 const wchar_t* sourceTag) {
  if (!isDrawingUnitInches(pDb)) return;
  const double inWidth = width;
  const double inHeight = height;
  if (!exportParams.m_treat_inches_as_mm) {
    width = width * 25.4;
    height = height * 25.4;
  }
  export_controller_trace::logf(
      TraceLogger::Level::Info,
      L"[%ls] drawing INSUNITS=inches, treat_inches_as_mm=%d, size=(%g,%g)->(%g,%g)",
      sourceTag != nullptr ? sourceTag : L"", exportParams.m_treat_inches_as_mm ? 1 : 0, inWidth,
      inHeight, width, height);
}

bool isUsablePaperSize(double width, double height) {
  return std::isfinite(width) && width > 0.0 && std::isfinite(height) && height > 0.0;
}

void halvePaperUntilWithinArea(double& width, double& height, double maxPaperArea) {
  if (!(maxPaperArea > 1e-6)) return;
  // Example: 2000 x 1000 with a limit of 500000 halves once to 1000 x 500, whose area equals the
  // limit and ends the loop.
  while (width * height > maxPaperArea) {
    width *= 0.5;
    height *= 0.5;
  }
}

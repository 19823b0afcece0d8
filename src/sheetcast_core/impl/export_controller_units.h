#pragma once
// Paper sizes derived from drawing geometry: inch drawings are converted to millimetres.
#include "db_database.h"
#include "export_params.h"

// True when the drawing's INSUNITS is inches; a null drawing is not.
bool isDrawingUnitInches(const OdDbDatabasePtr& pDb);

// For an inch drawing, multiplies width and height by 25.4 (unless the request treats inches as
// millimetres) and traces "[sourceTag] drawing INSUNITS=inches, ..." with the sizes before and
// after; every other drawing is left alone and not traced.
void normalizePaperSizeForExport(double& width, double& height, OdDbDatabasePtr pDb,
                                 const sheetcast::ExportParams& exportParams,
                                 const wchar_t* sourceTag);

// True when both sides are finite and positive: only such a page is made (or halved).
bool isUsablePaperSize(double width, double height);

// Halves both sides, keeping the aspect, until width * height is at most maxPaperArea; values of
// maxPaperArea at or below 1e-6 mean no limit. The sides must be usable (isUsablePaperSize).
void halvePaperUntilWithinArea(double& width, double& height, double maxPaperArea);

// Choosing the layouts that become pages, by the request's layout scope.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "db_dictionary.h"
#include "ge_point2d.h"
#include "impl/export_controller.h"
#include "impl/export_controller_trace.h"
#include "impl/export_controller_units.h"
#include "impl/trace_logger.h"
#include "utils/layout_utils.h"

using export_controller_trace::logf;
using TraceLogger::Level;

namespace {

// A scope of 1 or more picks that paper layout by tab position; any value not listed here, such as
// -1 or -9, selects the active layout.
constexpr int kScopeModel = 0;
constexpr int kScopePaperLayouts = -2;
constexpr int kScopeModelAndPaperLayouts = -3;
constexpr int kScopeFrameBlocks = -4;
constexpr int kScopeDrawingLimits = -5;
constexpr int kScopePaperLayoutsWithContent = -6;
constexpr int kScopeRectangles = -7;
constexpr int kScopeRectanglesAndPaperLayouts = -8;

constexpr double kZeroSizeTolerance = 1e-10;

using TabOrderedLayout = std::pair<int, OdString>;

// Compares tab order only, so the stable sort keeps dictionary order among ties.
bool tabOrderLess(const TabOrderedLayout& a, const TabOrderedLayout& b) { return a.first < b.first; }

// A usable side is finite and longer than the zero tolerance.
bool isUsableSide(double side) { return std::isfinite(side) && side > kZeroSizeTolerance; }

}  // namespace

void ExportController::collectExportLayoutBuckets(ExportLayoutBuckets& buckets) const {
  if (m_pDb.isNull()) return;
  OdDbObjectPtr pDictionaryObject = m_pDb->getLayoutDictionaryId(true).safeOpenObject(OdDb::kForRead);
  if (pDictionaryObject.isNull()) return;
  OdDbDictionaryPtr pDictionary = pDictionaryObject;

  const OdDbObjectId modelSpaceId = m_pDb->getModelSpaceId();
  std::vector<TabOrderedLayout> orderLayouts;
  for (OdDbDictionaryIteratorPtr pIter = pDictionary->newIterator(OdRx::kDictCollated);
       !pIter->done(); pIter->next()) {
    OdDbObjectPtr pObject = pIter->getObject(OdDb::kForRead);
    if (pObject.isNull()) continue;
    OdDbLayoutPtr pLayout = pObject;
    const OdString layoutName = pLayout->getLayoutName();
    // Compared by block record id, not by name, so the model layout goes first in
    // modelAndPaperLayouts whatever it is called.
    if (pLayout->getBlockTableRecordId() == modelSpaceId) {
      buckets.modelAndPaperLayouts.insertAt(0, layoutName);
    } else {
      orderLayouts.emplace_back(pLayout->getTabOrder(), layoutName);
    }
  }

  // Stable, so layouts with equal tab orders keep the dictionary's order.
  std::stable_sort(orderLayouts.begin(), orderLayouts.end(), tabOrderLess);
  // Paper layouts are appended to both lists without clearing them first, so the buckets are
  // expected to start empty.
  for (const TabOrderedLayout& entry : orderLayouts) {
    buckets.paperLayouts.append(entry.second);
    buckets.modelAndPaperLayouts.append(entry.second);
  }
}

// False when the drawing yields no model layout name; nothing is appended then.
bool ExportController::pushModelLayoutName(TD_PDF_2D_EXPORT::PDFExportParams& params) const {
  const OdString name = LayoutUtils::GetModelLayoutName(m_pDb);
  if (name.isEmpty()) return false;
  params.layouts().append(name);
  return true;
}

bool ExportController::pushActiveLayoutName(TD_PDF_2D_EXPORT::PDFExportParams& params) const {
  const OdString name = LayoutUtils::GetActiveLayoutName(m_pDb);
  if (name.isEmpty()) return false;
  params.layouts().append(name);
  return true;
}

bool ExportController::hasPaperLayoutDrawableEntities(const OdStringArray& paperLayouts) const {
  return LayoutUtils::HasPaperLayoutDrawableEntities(m_pDb, paperLayouts);
}

// Example: LIMMIN (0,0), LIMMAX (420,297) with LIMCHECK on gives a 420 x 297 page before
// normalisation. With LIMCHECK off, or with a zero side, the model layout is used instead.
bool ExportController::selectDrawingLimitsPage(TD_PDF_2D_EXPORT::PDFExportParams& params,
                                               const sheetcast::ExportParams& exportParams) const {
  const OdGePoint2d limitsLow = m_pDb->getLIMMIN();
  const OdGePoint2d limitsHigh = m_pDb->getLIMMAX();
  // Corners ordered, so limits stored upside down still describe their rectangle.
  const OdGePoint2d limitsMin(std::min(limitsLow.x, limitsHigh.x), std::min(limitsLow.y, limitsHigh.y));
  const OdGePoint2d limitsMax(std::max(limitsLow.x, limitsHigh.x), std::max(limitsLow.y, limitsHigh.y));
  double paperW = limitsMax.x - limitsMin.x;
  double paperH = limitsMax.y - limitsMin.y;
  const bool usable = !limitsMin.isEqualTo(limitsMax) && isUsableSide(paperW) &&
                      isUsableSide(paperH) && m_pDb->getLIMCHECK();
  if (!usable) return pushModelLayoutName(params);

  normalizePaperSizeForExport(paperW, paperH, m_pDb, exportParams, L"layout-scope--5");
  // A page too large to have a size gets no layout: the selection then fails.
  if (!isUsablePaperSize(paperW, paperH)) return false;
  // Applied after normalisation, so the area limit bounds the final page.
  halvePaperUntilWithinArea(paperW, paperH, exportParams.m_max_paper_area);
  return applyDrawingLimitsPlan(params, OdGeExtents2d(limitsMin, limitsMax), paperW, paperH);
}

bool ExportController::selectLayoutsForExport(TD_PDF_2D_EXPORT::PDFExportParams& params,
                                              const sheetcast::ExportParams& exportParams,
                                              const ExportLayoutBuckets& buckets) const {
  TraceLogger::ScopedTimer timer(L"selectLayoutsForExport.total", Level::Info);
  OdStringArray& layouts = params.layouts();
  // Cleared first so the frame plans' ApplyToParams, and the empty test at the end, see only this
  // call's choices.
  layouts.clear();
  const int layoutScope = exportParams.m_layout_scope;
  logf(Level::Info, L"selectLayoutsForExport: a=%d, paperLayouts=%u, modelAndPaperLayouts=%u",
       layoutScope, buckets.paperLayouts.length(), buckets.modelAndPaperLayouts.length());

  if (layoutScope >= 1) {
    // Example: scope 2 gives index 1, the second paper layout; scope 5 with 3 paper layouts falls
    // back to the model layout.
    const unsigned int index = static_cast<unsigned int>(layoutScope - 1);
    if (index < buckets.paperLayouts.length()) {
      layouts.append(buckets.paperLayouts[index]);
    } else {
      pushModelLayoutName(params);
    }
  } else if (layoutScope == kScopeModel) {
    if (!pushModelLayoutName(params)) return false;
  } else if (layoutScope == kScopePaperLayouts) {
    // An empty bucket leaves the list empty and the final test fails.
    layouts = buckets.paperLayouts;
  } else if (layoutScope == kScopeModelAndPaperLayouts) {
    layouts = buckets.modelAndPaperLayouts;
  } else if (layoutScope == kScopeFrameBlocks) {
    // The model layout is used only when no frame block was detected at all.
    if (!applyPlaceholderForA4(params, exportParams) && !pushModelLayoutName(params)) return false;
  } else if (layoutScope == kScopeDrawingLimits) {
    if (!selectDrawingLimitsPage(params, exportParams)) return false;
  } else if (layoutScope == kScopePaperLayoutsWithContent) {
    if (hasPaperLayoutDrawableEntities(buckets.paperLayouts)) {
      layouts = buckets.paperLayouts;
    } else if (!pushModelLayoutName(params)) {
      return false;
    }
  } else if (layoutScope == kScopeRectangles) {
    if (!applyPlaceholderForA7(params, exportParams) && !pushModelLayoutName(params)) return false;
  } else if (layoutScope == kScopeRectanglesAndPaperLayouts) {
    // The rectangles' pages, when there are any, come first.
    applyPlaceholderForA7(params, exportParams);
    layouts.append(buckets.paperLayouts);
    if (layouts.isEmpty() && !pushModelLayoutName(params)) return false;
  } else if (!pushActiveLayoutName(params)) {
    return false;
  }

  // Catches every branch that appended nothing, such as an out-of-range scope with no model layout
  // or an empty paper bucket.
  if (layouts.isEmpty()) return false;
  logf(Level::Info, L"selectLayoutsForExport: selected layout count=%u", layouts.length());
  for (unsigned int i = 0; i < layouts.length(); ++i) {
    logf(Level::Info, L"selectLayoutsForExport: layout[%u]=%ls", i, layouts[i].c_str());
  }
  return true;
}

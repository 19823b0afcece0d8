/*
 * Reads layout geometry and membership from a drawing and builds the empty layout used when a page
 * has no content to fit. CreateBlankTempLayout picks an unused name from a process-wide counter,
 * finds a template layout, clones it through the layout manager, looks the copy up by name, erases
 * its entities and then sets its plot settings through the validator and the base-plot-settings
 * extension, in that order. The other queries open objects for read and turn a missing link into
 * false or an empty name.
 */
#include "utils/layout_utils.h"

#include <atomic>

#include "db_block_table.h"
#include "db_dictionary.h"
#include "db_entity.h"
#include "db_host_app_services.h"
#include "db_plot_settings_validator.h"
#include "db_set_base_plot_settings_pe.h"
#include "db_viewport.h"
#include "ge_extents3d.h"
#include "ge_tol.h"

namespace {

// Y spans within this of zero count as flat, so the Z span serves as the height.
constexpr double kFlatSpanTolerance = 1e-10;

// Built once on first use and atomic, so concurrent callers each get their own number from
// fetch_add.
std::atomic<int>& blankLayoutIndex() {
  static std::atomic<int> s_blankLayoutIndex{0};
  return s_blankLayoutIndex;
}

// Raises the counter until its name names no layout of the drawing yet, so a blank layout never
// takes over (and empties) a layout the drawing already has.
OdString nextFreeBlankLayoutName(OdDbDatabase* pDb, OdDbLayoutManager* pManager) {
  OdString layoutName;
  do {
    // fetch_add returns the old value, so the first name tried is BlankNoBbox_1; if a layout
    // already has it, the next pass tries 2.
    const int index = blankLayoutIndex().fetch_add(1) + 1;
    layoutName.format(L"BlankNoBbox_%d", index);
  } while (!pManager->findLayoutNamed(pDb, layoutName).isNull());
  return layoutName;
}

// Layout of the block record whose id is given; empty name when any link of the chain is missing.
OdString layoutNameOfBlockRecord(const OdDbObjectId& blockRecordId) {
  OdDbObjectPtr pObject = blockRecordId.safeOpenObject(OdDb::kForRead);
  if (pObject.isNull()) return OdString();
  OdDbBlockTableRecordPtr pBlockRecord = pObject;
  OdDbObjectPtr pLayoutObject = pBlockRecord->getLayoutId().safeOpenObject(OdDb::kForRead);
  if (pLayoutObject.isNull()) return OdString();
  OdDbLayoutPtr pLayout = pLayoutObject;
  return pLayout->getLayoutName();
}

// Erases every entity of the layout's own block record; viewports included.
void eraseLayoutEntities(const OdDbLayoutPtr& pLayout) {
  OdDbObjectPtr pObject = pLayout->getBlockTableRecordId().safeOpenObject(OdDb::kForWrite);
  if (pObject.isNull()) return;
  OdDbBlockTableRecordPtr pBlockRecord = pObject;
  for (OdDbObjectIteratorPtr pIter = pBlockRecord->newIterator(true, true, false); !pIter->done();
       pIter->step(true, true)) {
    OdDbObjectPtr pEntry = pIter->objectId().safeOpenObject(OdDb::kForWrite);
    // Only entities are erased; other objects met in the record stay.
    if (pEntry.isNull() || !pEntry->isKindOf(OdDbEntity::desc())) continue;
    pEntry->erase(true);
  }
}

// Whole layout at scale to fit on the given paper in millimetres, no margins.
void plotWholePaperAtFit(OdDbLayout* pLayout, OdDbPlotSettingsValidator* pValidator,
                         double paperWidth, double paperHeight) {
  // The lists are refreshed before the setters that use them.
  pValidator->refreshLists(pLayout);
  pValidator->setPlotCfgName(pLayout, L"none_device", L"none_user_media");
  pValidator->setPlotPaperUnits(pLayout, OdDbPlotSettings::kMillimeters);
  pValidator->setPlotOrigin(pLayout, 0.0, 0.0);
  // kLayout plots the layout's whole paper rather than its extents or a window.
  pValidator->setPlotType(pLayout, OdDbPlotSettings::kLayout);
  pValidator->setUseStandardScale(pLayout, true);
  pValidator->setStdScaleType(pLayout, OdDbPlotSettings::kScaleToFit);

  // Margins, paper size and rotation are set through this extension of the layout rather than
  // through the validator.
  OdDbSetBasePlotSettingsPEPtr pSetPlotSettings(pLayout);
  pSetPlotSettings->setMargins(pLayout, 0.0, 0.0, 0.0, 0.0);
  pSetPlotSettings->setPlotPaperSize(pLayout, paperWidth, paperHeight);
  pSetPlotSettings->setPlotRotation(pLayout, 0);
}

}  // namespace

bool LayoutUtils::QueryBoundingSize(const OdDbLayoutPtr& pLayout, double& outWidth,
                                    double& outHeight) {
  outWidth = 0.0;
  outHeight = 0.0;
  if (pLayout.isNull()) return false;
  OdDbObjectPtr pObject = pLayout->getBlockTableRecordId().safeOpenObject(OdDb::kForRead);
  if (pObject.isNull()) return false;
  OdDbBlockTableRecordPtr pBlockRecord = pObject;

  OdGeExtents3d extents;
  if (pBlockRecord->getGeomExtents(extents) != eOk) return false;

  const OdGePoint3d minPoint = extents.minPoint();
  const OdGePoint3d maxPoint = extents.maxPoint();
  const double spanX = maxPoint.x - minPoint.x;
  const double spanY = maxPoint.y - minPoint.y;
  const double spanZ = maxPoint.z - minPoint.z;
  outWidth = spanX;
  // For extents 0..100 in X, 5..5 in Y and 0..40 in Z, the width is 100 and the height 40.
  outHeight = OdZero(spanY, kFlatSpanTolerance) ? spanZ : spanY;
  // A false result still leaves the computed spans in the outputs, for example a width of 0 when
  // the content is flat in X.
  return outWidth > 0.0 && outHeight > 0.0;
}

OdString LayoutUtils::CreateBlankTempLayout(OdDbDatabasePtr pDb, const OdString& templateLayoutName,
                                            double paperWidth, double paperHeight) {
  if (pDb.isNull()) return OdString();
  OdDbHostAppServices* pServices = pDb->appServices();
  if (pServices == nullptr) return OdString();
  OdDbLayoutManagerPtr pManager = pServices->layoutManager();
  if (pManager.isNull()) return OdString();

  const OdString layoutName = nextFreeBlankLayoutName(pDb.get(), pManager.get());

  OdDbObjectId templateLayoutId = pManager->findLayoutNamed(pDb.get(), templateLayoutName);
  // An unknown template name falls back to the layout reported as active.
  if (templateLayoutId.isNull()) {
    const OdString activeLayoutName = pManager->findActiveLayout(pDb.get(), true);
    templateLayoutId = pManager->findLayoutNamed(pDb.get(), activeLayoutName);
  }
  if (templateLayoutId.isNull()) return OdString();
  OdDbObjectPtr pTemplateObject = templateLayoutId.safeOpenObject(OdDb::kForRead);
  if (pTemplateObject.isNull()) return OdString();
  OdDbLayoutPtr pTemplateLayout = pTemplateObject;

  // The clone's own result is not trusted: the lookup below decides.
  pManager->cloneLayout(pDb.get(), pTemplateLayout.get(), layoutName, 0);
  const OdDbObjectId layoutId = pManager->findLayoutNamed(pDb.get(), layoutName);
  if (layoutId.isNull()) return OdString();
  // Opened for write, as both its entities and its plot settings change below.
  OdDbObjectPtr pLayoutObject = layoutId.safeOpenObject(OdDb::kForWrite);
  if (pLayoutObject.isNull()) return OdString();
  OdDbLayoutPtr pLayout = pLayoutObject;

  // Whatever the clone copied from the template is erased here, leaving the page blank.
  eraseLayoutEntities(pLayout);

  OdDbPlotSettingsValidatorPtr pValidator = pServices->plotSettingsValidator();
  // Without a validator the result is an empty name, although the emptied layout stays in the
  // drawing.
  if (pValidator.isNull()) return OdString();
  plotWholePaperAtFit(pLayout.get(), pValidator.get(), paperWidth, paperHeight);
  return layoutName;
}

bool LayoutUtils::HasPaperLayoutDrawableEntities(OdDbDatabasePtr pDb,
                                                 const OdStringArray& paperLayouts) {
  if (pDb.isNull()) return false;
  OdDbObjectPtr pDictionaryObject = pDb->getLayoutDictionaryId(true).safeOpenObject(OdDb::kForRead);
  if (pDictionaryObject.isNull()) return false;
  OdDbDictionaryPtr pDictionary = pDictionaryObject;

  for (const OdString& name : paperLayouts) {
    OdDbObjectPtr pLayoutObject = pDictionary->getAt(name).safeOpenObject(OdDb::kForRead);
    if (pLayoutObject.isNull()) continue;
    OdDbLayoutPtr pLayout = pLayoutObject;
    OdDbObjectPtr pRecordObject = pLayout->getBlockTableRecordId().safeOpenObject(OdDb::kForRead);
    if (pRecordObject.isNull()) continue;
    OdDbBlockTableRecordPtr pBlockRecord = pRecordObject;

    for (OdDbObjectIteratorPtr pIter = pBlockRecord->newIterator(true, true, false); !pIter->done();
         pIter->step(true, true)) {
      // The iterator's own entity open is tried first; an object it cannot give as an entity is
      // opened by id instead.
      OdDbObjectPtr pEntry = pIter->entity(OdDb::kForRead);
      if (pEntry.isNull()) pEntry = pIter->objectId().safeOpenObject(OdDb::kForRead);
      if (pEntry.isNull()) continue;
      // Viewports alone do not count as content; the first other object ends the search with true.
      if (pEntry->isKindOf(OdDbViewport::desc())) continue;
      return true;
    }
  }
  return false;
}

OdString LayoutUtils::GetModelLayoutName(OdDbDatabasePtr pDb) {
  if (pDb.isNull()) return OdString();
  // The block record of model space leads to the name of the model layout.
  return layoutNameOfBlockRecord(pDb->getModelSpaceId());
}

OdString LayoutUtils::GetActiveLayoutName(OdDbDatabasePtr pDb) {
  if (pDb.isNull()) return OdString();
  // The active layout is reached through its block record, as for model space.
  return layoutNameOfBlockRecord(pDb->getActiveLayoutBTRId());
}

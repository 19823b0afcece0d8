/*
 * Turns detected frames into temporary layouts that the PDF export then prints in place of the
 * drawing's own layouts. A frame in model space gets a new layout holding one viewport that shows
 * the frame's region on paper of the frame's size. A frame on a paper layout gets a clone of that
 * layout, plotting the frame's region as a window scaled to fit. AddFrame appends one layout name
 * and one page-params entry for each accepted frame, which keeps the two lists the same length so
 * that ApplyToParams can pair them by index. The layout manager and the plot settings validator
 * come from the drawing's host services, and if either is missing the frame is refused.
 */
#include "impl/TempLayoutGenerator.h"

#include <cmath>

#include "db_block_table.h"
#include "db_host_app_services.h"
#include "db_layout.h"
#include "db_layout_manager.h"
#include "db_plot_settings_validator.h"
#include "db_viewport.h"
#include "ge_point3d.h"

namespace {

const wchar_t* const kModelLayoutName = L"Model";
const wchar_t* const kNominalMedia = L"ISO_A4_(210.00_x_297.00_MM)";

// NaN, the infinities, zero and negative values all fail.
bool isFinitePositive(double value) { return std::isfinite(value) && value > 0.0; }

// A page needs a finite, positive size and a region with finite, positive sides.
bool isPrintableFrame(const FrameInfo& frame) {
  // Only the low corner is tested for finiteness; an infinite high corner makes its difference
  // from low infinite, so that case fails too. Extents of (10, 20)-(10, 50) have a width of 0 and
  // are refused.
  const OdGePoint2d& low = frame.extents.minPoint();
  const OdGePoint2d& high = frame.extents.maxPoint();
  return isFinitePositive(frame.width) && isFinitePositive(frame.height) &&
         std::isfinite(low.x) && std::isfinite(low.y) && isFinitePositive(high.x - low.x) &&
         isFinitePositive(high.y - low.y);
}

bool isModelFrame(const FrameInfo& frame) {
  return frame.layoutName.empty() || frame.layoutName == "Model";
}

OdDbLayoutManagerPtr layoutManagerOf(OdDbDatabase* pDb) {
  OdDbHostAppServices* pServices = pDb->appServices();
  // Without host services both helpers return null pointers, and the layout builders then return
  // an empty name, meaning failure.
  return pServices == nullptr ? OdDbLayoutManagerPtr() : pServices->layoutManager();
}

OdDbPlotSettingsValidatorPtr validatorOf(OdDbDatabase* pDb) {
  OdDbHostAppServices* pServices = pDb->appServices();
  return pServices == nullptr ? OdDbPlotSettingsValidatorPtr() : pServices->plotSettingsValidator();
}

// The generated name, or when the drawing already has a layout of that name, the first of
// name_2, name_3, ... that it has not: a layout of the drawing is never taken over.
OdString freeLayoutName(OdDbDatabase* pDb, OdDbLayoutManager* pManager, const OdString& name) {
  // The search has no upper bound. If "OvrinTempModelPage_1" is taken, "OvrinTempModelPage_1_2" is
  // tried next, then "_1_3", and so on.
  if (pManager->findLayoutNamed(pDb, name).isNull()) return name;
  OdString variant;
  for (int suffix = 2;; ++suffix) {
    variant.format(L"%ls_%d", name.c_str(), suffix);
    if (pManager->findLayoutNamed(pDb, variant).isNull()) return variant;
  }
}

OdDbLayoutPtr openLayoutForWrite(const OdDbObjectId& layoutId) {
  OdDbObjectPtr pObject = layoutId.safeOpenObject(OdDb::kForWrite);
  return pObject.isNull() ? OdDbLayoutPtr() : OdDbLayoutPtr(pObject);
}

// The one viewport of a model frame's layout: it covers the paper (0, 0)-(width, height) and
// shows the frame's region with its height filling the viewport's height.
void addFrameViewport(OdDbDatabase* pDb, OdDbBlockTableRecord* pRecord, const FrameInfo& frame) {
  OdDbViewportPtr pViewport = OdDbViewport::desc()->create();
  pViewport->setDatabaseDefaults(pDb, false);
  pViewport->setLayer(pDb->getLayerZeroId(), true, false);
  pRecord->appendOdDbEntity(pViewport.get());

  const OdGePoint2d& low = frame.extents.minPoint();
  const OdGePoint2d& high = frame.extents.maxPoint();
  pViewport->setWidth(frame.width);
  pViewport->setHeight(frame.height);
  // Centring the viewport at half the paper size places it exactly over (0, 0)-(width, height).
  // For 297 by 210 the centre is (148.5, 105).
  pViewport->setCenterPoint(OdGePoint3d(frame.width * 0.5, frame.height * 0.5, 0.0));
  pViewport->setViewDirection(frame.viewDirection);
  pViewport->setViewTarget(OdGePoint3d::kOrigin);
  // The model-space width shown equals the viewport width times the region height divided by the
  // viewport height. A region of (0, 0)-(400, 200) on 297 by 210 paper shows about 282.9 units
  // across, centred at x = 200.
  pViewport->setViewCenter(OdGePoint2d((low.x + high.x) * 0.5, (low.y + high.y) * 0.5));
  pViewport->setViewHeight(high.y - low.y);
  pViewport->setOn();
}

// The whole paper of a model frame's layout, at scale to fit; setter results are not needed:
// a refused setting leaves the kit's value.
void plotModelFramePaper(OdDbPlotSettingsValidator* pValidator, OdDbLayout* pLayout,
                         const FrameInfo& frame) {
  // The plot window matches the viewport's paper rectangle, so the whole sheet is printed at scale
  // to fit.
  pValidator->setPlotWindowArea(pLayout, 0.0, 0.0, frame.width, frame.height);
  pValidator->setPlotType(pLayout, OdDbPlotSettings::kWindow);
  pValidator->setStdScaleType(pLayout, OdDbPlotSettings::kScaleToFit);
  pValidator->setPlotOrigin(pLayout, 0.0, 0.0);
  pValidator->setPlotPaperUnits(pLayout, OdDbPlotSettings::kMillimeters);
  pValidator->setPlotRotation(pLayout, OdDbPlotSettings::k0degrees);
  // No device is set ("none"), only a nominal media name. The other settings above give the page
  // its size.
  pValidator->setPlotCfgName(pLayout, L"none", kNominalMedia);
}

}  // namespace

TempLayoutGenerator::TempLayoutGenerator(OdDbDatabasePtr pDb) : m_pDb(pDb) {}

TempLayoutGenerator::~TempLayoutGenerator() = default;

bool TempLayoutGenerator::AddFrame(const FrameInfo& frame) {
  if (m_pDb.isNull()) return false;
  // The counter advances before the printability test, so a refused frame still uses up a number.
  // If the second call is refused, the third call's layout is numbered 3.
  const int index = ++m_frameCounter;
  if (!isPrintableFrame(frame)) return false;

  const OdString tempLayoutName = isModelFrame(frame) ? CreateTempLayoutForModelFrame(frame, index)
                                                      : CloneLayoutForPaperFrame(frame, index);
  // Either builder signals failure with an empty name. Nothing is then recorded, so names and page
  // params stay in step.
  if (tempLayoutName.isEmpty()) return false;
  m_tempLayoutNames.push_back(tempLayoutName);
  // Each page is the frame's width and height, with the remaining four values set to 0.0.
  m_pageParams.emplace_back(frame.width, frame.height, 0.0, 0.0, 0.0, 0.0);
  return true;
}

OdString TempLayoutGenerator::CreateTempLayoutForModelFrame(const FrameInfo& frame, int index) {
  OdDbDatabase* pDb = m_pDb.get();
  OdDbLayoutManagerPtr pManager = layoutManagerOf(pDb);
  OdDbPlotSettingsValidatorPtr pValidator = validatorOf(pDb);
  if (pManager.isNull() || pValidator.isNull()) return OdString();

  OdString generatedName;
  generatedName.format(L"OvrinTempModelPage_%d", index);
  const OdString layoutName = freeLayoutName(pDb, pManager.get(), generatedName);
  const OdDbObjectId layoutId = pManager->createLayout(pDb, layoutName, nullptr);
  if (layoutId.isNull()) return OdString();

  // The active layout is remembered before the new layout is made current, so that it can be made
  // current again once the viewport and plot settings are in place.
  const OdString oldLayoutName = pManager->findActiveLayout(pDb, true);
  const OdDbObjectId oldLayoutId = pManager->findLayoutNamed(pDb, oldLayoutName);
  pManager->setCurrentLayout(pDb, layoutId);

  OdDbLayoutPtr pLayout = openLayoutForWrite(layoutId);
  if (pLayout.isNull()) return OdString();
  OdDbObjectPtr pRecordObject = pLayout->getBlockTableRecordId().safeOpenObject(OdDb::kForWrite);
  if (pRecordObject.isNull()) return OdString();
  OdDbBlockTableRecordPtr pRecord = pRecordObject;

  addFrameViewport(pDb, pRecord.get(), frame);
  plotModelFramePaper(pValidator.get(), pLayout.get(), frame);

  // The previous layout is restored only when its name could be found again.
  if (!oldLayoutId.isNull()) pManager->setCurrentLayout(pDb, oldLayoutId);
  return layoutName;
}

OdString TempLayoutGenerator::CloneLayoutForPaperFrame(const FrameInfo& frame, int index) {
  OdDbDatabase* pDb = m_pDb.get();
  OdDbLayoutManagerPtr pManager = layoutManagerOf(pDb);
  OdDbPlotSettingsValidatorPtr pValidator = validatorOf(pDb);
  if (pManager.isNull() || pValidator.isNull()) return OdString();

  const OdString sourceLayoutName(frame.layoutName.c_str());
  OdString generatedName;
  // For example, frame 2 on "Layout1" gives "Layout1_OvrinTempPage_2" (or that name with a free
  // suffix).
  generatedName.format(L"%ls_OvrinTempPage_%d", sourceLayoutName.c_str(), index);
  const OdString tempLayoutName = freeLayoutName(pDb, pManager.get(), generatedName);

  const OdDbObjectId sourceLayoutId = pManager->findLayoutNamed(pDb, sourceLayoutName);
  if (sourceLayoutId.isNull()) return OdString();
  OdDbObjectPtr pSourceObject = sourceLayoutId.safeOpenObject(OdDb::kForRead);
  if (pSourceObject.isNull()) return OdString();
  OdDbLayoutPtr pSourceLayout = pSourceObject;

  // The clone's own result is not trusted: the lookup below decides.
  pManager->cloneLayout(pDb, pSourceLayout.get(), tempLayoutName, 0);
  const OdDbObjectId layoutId = pManager->findLayoutNamed(pDb, tempLayoutName);
  if (layoutId.isNull()) return OdString();
  OdDbLayoutPtr pLayout = openLayoutForWrite(layoutId);
  if (pLayout.isNull()) return OdString();

  const OdGePoint2d& low = frame.extents.minPoint();
  const OdGePoint2d& high = frame.extents.maxPoint();
  // The window uses the frame extents directly, in the layout's own paper coordinates. Device,
  // media and rotation are not set here.
  pValidator->setPlotType(pLayout.get(), OdDbPlotSettings::kWindow);
  pValidator->setPlotWindowArea(pLayout.get(), low.x, low.y, high.x, high.y);
  pValidator->setStdScaleType(pLayout.get(), OdDbPlotSettings::kScaleToFit);
  pValidator->setPlotCentered(pLayout.get(), true);
  return tempLayoutName;
}

// With no temporary layouts the params are left untouched. Otherwise both lists are replaced, so
// only the temporary layouts are exported, each with its own page size.
void TempLayoutGenerator::ApplyToParams(TD_PDF_2D_EXPORT::PDFExportParams& params) const {
  if (m_tempLayoutNames.empty()) return;
  OdStringArray& layouts = params.layouts();
  OdArray<OdGsPageParams>& pages = params.pageParams();
  layouts.clear();
  pages.clear();
  for (size_t i = 0; i < m_tempLayoutNames.size(); ++i) {
    layouts.append(m_tempLayoutNames[i]);
    pages.append(m_pageParams[i]);
  }
}

void TempLayoutGenerator::Cleanup() {}

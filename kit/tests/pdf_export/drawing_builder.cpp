/*
 * Builds drawings in code for the PDF exporter tests and holds the run time they export with.
 * RunTime starts the run time on its own system services, loads the TD_PdfExport module and
 * creates an exporter from it; a null exporter is what tests check when loading fails. Drawing
 * creates its database on RecordingServices, so progress-meter calls made during export land in
 * that object's log. The add helpers fill a record given by id: model space or a paper layout's
 * record from paperSpace. exportFramedModel prepares params, and exportTo then writes one file per
 * call.
 */
#include "drawing_builder.h"

#include <gtest/gtest.h>

#include "db_block_table.h"
#include "db_curves.h"
#include "db_dictionary.h"
#include "db_layer_table.h"
#include "db_layout_manager.h"
#include "db_point_entities.h"
#include "db_viewport.h"
#include "od_initialize.h"
#include "od_rx_module.h"

namespace pdf_test {

RunTime::RunTime() {
  // m_system is a member, so the services passed here live until the destructor has run
  // odUninitialize.
  odInitialize(&m_system);
  m_module = odrxDynamicLinker()->loadApp(OdString(L"TD_PdfExport"), true);
  // When the module fails to load, m_exporter stays null and exporter() reports it.
  if (m_module) m_exporter = m_module->create();
}

RunTime::~RunTime() {
  // The exporter is released before the module that supplies it, and both before odUninitialize
  // shuts the run time down.
  m_exporter.release();
  m_module.release();
  odUninitialize();
}

Drawing::Drawing() { m_database = OdDbDatabase::createObject(&m_services, true); }

OdDbObjectId Drawing::modelSpace() const { return m_database->getModelSpaceId(); }

OdDbObjectId Drawing::paperSpace(const OdString& layoutName) {
  OdDbLayoutManagerPtr manager = m_services.layoutManager();
  OdDbObjectId layoutId = manager->findLayoutNamed(m_database.get(), layoutName);
  // Creating only when absent makes repeated calls with one name return the same record.
  if (layoutId.isNull()) layoutId = manager->createLayout(m_database.get(), layoutName);
  OdDbLayoutPtr layout = layoutId.safeOpenObject();
  return layout->getBlockTableRecordId();
}

OdDbLayout* Drawing::layout(const OdString& name) {
  OdDbObjectId id = m_services.layoutManager()->findLayoutNamed(m_database.get(), name);
  // The pointer is not held open by a smart pointer, so it is only usable while the database keeps
  // the layout.
  return static_cast<OdDbLayout*>(id.object());
}

OdDbObjectId Drawing::addLayer(const OdString& name, int colorIndex) {
  OdDbLayerTablePtr table = m_database->getLayerTableId().safeOpenObject();
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(name);
  layer->setColorIndex(static_cast<OdInt16>(colorIndex));
  return table->add(layer.get());
}

// The record is opened only for this append and closed when record leaves scope.
static OdDbObjectId append(OdDbObjectId space, OdDbEntity* entity) {
  OdDbBlockTableRecordPtr record = space.safeOpenObject();
  return record->appendOdDbEntity(entity);
}

OdDbObjectId Drawing::addLine(OdDbObjectId space, const OdGePoint3d& from, const OdGePoint3d& to, int colorIndex,
                              int lineWeight) {
  OdDbLinePtr line = OdDbLine::createObject();
  // Defaults are applied first so the explicit colour and line weight below override them.
  line->setDatabaseDefaults(m_database.get());
  line->setStartPoint(from);
  line->setEndPoint(to);
  line->setColorIndex(static_cast<OdUInt16>(colorIndex));
  line->setLineWeight(static_cast<OdDb::LineWeight>(lineWeight));
  return append(space, line.get());
}

OdDbObjectId Drawing::addSquare(OdDbObjectId space, double x, double y, double side, int colorIndex) {
  OdDbSolidPtr solid = OdDbSolid::createObject();
  solid->setDatabaseDefaults(m_database.get());
  // A solid's third and fourth points pair across, so the top corners go in x order to fill the
  // square instead of drawing a bow tie.
  solid->setPointAt(0, OdGePoint3d(x, y, 0));
  solid->setPointAt(1, OdGePoint3d(x + side, y, 0));
  solid->setPointAt(2, OdGePoint3d(x, y + side, 0));
  solid->setPointAt(3, OdGePoint3d(x + side, y + side, 0));
  solid->setColorIndex(static_cast<OdUInt16>(colorIndex));
  return append(space, solid.get());
}

OdDbObjectId Drawing::addViewport(OdDbObjectId paperSpace, const OdGePoint3d& center, double width, double height,
                                  const OdGePoint2d& viewCenter, double viewHeight) {
  OdDbViewportPtr viewport = OdDbViewport::createObject();
  viewport->setDatabaseDefaults(m_database.get());
  viewport->setCenterPoint(center);
  viewport->setWidth(width);
  viewport->setHeight(height);
  viewport->setViewCenter(viewCenter);
  viewport->setViewHeight(viewHeight);
  viewport->setNumber(2);
  viewport->setOn();
  return append(paperSpace, viewport.get());
}

void exportFramedModel(Drawing& drawing, TD_PDF_2D_EXPORT::PDFExportParams& params, double width, double height) {
  const OdDbObjectId model = drawing.modelSpace();
  // The two lines fix the model extents to exactly width by height: for 100 by 60 they run from
  // (0,0) to (100,0) and from (100,60) to (0,60).
  drawing.addLine(model, OdGePoint3d(0, 0, 0), OdGePoint3d(width, 0, 0), 7);
  drawing.addLine(model, OdGePoint3d(width, height, 0), OdGePoint3d(0, height, 0), 7);
  params.setDatabase(drawing.database());
  params.layouts().append(OdString(L"Model"));
  params.pageParams().append(OdGsPageParams(width, height));
}

OdUInt32 exportTo(OdPdfExport& exporter, TD_PDF_2D_EXPORT::PDFExportParams& params, const std::string& path) {
  // kCreateAlways overwrites an earlier export to the same path, so one path can be reused across
  // exports in a test.
  params.setOutput(odSystemServices()->createFile(OdString(path.c_str()), Oda::kFileWrite, Oda::kShareDenyNo,
                                                  Oda::kCreateAlways));
  const OdUInt32 code = exporter.exportPdf(params);
  // Clearing the output drops params' hold on the stream so the file is complete before the caller
  // reads it.
  params.setOutput(OdStreamBufPtr());
  return code;
}

}  // namespace pdf_test

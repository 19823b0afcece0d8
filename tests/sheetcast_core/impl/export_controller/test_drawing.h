#pragma once
// Drawings built in memory for the controller and layout tests: a services object with its
// layout manager and validator, a database, and helpers that add layouts and entities.
#include <initializer_list>
#include <utility>

#include "db.h"
#include "ge_point2d.h"
#include "ge_point3d.h"
#include "od_rx_object.h"
#include "od_smart_ptr.h"

class TestDrawing {
 public:
  TestDrawing() : m_services(OdRxObjectImpl<OdDbHostAppServices>::createObject()) {
    m_db = m_services->createDatabase(true);
  }

  OdDbDatabasePtr db() const { return m_db; }
  OdDbHostAppServices* services() const { return m_services.get(); }
  OdDbLayoutManagerPtr layoutManager() const { return m_services->layoutManager(); }
  OdDbPlotSettingsValidatorPtr validator() const { return m_services->plotSettingsValidator(); }

  // The layout's id, or the null id.
  OdDbObjectId layoutId(const OdString& name) const {
    return layoutManager()->findLayoutNamed(m_db.get(), name);
  }
  OdDbLayoutPtr layout(const OdString& name) const {
    OdDbObjectId id = layoutId(name);
    return id.isNull() ? OdDbLayoutPtr() : OdDbLayoutPtr(id.safeOpenObject(OdDb::kForWrite));
  }
  OdDbBlockTableRecordPtr blockRecordOf(const OdString& layoutName) const {
    return OdDbBlockTableRecordPtr(
        layout(layoutName)->getBlockTableRecordId().safeOpenObject(OdDb::kForWrite));
  }
  OdDbBlockTableRecordPtr modelSpace() const {
    return OdDbBlockTableRecordPtr(m_db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
  }

  // A new paper layout with the given tab order.
  OdDbLayoutPtr addPaperLayout(const OdString& name, int tabOrder) {
    OdDbObjectId id = layoutManager()->createLayout(m_db.get(), name);
    OdDbLayoutPtr created(id.safeOpenObject(OdDb::kForWrite));
    created->setTabOrder(tabOrder);
    return created;
  }

  static OdDbObjectId addLine(const OdDbBlockTableRecordPtr& record, const OdGePoint3d& start,
                              const OdGePoint3d& end,
                              OdDb::LineWeight lineWeight = OdDb::kLnWtByLayer) {
    OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
    line->setStartPoint(start);
    line->setEndPoint(end);
    OdDbObjectId id = record->appendOdDbEntity(line.get());
    line->setLineWeight(lineWeight);
    return id;
  }

  static OdDbObjectId addViewport(const OdDbBlockTableRecordPtr& record, const OdGePoint3d& center,
                                  double width, double height) {
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setCenterPoint(center);
    viewport->setWidth(width);
    viewport->setHeight(height);
    viewport->setViewCenter(OdGePoint2d(0.0, 0.0));
    viewport->setViewHeight(height);
    viewport->setOn();
    return record->appendOdDbEntity(viewport.get());
  }

 private:
  OdSmartPtr<OdDbHostAppServices> m_services;
  OdDbDatabasePtr m_db;
};

// Paper layouts created in one order and tab-ordered in another:
//   created: Layout1 (default), Empty, ViewportOnly, Content2
//   tabs:    Content2 = 1, Empty = 2, Layout1 = 3, ViewportOnly = 4
// Layout1 and Content2 hold lines; Empty holds nothing; ViewportOnly holds one viewport.
// Model space holds one line.
class LayoutScopeDrawing : public TestDrawing {
 public:
  LayoutScopeDrawing() {
    layout(L"Layout1")->setTabOrder(3);
    addLine(blockRecordOf(L"Layout1"), OdGePoint3d(10, 10, 0), OdGePoint3d(110, 60, 0));
    addPaperLayout(L"Empty", 2);
    addPaperLayout(L"ViewportOnly", 4);
    addViewport(blockRecordOf(L"ViewportOnly"), OdGePoint3d(100, 70, 0), 150, 100);
    addPaperLayout(L"Content2", 1);
    addLine(blockRecordOf(L"Content2"), OdGePoint3d(0, 0, 0), OdGePoint3d(50, 100, 0));
    addLine(modelSpace(), OdGePoint3d(0, 0, 0), OdGePoint3d(400, 100, 0));
  }
};

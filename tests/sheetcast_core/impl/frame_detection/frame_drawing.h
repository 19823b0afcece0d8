/*
 * Builds drawing databases in memory for the frame detection tests. FrameDrawing owns a host
 * services object and the database it creates. Its member functions add block records, paper
 * layouts, layers and the active view direction to that database, while the static helpers append
 * lines, polylines and block references to whichever record the caller passes: model space, a
 * block or a layout. Box is an axis-aligned rectangle. BoxesOf converts any result vector whose
 * items have an OdGeExtents2d member named extents. operator== and PrintTo let gtest compare and
 * print boxes.
 */
#pragma once
// Drawings built in memory for the frame detection tests: model space, blocks, references,
// layers, and the outlines that frames are drawn with.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <ostream>
#include <vector>

#include "db.h"
#include "ge_extents2d.h"

// Brace-initialised in the order left, bottom, right, top; nothing here requires left <= right or
// bottom <= top.
struct Box {
  double left;
  double bottom;
  double right;
  double top;
};

class FrameDrawing {
 public:
  FrameDrawing() { m_db = m_services.createDatabase(true); }

  OdDbDatabasePtr db() const { return m_db; }
  OdDbBlockTableRecordPtr modelSpace() const {
    // Each call opens the model space record for write anew.
    return OdDbBlockTableRecordPtr(m_db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
  }

  OdDbBlockTableRecordPtr addBlock(const OdString& name) {
    OdDbBlockTablePtr table(m_db->getBlockTableId().safeOpenObject(OdDb::kForWrite));
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(name);
    // Adding the record to the block table gives it the object id that addReference later passes
    // to setBlockTableRecord.
    table->add(block.get());
    return block;
  }

  // A new paper layout's block record.
  OdDbBlockTableRecordPtr addPaperLayout(const OdString& name) {
    // The layout manager creates the layout, and the layout's own block record is returned so that
    // references can be added to it.
    const OdDbObjectId layoutId = m_services.layoutManager()->createLayout(m_db.get(), name);
    OdDbLayoutPtr layout(layoutId.safeOpenObject(OdDb::kForRead));
    return OdDbBlockTableRecordPtr(layout->getBlockTableRecordId().safeOpenObject(OdDb::kForWrite));
  }

  OdDbObjectId addLayer(const OdString& name, bool off, bool frozen) {
    OdDbLayerTablePtr table(m_db->getLayerTableId().safeOpenObject(OdDb::kForWrite));
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    layer->setIsOff(off);
    layer->setIsFrozen(frozen);
    // The returned id is what callers pass to setLayer on an entity.
    return table->add(layer.get());
  }

  void setActiveViewDirection(const OdGeVector3d& direction) {
    OdDbViewportTablePtr table(m_db->getViewportTableId().safeOpenObject(OdDb::kForWrite));
    OdDbViewportTableRecordPtr active(table->getActiveViewportId().safeOpenObject(OdDb::kForWrite));
    // Changes the view direction of the active viewport's table record.
    active->setViewDirection(direction);
  }

  static OdDbEntityPtr addLine(const OdDbBlockTableRecordPtr& record, const OdGePoint3d& start,
                               const OdGePoint3d& end) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(start);
    line->setEndPoint(end);
    record->appendOdDbEntity(line.get());
    return line;
  }

  static void addLine2d(const OdDbBlockTableRecordPtr& record, double x1, double y1, double x2, double y2) {
    // The line lies in the z = 0 plane.
    addLine(record, OdGePoint3d(x1, y1, 0), OdGePoint3d(x2, y2, 0));
  }

  // The four sides of the box as separate lines.
  static void addLineBox(const OdDbBlockTableRecordPtr& record, const Box& box) {
    // When left < right and bottom < top, the sides run counter-clockwise, each starting where the
    // previous one ended.
    addLine2d(record, box.left, box.bottom, box.right, box.bottom);
    addLine2d(record, box.right, box.bottom, box.right, box.top);
    addLine2d(record, box.right, box.top, box.left, box.top);
    addLine2d(record, box.left, box.top, box.left, box.bottom);
  }

  static OdDbPolylinePtr addPolyline(const OdDbBlockTableRecordPtr& record,
                                     const std::vector<OdGePoint2d>& points, bool closed) {
    OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    for (unsigned i = 0; i < points.size(); ++i) {
      // Vertex i is inserted at index i, keeping the given order; a closed polyline also has the
      // segment from the last vertex back to the first.
      polyline->addVertexAt(i, points[i]);
    }
    polyline->setClosed(closed);
    record->appendOdDbEntity(polyline.get());
    return polyline;
  }

  static OdDbPolylinePtr addPolylineBox(const OdDbBlockTableRecordPtr& record, const Box& box) {
    // The corners go counter-clockwise from bottom left and the polyline is closed, so the left
    // side is the closing segment; the segment starting at vertex 1 is the right side.
    return addPolyline(record,
                       {OdGePoint2d(box.left, box.bottom), OdGePoint2d(box.right, box.bottom),
                        OdGePoint2d(box.right, box.top), OdGePoint2d(box.left, box.top)},
                       true);
  }

  static OdDbBlockReferencePtr addReference(const OdDbBlockTableRecordPtr& record,
                                            const OdDbBlockTableRecordPtr& block,
                                            const OdGePoint3d& position,
                                            const OdGeScale3d& scale = OdGeScale3d(1.0),
                                            double rotation = 0.0) {
    // The defaults give an unscaled, unrotated reference; the rotation is in radians.
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(block->objectId());
    reference->setPosition(position);
    reference->setScaleFactors(scale);
    reference->setRotation(rotation);
    record->appendOdDbEntity(reference.get());
    return reference;
  }

 private:
  // Declared before m_db, so it is constructed before the database is created and destroyed after
  // the database is released.
  OdStaticRxObject<OdDbHostAppServices> m_services;
  OdDbDatabasePtr m_db;
};

template <typename T>
std::vector<Box> BoxesOf(const std::vector<T>& items) {
  std::vector<Box> boxes;
  for (const T& item : items) {
    const OdGeExtents2d& e = item.extents;
    boxes.push_back(Box{e.minPoint().x, e.minPoint().y, e.maxPoint().x, e.maxPoint().y});
  }
  return boxes;
}

inline bool operator==(const Box& a, const Box& b) {
  // Each coordinate may differ by at most 1e-9 in absolute terms; a NaN in either box makes the
  // boxes unequal.
  const double tol = 1e-9;
  return std::fabs(a.left - b.left) <= tol && std::fabs(a.bottom - b.bottom) <= tol &&
         std::fabs(a.right - b.right) <= tol && std::fabs(a.top - b.top) <= tol;
}

// gtest finds this function and uses it to print a Box in failure messages.
inline void PrintTo(const Box& box, std::ostream* out) {
  *out << "(" << box.left << ", " << box.bottom << ")-(" << box.right << ", " << box.top << ")";
}

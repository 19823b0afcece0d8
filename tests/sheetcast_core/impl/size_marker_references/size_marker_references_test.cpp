// Size-marker references: which references count, and which one decides a rectangle's scale.
#include <gtest/gtest.h>

#include <vector>

#include "db_block_reference.h"
#include "db_curves.h"
#include "impl/size_marker_references.h"
#include "test_drawing.h"

namespace {

// A block of the given name holding a circle of radius 5 about its base point.
OdDbObjectId addBlock(TestDrawing& drawing, const OdString& name) {
  OdDbBlockTablePtr blocks = drawing.db()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(name);
  const OdDbObjectId blockId = blocks->add(block.get());
  OdSmartPtr<OdDbCircle> circle = OdDbCircle::createObject();
  circle->setRadius(5);
  block->appendOdDbEntity(circle.get());
  return blockId;
}

void addReference(TestDrawing& drawing, OdDbObjectId blockId, const OdGePoint3d& position,
                  double scale) {
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(blockId);
  reference->setPosition(position);
  reference->setScaleFactors(OdGeScale3d(scale, scale, scale));
  drawing.modelSpace()->appendOdDbEntity(reference.get());
}

DetectedRect rectangle(double minX, double minY, double maxX, double maxY) {
  DetectedRect rect;
  rect.extents.set(OdGePoint2d(minX, minY), OdGePoint2d(maxX, maxY));
  rect.layoutName = "Model";
  return rect;
}

// In record order: a marker of scale 0 and one of scale -3 (size 3) inside (0,0)-(100,100), a
// reference of another block there, a reference whose block is gone, and a marker of scale 2
// whose centre lies on the edge of (100,0)-(200,100).
TEST(SizeMarkerReferences, FirstUsableMarkerInsideDecides) {
  TestDrawing drawing;
  const OdDbObjectId marker = addBlock(drawing, L"mark");
  const OdDbObjectId other = addBlock(drawing, L"OTHER");
  addReference(drawing, marker, OdGePoint3d(50, 50, 0), 0.0);
  addReference(drawing, other, OdGePoint3d(40, 40, 0), 7.0);
  addReference(drawing, OdDbObjectId(), OdGePoint3d(45, 45, 0), 9.0);
  addReference(drawing, marker, OdGePoint3d(60, 60, 0), -3.0);
  addReference(drawing, marker, OdGePoint3d(200, 50, 0), 2.0);

  const std::vector<SizeMarkerReference> references =
      CollectSizeMarkerReferences(drawing.db(), "Model", L"MARK");
  ASSERT_EQ(references.size(), 2u);
  EXPECT_EQ(GetBlockScaleInRect(references, rectangle(0, 0, 100, 100)), 3.0);
  EXPECT_EQ(GetBlockScaleInRect(references, rectangle(100, 0, 200, 100)), 2.0);
  EXPECT_EQ(GetBlockScaleInRect(references, rectangle(300, 0, 400, 100)), 0.0);

  EXPECT_TRUE(CollectSizeMarkerReferences(drawing.db(), "Model", L"").empty());
  EXPECT_TRUE(CollectSizeMarkerReferences(OdDbDatabasePtr(), "Model", L"MARK").empty());
  EXPECT_TRUE(CollectSizeMarkerReferences(drawing.db(), "No Such Layout", L"MARK").empty());
}

}  // namespace

// Drawings built to make frame detection run away: references that nest into themselves, very
// deep or very wide nesting, extreme and invalid coordinates. Each must end with a sensible
// (often empty) result; the test's time limit guards against a hang.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "frame_drawing.h"
#include "impl/FrameDetector_Tarvik.h"
#include "impl/RectDetector.h"

namespace {

std::vector<Box> Rects(const FrameDrawing& drawing) {
  return BoxesOf(RectDetector().DetectRects(drawing.db(), "Model", 0.1));
}

std::vector<Box> FrameBlocks(const FrameDrawing& drawing, const std::wstring& name) {
  return BoxesOf(sheetcast::FrameDetector_Tarvik().DetectFrames(drawing.db(), L"Model", {name}));
}

TEST(HostileDrawings, BlockThatInsertsItself) {
  FrameDrawing drawing;
  OdDbBlockTableRecordPtr loop = drawing.addBlock(L"Loop");
  FrameDrawing::addLineBox(loop, {0, 0, 100, 50});
  FrameDrawing::addReference(loop, loop, OdGePoint3d(10, 10, 0), OdGeScale3d(0.5));
  FrameDrawing::addReference(drawing.modelSpace(), loop, OdGePoint3d(0, 0, 0));
  EXPECT_EQ(Rects(drawing), std::vector<Box>({{0, 0, 100, 50}}));
  EXPECT_EQ(FrameBlocks(drawing, L"loop"), std::vector<Box>({{0, 0, 100, 50}}));
}

TEST(HostileDrawings, BlocksThatInsertEachOther) {
  FrameDrawing drawing;
  OdDbBlockTableRecordPtr first = drawing.addBlock(L"First");
  OdDbBlockTableRecordPtr second = drawing.addBlock(L"Second");
  FrameDrawing::addLineBox(first, {0, 0, 100, 50});
  FrameDrawing::addReference(first, second, OdGePoint3d(200, 0, 0));
  FrameDrawing::addLineBox(second, {0, 0, 100, 50});
  FrameDrawing::addReference(second, first, OdGePoint3d(200, 0, 0));
  FrameDrawing::addReference(drawing.modelSpace(), first, OdGePoint3d(0, 0, 0));
  // The path stops where a block would enter itself again: First, Second, then nothing more.
  EXPECT_EQ(Rects(drawing), std::vector<Box>({{0, 0, 100, 50}, {200, 0, 300, 50}}));
  EXPECT_FALSE(FrameBlocks(drawing, L"First").empty());
}

TEST(HostileDrawings, ChainTenThousandDeep) {
  FrameDrawing drawing;
  const int depth = 10000;
  std::vector<OdDbBlockTableRecordPtr> chain;
  for (int i = 0; i < depth; ++i) {
    chain.push_back(drawing.addBlock(OdString((L"Level" + std::to_wstring(i)).c_str())));
    FrameDrawing::addLineBox(chain.back(), {0, 0, 100, 50});
  }
  for (int i = 0; i + 1 < depth; ++i) {
    FrameDrawing::addReference(chain[i], chain[i + 1], OdGePoint3d(0, 100, 0));
  }
  FrameDrawing::addReference(drawing.modelSpace(), chain.front(), OdGePoint3d(0, 0, 0));
  // The levels above the nesting bound are found, one rectangle each, the deeper ones are not.
  const std::vector<Box> found = Rects(drawing);
  EXPECT_GE(found.size(), 10u);
  EXPECT_LE(found.size(), 20u);
  EXPECT_EQ(FrameBlocks(drawing, L"Level0").size(), 1u);
}

// Every block holds ten references to the next: 10^12 paths if nothing stopped the descent.
TEST(HostileDrawings, FanOutOfReferences) {
  FrameDrawing drawing;
  const int levels = 12;
  std::vector<OdDbBlockTableRecordPtr> fan;
  for (int i = 0; i < levels; ++i) {
    fan.push_back(drawing.addBlock(OdString((L"Fan" + std::to_wstring(i)).c_str())));
    FrameDrawing::addLineBox(fan.back(), {0, 0, 100, 50});
  }
  for (int i = 0; i + 1 < levels; ++i) {
    for (int k = 0; k < 10; ++k) {
      FrameDrawing::addReference(fan[i], fan[i + 1], OdGePoint3d(0, 0, 0));
    }
  }
  FrameDrawing::addReference(drawing.modelSpace(), fan.front(), OdGePoint3d(0, 0, 0));
  EXPECT_EQ(Rects(drawing), std::vector<Box>({{0, 0, 100, 50}}));
}

// A million references of one sheet block on a grid.
TEST(HostileDrawings, MillionReferencesOfOneBlock) {
  FrameDrawing drawing;
  OdDbBlockTableRecordPtr sheet = drawing.addBlock(L"Sheet");
  FrameDrawing::addLineBox(sheet, {0, 0, 100, 50});
  OdDbBlockTableRecordPtr model = drawing.modelSpace();
  model->reserveEntities(1000000);
  for (int i = 0; i < 1000000; ++i) {
    FrameDrawing::addReference(model, sheet, OdGePoint3d((i % 1000) * 200.0, (i / 1000) * 100.0, 0));
  }
  // The descent stops once its budget is spent: the sheets found first, not a million.
  const std::vector<Box> found = Rects(drawing);
  EXPECT_FALSE(found.empty());
  EXPECT_LT(found.size(), 1000000u);
  EXPECT_EQ(found.front(), (Box{0, 0, 100, 50}));
  // Every reference is looked at, none is a frame block.
  EXPECT_TRUE(FrameBlocks(drawing, L"Frame").empty());
}

TEST(HostileDrawings, ExtremeAndInvalidCoordinates) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  FrameDrawing drawing;
  OdDbBlockTableRecordPtr model = drawing.modelSpace();
  FrameDrawing::addLineBox(model, {-1e308, -1e308, 1e308, 1e308});
  FrameDrawing::addLineBox(model, {1e308, 1e308, -1e308, -1e308});
  FrameDrawing::addPolylineBox(model, {-1e308, -1e308, 1e308, 1e308});
  FrameDrawing::addLineBox(model, {nan, 0, 100, 50});
  FrameDrawing::addPolylineBox(model, {0, nan, 100, 50});
  FrameDrawing::addLineBox(model, {0, 0, inf, 50});
  FrameDrawing::addPolylineBox(model, {-inf, 0, 100, 50});
  OdDbBlockTableRecordPtr block = drawing.addBlock(L"Far");
  FrameDrawing::addLineBox(block, {0, 0, 100, 50});
  FrameDrawing::addReference(model, block, OdGePoint3d(1e308, 1e308, 0), OdGeScale3d(1e308));
  FrameDrawing::addReference(model, block, OdGePoint3d(nan, 0, 0));
  FrameDrawing::addReference(model, block, OdGePoint3d(0, 0, 0), OdGeScale3d(nan));
  FrameDrawing::addLineBox(model, {0, 0, 100, 50});
  for (const Box& box : Rects(drawing)) {
    EXPECT_TRUE(std::isfinite(box.left) && std::isfinite(box.bottom) && std::isfinite(box.right) &&
                std::isfinite(box.top));
  }
  for (const Box& box : FrameBlocks(drawing, L"Far")) {
    EXPECT_TRUE(std::isfinite(box.left) && std::isfinite(box.bottom) && std::isfinite(box.right) &&
                std::isfinite(box.top));
  }
}

}  // namespace

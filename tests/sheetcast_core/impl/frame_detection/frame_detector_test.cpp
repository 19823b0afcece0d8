/*
 * Tests FrameDetector_Tarvik::DetectFrames on drawings built in memory: which block references in
 * one layout count as frames, and the extents, scale, block name and layout name each one gives.
 * FrameBlockDrawing adds a block holding a closed 420 x 297 polyline and a Detect shortcut. Each
 * test adds references, runs detection, and compares BoxesOf the result with expected boxes. The
 * tests expect names matched ignoring case, one frame per reference even when several names match,
 * and only the top-level references of the named layout. A null database or an unknown layout
 * gives no frames.
 */
#include "impl/FrameDetector_Tarvik.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame_drawing.h"

namespace {

using sheetcast::DetectedFrame_Tarvik;
using sheetcast::FrameDetector_Tarvik;

// A drawing with the frame block "A3-Rahmen" (a 420 x 297 outline from the origin).
class FrameBlockDrawing : public FrameDrawing {
 public:
  // The FrameDrawing base is built before this initializer runs, so addBlock has a database to add
  // the block to.
  FrameBlockDrawing() : frame(addBlock(L"A3-Rahmen")) { addPolylineBox(frame, {0, 0, 420, 297}); }

  // The default name is lowercase while the block is "A3-Rahmen", so every default call also
  // checks that matching ignores case.
  std::vector<DetectedFrame_Tarvik> Detect(const std::vector<std::wstring>& names = {L"a3-rahmen"},
                                           const std::wstring& layout = L"Model") {
    return FrameDetector_Tarvik().DetectFrames(db(), layout, names);
  }

  // The write-opened frame block record that tests pass to addReference.
  OdDbBlockTableRecordPtr frame;
};

// One reference placed at (1000, 0, 0) with these factors and rotation, and the scale and extents
// the detector must report for it.
struct ScaleCase {
  OdGeScale3d factors;
  double rotation;
  double scale;
  Box extents;
};

TEST(FrameDetector_Tarvik, ExtentsAndScaleOfEachReference) {
  // acos(0) is pi/2, a quarter turn in radians.
  const double quarterTurn = std::acos(0.0);
  // Extents use the factors as given: 50 gives right 1000 + 420 * 50 = 22000 and top 297 * 50 =
  // 14850, and -50 on x mirrors the frame to 1000 - 21000 = -20000 .. 1000. The reported scale is
  // the largest absolute factor, z included, as the rows (1, 1, 3) and (-50, 50, 50) show. Factors
  // of 1e-7 report scale 1 while 1e-6 reports 1e-6. A quarter turn maps the corner (420, 297) to
  // (-297, 420), giving x 703 .. 1000.
  const std::vector<ScaleCase> cases = {
      {OdGeScale3d(1.0), 0.0, 1.0, {1000, 0, 1420, 297}},
      {OdGeScale3d(50.0), 0.0, 50.0, {1000, 0, 22000, 14850}},
      {OdGeScale3d(-50, 50, 50), 0.0, 50.0, {-20000, 0, 1000, 14850}},
      {OdGeScale3d(2, 1, 1), 0.0, 2.0, {1000, 0, 1840, 297}},
      {OdGeScale3d(1, 1, 3), 0.0, 3.0, {1000, 0, 1420, 297}},
      {OdGeScale3d(0.5), 0.0, 0.5, {1000, 0, 1210, 148.5}},
      {OdGeScale3d(1e-7), 0.0, 1.0, {1000, 0, 1000 + 420e-7, 297e-7}},
      {OdGeScale3d(1e-6), 0.0, 1e-6, {1000, 0, 1000 + 420e-6, 297e-6}},
      {OdGeScale3d(1.0), quarterTurn, 1.0, {703, 0, 1000, 420}},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.factors.sx << ", " << c.factors.sy << ", " << c.factors.sz);
    FrameBlockDrawing drawing;
    FrameDrawing::addReference(drawing.modelSpace(), drawing.frame, OdGePoint3d(1000, 0, 0), c.factors, c.rotation);
    const std::vector<DetectedFrame_Tarvik> frames = drawing.Detect();
    ASSERT_EQ(frames.size(), 1u);
    const Box found = BoxesOf(frames)[0];
    EXPECT_NEAR(found.left, c.extents.left, 1e-6);
    EXPECT_NEAR(found.bottom, c.extents.bottom, 1e-6);
    EXPECT_NEAR(found.right, c.extents.right, 1e-6);
    EXPECT_NEAR(found.top, c.extents.top, 1e-6);
    // The scale is compared exactly, not within a tolerance.
    EXPECT_EQ(frames[0].scale, c.scale);
    EXPECT_EQ(frames[0].blockName, L"A3-Rahmen");
    EXPECT_EQ(frames[0].layoutName, L"Model");
  }
}

TEST(FrameDetector_Tarvik, ZeroScaleFactorsGiveScaleOne) {
  FrameBlockDrawing drawing;
  // All three factors are zero, so the block's outline collapses onto the insertion point.
  FrameDrawing::addReference(drawing.modelSpace(), drawing.frame, OdGePoint3d(0, 0, 0), OdGeScale3d(0, 0, 0));
  // The reference has no area but its extents are a point: it is still a frame of scale 1.
  const std::vector<DetectedFrame_Tarvik> frames = drawing.Detect();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].scale, 1.0);
}

TEST(FrameDetector_Tarvik, MatchesNamesIgnoringCaseOneFramePerReferenceInPageOrder) {
  FrameBlockDrawing drawing;
  OdDbBlockTableRecordPtr model = drawing.modelSpace();
  OdDbBlockTableRecordPtr other = drawing.addBlock(L"Detail");
  FrameDrawing::addPolylineBox(other, {0, 0, 10, 10});
  FrameDrawing::addReference(model, drawing.frame, OdGePoint3d(500, 0, 0));
  FrameDrawing::addReference(model, other, OdGePoint3d(0, 0, 0));
  // Even though this reference is invisible, the expected list still holds its box (0, 0, 420,
  // 297).
  FrameDrawing::addReference(model, drawing.frame, OdGePoint3d(0, 0, 0))->setVisibility(OdDb::kInvisible);
  FrameDrawing::addReference(model, drawing.frame, OdGePoint3d(0, 400, 0))
      ->setLayer(drawing.addLayer(L"Off", true, true));
  FrameDrawing::addReference(model, drawing.frame, OdGePoint3d(0, 400, 0));
  // A frame block inside another block is not looked at.
  OdDbBlockTableRecordPtr holder = drawing.addBlock(L"Holder");
  FrameDrawing::addReference(holder, drawing.frame, OdGePoint3d(0, 0, 0));
  FrameDrawing::addReference(model, holder, OdGePoint3d(0, 1000, 0));

  // Two names match the same block, yet each reference gives one frame. The expected order is page
  // order: the y 400 row first, then the y 0 row left to right. The Detail reference and the
  // Holder reference at y 1000 give nothing.
  const std::vector<DetectedFrame_Tarvik> frames = drawing.Detect({L"A3-RAHMEN", L"a3-rahmen", L"Nothing"});
  EXPECT_EQ(BoxesOf(frames), std::vector<Box>({{0, 400, 420, 697}, {0, 400, 420, 697}, {0, 0, 420, 297},
                                               {500, 0, 920, 297}}));
  EXPECT_TRUE(drawing.Detect({}).empty());
  EXPECT_TRUE(drawing.Detect({L"Nothing"}).empty());
}

// Model finds only the model space reference; the paper layout is found by its name, and its frame
// carries that layoutName.
TEST(FrameDetector_Tarvik, LayoutsByName) {
  FrameBlockDrawing drawing;
  FrameDrawing::addReference(drawing.modelSpace(), drawing.frame, OdGePoint3d(0, 0, 0));
  FrameDrawing::addReference(drawing.addPaperLayout(L"Blatt 1"), drawing.frame, OdGePoint3d(5, 5, 0));
  EXPECT_EQ(BoxesOf(drawing.Detect()), std::vector<Box>({{0, 0, 420, 297}}));
  const std::vector<DetectedFrame_Tarvik> paper = drawing.Detect({L"A3-Rahmen"}, L"Blatt 1");
  EXPECT_EQ(BoxesOf(paper), std::vector<Box>({{5, 5, 425, 302}}));
  ASSERT_EQ(paper.size(), 1u);
  EXPECT_EQ(paper[0].layoutName, L"Blatt 1");
  EXPECT_TRUE(drawing.Detect({L"A3-Rahmen"}, L"Nowhere").empty());
  // A null database gives an empty result instead of failing.
  EXPECT_TRUE(FrameDetector_Tarvik().DetectFrames(OdDbDatabasePtr(), L"Model", {L"A3-Rahmen"}).empty());
}

// Skipped references: Empty has no entities, Erased was erased after being referenced, and Huge's
// ±1e308 line scaled by 10 goes beyond double range. The dangling reference has no block record at
// all, and listing L"" must not make it match.
TEST(FrameDetector_Tarvik, ReferencesWithoutUsableBlockAreSkipped) {
  FrameBlockDrawing drawing;
  OdDbBlockTableRecordPtr model = drawing.modelSpace();
  OdDbBlockTableRecordPtr empty = drawing.addBlock(L"Empty");
  OdDbBlockTableRecordPtr erased = drawing.addBlock(L"Erased");
  FrameDrawing::addPolylineBox(erased, {0, 0, 10, 10});
  OdDbBlockTableRecordPtr huge = drawing.addBlock(L"Huge");
  FrameDrawing::addLine2d(huge, -1e308, 0, 1e308, 0);
  FrameDrawing::addReference(model, empty, OdGePoint3d(0, 0, 0));
  FrameDrawing::addReference(model, erased, OdGePoint3d(0, 0, 0));
  FrameDrawing::addReference(model, huge, OdGePoint3d(0, 0, 0), OdGeScale3d(10.0));
  OdDbBlockReferencePtr dangling = OdDbBlockReference::createObject();
  model->appendOdDbEntity(dangling.get());
  // The block is erased only after the reference is created, so the reference points at an erased
  // record.
  erased->erase();
  FrameDrawing::addReference(model, drawing.frame, OdGePoint3d(0, 0, 0));
  const std::vector<DetectedFrame_Tarvik> frames =
      drawing.Detect({L"Empty", L"Erased", L"Huge", L"A3-Rahmen", L""});
  EXPECT_EQ(BoxesOf(frames), std::vector<Box>({{0, 0, 420, 297}}));
}

}  // namespace

// Frames of DXF drawings written by the reader's fixture generator, read through the reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dxf_reader.h"
#include "frame_drawing.h"
#include "impl/FrameDetector_Tarvik.h"
#include "impl/RectDetector.h"

namespace {

class FrameFixtures : public ::testing::Test {
 protected:
  OdDbDatabasePtr Read(const std::string& name) {
    const std::string path = std::string(SHEETCAST_READER_FIXTURES) + "/" + name;
    OdDbDatabasePtr db = odDxfReadFile(OdString(path.c_str()), &m_services);
    EXPECT_FALSE(db.isNull()) << path;
    return db;
  }

  std::vector<Box> Rects(const std::string& name) {
    OdDbDatabasePtr db = Read(name);
    return db.isNull() ? std::vector<Box>() : BoxesOf(RectDetector().DetectRects(db, "Model", 0.1));
  }

 private:
  OdStaticRxObject<OdDbHostAppServices> m_services;
};

// Two rows of three 420 x 297 sheets, 30 apart: the upper row first, each left to right.
const std::vector<Box> kSixSheets = {{0, 330, 420, 627}, {450, 330, 870, 627}, {900, 330, 1320, 627},
                                     {0, 0, 420, 297},   {450, 0, 870, 297},   {900, 0, 1320, 297}};

TEST_F(FrameFixtures, SixSheetsAsPolylinesAndAsLines) {
  EXPECT_EQ(Rects("frames_six_polylines.dxf"), kSixSheets);
  EXPECT_EQ(Rects("frames_six_lines.dxf"), kSixSheets);
}

// Touching rows count as one row, so the four sheets come column by column.
TEST_F(FrameFixtures, FourSheetsEdgeToEdge) {
  EXPECT_EQ(Rects("frames_edge_to_edge.dxf"),
            std::vector<Box>({{0, 297, 420, 594}, {0, 0, 420, 297}, {420, 297, 840, 594}, {420, 0, 840, 297}}));
}

TEST_F(FrameFixtures, OldStyle2DPolylineFrames) {
  EXPECT_EQ(Rects("frames_r12.dxf"), std::vector<Box>({{0, 0, 420, 297}, {500, 0, 920, 297}}));
}

TEST_F(FrameFixtures, FrameBlocksAtThreeScales) {
  OdDbDatabasePtr db = Read("frame_blocks_scaled.dxf");
  ASSERT_FALSE(db.isNull());
  const std::vector<sheetcast::DetectedFrame_Tarvik> frames =
      sheetcast::FrameDetector_Tarvik().DetectFrames(db, L"Model", {L"RAHMEN_A4"});
  EXPECT_EQ(BoxesOf(frames), std::vector<Box>({{0, 0, 210, 297}, {300, 0, 720, 594}, {800, 0, 905, 148.5}}));
  std::vector<double> scales;
  for (const sheetcast::DetectedFrame_Tarvik& frame : frames) {
    scales.push_back(frame.scale);
    EXPECT_EQ(frame.blockName, L"Rahmen_A4");
  }
  EXPECT_EQ(scales, std::vector<double>({1.0, 2.0, 0.5}));
}

}  // namespace

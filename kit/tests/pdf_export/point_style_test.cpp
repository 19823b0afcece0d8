// Points drawn in the drawing's point style: the figure of PDMODE at the size of PDSIZE (drawing
// units, or a share of the view's height when 0 or negative).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "db_block_table.h"
#include "db_point_entities.h"
#include "drawing_builder.h"
#include "pdf_probe.h"

namespace {

using TD_PDF_2D_EXPORT::PDFExportParams;
using namespace pdf_test;

struct Probe {
  double x, y;  // drawing units (the page shows 0..100 x 0..50)
  bool ink;
};

class PointStyleExport : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(runTime.exporter().isNull());
    exportFramedModel(drawing, params, 100, 50);
    OdDbPointPtr point = OdDbPoint::createObject();
    point->setDatabaseDefaults(drawing.database());
    point->setPosition(OdGePoint3d(50, 25, 0));
    point->setColorIndex(7);
    OdDbBlockTableRecordPtr record = drawing.modelSpace().safeOpenObject();
    pointId = record->appendOdDbEntity(point.get());
    path = pdf_probe::temporaryPath("points") + ".pdf";
  }
  void TearDown() override { std::remove(path.c_str()); }

  // Ink within a pixel of the probe.
  static bool inkNear(const pdf_probe::Raster& page, double x, double y) { return page.inkNear(x, y, 100, 50); }

  pdf_probe::Raster exportAndRender() {
    const OdUInt32 code = exportTo(*runTime.exporter(), params, path);
    EXPECT_EQ(code, 0u) << OdAnsiString(runTime.exporter()->exportPdfErrorCode(code)).c_str();
    return pdf_probe::render(path, 1, 100);
  }

  RunTime runTime;
  Drawing drawing;
  OdDbObjectId pointId;
  PDFExportParams params;
  std::string path;
};

TEST_F(PointStyleExport, FiguresAndSizes) {
  const struct {
    int mode;
    double size;
    std::vector<Probe> probes;
  } cases[] = {
      {0, 10, {{50, 25, true}, {53, 25, false}}},                                     // a dot
      {1, 10, {{50, 25, false}, {53, 25, false}}},                                    // nothing
      {2, 10, {{54, 25, true}, {50, 29, true}, {54, 29, false}}},                     // plus
      {3, 10, {{53.5, 28.5, true}, {46.5, 21.5, true}, {54, 25, false}}},            // cross
      {4, 10, {{50, 29, true}, {50, 21, false}}},                                     // tick upwards
      {34, 10, {{53.54, 28.54, true}, {54, 25, true}, {52, 27, false}}},             // plus in a circle
      {65, 10, {{55, 28, true}, {52, 30, true}, {50, 25, false}}},                   // square alone
      {3, -20, {{53.5, 28.5, true}, {54, 25, false}}},                                // 20 % of 50 units
      {2, 0, {{51, 25, true}, {54, 25, false}}},                                      // 5 % of 50 units
  };
  for (const auto& entry : cases) {
    drawing.database()->setPDMODE(static_cast<OdInt16>(entry.mode));
    drawing.database()->setPDSIZE(entry.size);
    const pdf_probe::Raster page = exportAndRender();
    ASSERT_FALSE(page.empty());
    for (const Probe& probe : entry.probes) {
      EXPECT_EQ(inkNear(page, probe.x, probe.y), probe.ink)
          << "PDMODE " << entry.mode << " PDSIZE " << entry.size << " at " << probe.x << "," << probe.y;
    }
  }
}

// The figure is square to the coordinate system the point was drawn in: turned clockwise by the
// stored angle from the X axis of the point's plane (its normal).
TEST_F(PointStyleExport, FiguresTurnWithThePointsAngleAndPlane) {
  constexpr double kDegree = 3.14159265358979323846 / 180.0;
  const struct {
    int mode;
    double angle;  // degrees, as stored
    OdGeVector3d normal;
    std::vector<Probe> probes;
  } cases[] = {
      {4, 90, OdGeVector3d::kZAxis, {{54, 25, true}, {50, 29, false}, {46, 25, false}}},    // tick to +x
      {4, -90, OdGeVector3d::kZAxis, {{46, 25, true}, {50, 29, false}, {54, 25, false}}},   // tick to -x
      {2, 45, OdGeVector3d::kZAxis, {{53.5, 28.5, true}, {46.5, 21.5, true}, {54, 25, false}}},  // plus as a cross
      {65, 45, OdGeVector3d::kZAxis, {{57, 25, true}, {55, 28, false}}},                   // square on its corner
      // Seen from below the plane's X axis runs to -x: the same angle turns the tick to -x.
      {4, 90, -OdGeVector3d::kZAxis, {{46, 25, true}, {50, 29, false}, {54, 25, false}}},
  };
  drawing.database()->setPDSIZE(10);
  for (const auto& entry : cases) {
    drawing.database()->setPDMODE(static_cast<OdInt16>(entry.mode));
    auto* point = static_cast<OdDbPoint*>(pointId.object());
    point->setEcsRotation(entry.angle * kDegree);
    point->setNormal(entry.normal);
    const pdf_probe::Raster page = exportAndRender();
    ASSERT_FALSE(page.empty());
    for (const Probe& probe : entry.probes) {
      EXPECT_EQ(inkNear(page, probe.x, probe.y), probe.ink)
          << "PDMODE " << entry.mode << " angle " << entry.angle << " normal z " << entry.normal.z << " at "
          << probe.x << "," << probe.y;
    }
  }
}

}  // namespace

// A viewport draws only the model entities that can show in it: a page of one frame carries
// nothing of the other frames, while whatever reaches into the view, however little, is drawn.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "db_block_table.h"
#include "db_construction_lines.h"
#include "db_curves.h"
#include "db_heavy_polylines.h"
#include "db_layout.h"
#include "db_text.h"
#include "db_viewport.h"
#include "drawing_builder.h"
#include "pdf_probe.h"

namespace {

using TD_PDF_2D_EXPORT::PDFExportParams;
using namespace pdf_test;

// The stroke or fill operator of a colour ("1 0 0" for red, "0.5" for a grey) in a content stream.
bool usesColour(const std::string& content, const std::string& rgb) {
  for (const char* op : {" RG", " rg", " G", " g"}) {
    const std::string text = rgb + op;
    for (std::size_t at = content.find(text); at != std::string::npos; at = content.find(text, at + 1)) {
      if (at == 0 || content[at - 1] == '\n') return true;  // colour operators start a line
    }
  }
  return false;
}

void append(Drawing& drawing, OdDbEntity* entity, int colorIndex) {
  entity->setDatabaseDefaults(drawing.database());
  entity->setColorIndex(static_cast<OdUInt16>(colorIndex));
  OdDbBlockTableRecordPtr model = drawing.modelSpace().safeOpenObject();
  model->appendOdDbEntity(entity);
}

// A paper layout of a 100 x 100 page whose one viewport fills it and shows the model square of
// side 100 centred on viewCenter.
OdDbViewport* addFramePage(Drawing& drawing, const OdString& name, const OdGePoint2d& viewCenter) {
  const OdDbObjectId paper = drawing.paperSpace(name);
  const OdDbObjectId id = drawing.addViewport(paper, OdGePoint3d(50, 50, 0), 100, 100, viewCenter, 100);
  drawing.layout(name)->setPrintLineweights(true);
  return static_cast<OdDbViewport*>(id.object());
}

class ViewportCulling : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(runTime.exporter().isNull());
    params.setDatabase(drawing.database());
    // Zoom to the paper's extents (the viewport's frame), content uncompressed.
    params.setExportFlags(static_cast<PDFExportParams::PDFExportFlags>(PDFExportParams::kDefault &
                                                                       ~PDFExportParams::kFlateCompression));
    path = pdf_probe::temporaryPath("culling") + ".pdf";
  }
  void TearDown() override { std::remove(path.c_str()); }

  void exportLayouts(std::initializer_list<const wchar_t*> names) {
    for (const wchar_t* name : names) {
      params.layouts().append(OdString(name));
      params.pageParams().append(OdGsPageParams(100, 100));
    }
    const OdUInt32 code = exportTo(*runTime.exporter(), params, path);
    ASSERT_EQ(code, 0u) << OdAnsiString(runTime.exporter()->exportPdfErrorCode(code)).c_str();
  }

  RunTime runTime;
  Drawing drawing;
  PDFExportParams params;
  std::string path;
};

// Two frames side by side, red and blue: each page's content holds its own frame's colour only,
// and it is as short as a page of one frame.
TEST_F(ViewportCulling, AFramePageCarriesOnlyItsOwnFramesEntities) {
  for (int i = 0; i < 200; ++i) {
    drawing.addLine(drawing.modelSpace(), OdGePoint3d(10, 10 + i * 0.4, 0), OdGePoint3d(90, 10 + i * 0.4, 0), 1);
    drawing.addLine(drawing.modelSpace(), OdGePoint3d(1010, 10 + i * 0.4, 0), OdGePoint3d(1090, 10 + i * 0.4, 0), 5);
  }
  addFramePage(drawing, L"Left", OdGePoint2d(50, 50));
  addFramePage(drawing, L"Right", OdGePoint2d(1050, 50));
  exportLayouts({L"Left", L"Right"});
  const std::string left = pdf_probe::pageContent(path, 1);
  const std::string right = pdf_probe::pageContent(path, 2);
  EXPECT_TRUE(usesColour(left, "1 0 0"));
  EXPECT_FALSE(usesColour(left, "0 0 1"));
  EXPECT_TRUE(usesColour(right, "0 0 1"));
  EXPECT_FALSE(usesColour(right, "1 0 0"));
  // 200 lines of about 30 bytes each, not 400.
  EXPECT_LT(left.size(), 9000u);
  EXPECT_LT(right.size(), 9000u);
}

// Entities whose geometry lies partly, or only by their stroke or their turn, inside the view:
// each is drawn (found in the content by its colour). A far line of colour 7 is not.
TEST_F(ViewportCulling, WhatReachesIntoTheViewIsDrawn) {
  struct Case {
    const char* name;
    const char* rgb;  // the content's colour of the entity's index
  };
  // Line crossing the view's left edge (red).
  drawing.addLine(drawing.modelSpace(), OdGePoint3d(-50, 50, 0), OdGePoint3d(5, 50, 0), 1);
  // Circle centred below the view, its top inside (yellow).
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(OdGePoint3d(50, -20, 0));
  circle->setRadius(25);
  append(drawing, circle.get(), 2);
  // A 2.11 mm line 0.8 mm right of the view: half its stroke is inside (green).
  drawing.addLine(drawing.modelSpace(), OdGePoint3d(100.8, 20, 0), OdGePoint3d(100.8, 80, 0), 3, 211);
  // An old-style polyline 4 units above the view, 10 wide: its lower half is inside (cyan).
  OdDb2dPolylinePtr wide = OdDb2dPolyline::createObject();
  wide->setDefaultStartWidth(10);
  wide->setDefaultEndWidth(10);
  for (double x : {20.0, 80.0}) {
    OdDb2dVertexData vertex;
    vertex.position = OdGePoint3d(x, 104, 0);
    wide->appendVertex(vertex);
  }
  append(drawing, wide.get(), 4);
  // An xline based far away that passes through the view (blue).
  OdDbXlinePtr xline = OdDbXline::createObject();
  xline->setBasePoint(OdGePoint3d(5000, 5000, 0));
  xline->setUnitDir(OdGeVector3d(1, 1, 0));
  append(drawing, xline.get(), 5);
  // Text starting left of the view whose last letters are inside (magenta).
  OdDbTextPtr text = OdDbText::createObject();
  text->setPosition(OdGePoint3d(-60, 30, 0));
  text->setHeight(10);
  text->setTextString(L"WWWWWWWWWWWW");
  append(drawing, text.get(), 6);
  // Far away: not drawn.
  drawing.addLine(drawing.modelSpace(), OdGePoint3d(500, 500, 0), OdGePoint3d(600, 600, 0), 7);
  // The same square view turned by 45 degrees shows a diamond reaching 70 from its centre: a
  // line at (114, 50) is inside it though outside the square (orange).
  OdDbLinePtr cornerLine = OdDbLine::createObject();
  cornerLine->setStartPoint(OdGePoint3d(113, 49, 0));
  cornerLine->setEndPoint(OdGePoint3d(115, 51, 0));
  append(drawing, cornerLine.get(), 30);
  addFramePage(drawing, L"Square", OdGePoint2d(50, 50));
  addFramePage(drawing, L"Turned", OdGePoint2d(50, 50))->setTwistAngle(0.7853981633974483);
  exportLayouts({L"Square", L"Turned"});

  const std::string square = pdf_probe::pageContent(path, 1);
  const Case drawn[] = {{"line crossing the edge", "1 0 0"}, {"circle reaching in", "1 1 0"},
                        {"wide stroke beside the view", "0 1 0"}, {"wide polyline above the view", "0 1 1"},
                        {"xline through the view", "0 0 1"}, {"text running in", "1 0 1"}};
  for (const Case& c : drawn) EXPECT_TRUE(usesColour(square, c.rgb)) << c.name;
  EXPECT_FALSE(usesColour(square, "0")) << "the far line";
  EXPECT_FALSE(usesColour(square, "1 0.498 0")) << "outside the square view";

  const std::string turned = pdf_probe::pageContent(path, 2);
  EXPECT_TRUE(usesColour(turned, "1 0.498 0")) << "inside the turned view";
  EXPECT_FALSE(usesColour(turned, "0")) << "the far line";
}

}  // namespace

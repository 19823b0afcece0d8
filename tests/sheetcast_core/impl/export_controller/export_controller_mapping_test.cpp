// The request mapped onto the export record, and the lineweight pass over the drawing.
#include <string>
#include <vector>

#include "controller_test_support.h"
#include "gs_page_params.h"
#include "od_cm_color.h"
#include "test_drawing.h"

namespace {

using sheetcast::ExportParams;
using Pdf2D = TD_PDF_2D_EXPORT::PDFExport2DParams;

// Scope 0 selects Model, which gives each mapping test exactly one layout and one page.
ExportParams modelRequest() {
  ExportParams request;
  request.m_layout_scope = 0;
  return request;
}

class ExportMappingTest : public TracedTest {};

TEST_F(ExportMappingTest, FillsTheRecordFieldByField) {
  LayoutScopeDrawing drawing;
  ExportParams request = modelRequest();
  request.m_title = L"Title \u00e9";
  request.m_author = L"Author";
  request.m_subject = L"Subject";
  request.m_keywords = L"k1 k2";
  request.m_creator = L"Creator";
  request.m_producer = L"";
  // 16 is the layers bit per the help text; both requested bits must survive the mapping.
  request.m_export_flags = static_cast<ExportParams::PDFExportFlags>(16 | 4096);
  request.m_solid_hatches_type = ExportParams::kPolygons;
  request.m_gradient_hatches_type = ExportParams::kPdfPaths;
  request.m_searchable_text_type = ExportParams::kTTF;
  request.m_geom_dpi = 1200;
  request.m_color_dpi = 300;
  request.m_bw_dpi = 600;
  request.m_color_policy = ExportParams::kNoPolicy;
  request.m_background = 0;

  TD_PDF_2D_EXPORT::PDFExportParams params;
  ExportController controller(drawing.db(), drawing.validator());
  ASSERT_TRUE(controller.ApplyExportParamsToPdfExportParams(params, request));

  EXPECT_EQ(params.database(), drawing.db().get());
  EXPECT_EQ(params.version(), TD_PDF_2D_EXPORT::PDFExportParams::kPDFAuto);
  EXPECT_EQ(params.title(), OdString(L"Title \u00e9"));
  EXPECT_EQ(params.author(), OdString(L"Author"));
  EXPECT_EQ(params.subject(), OdString(L"Subject"));
  EXPECT_EQ(params.keywords(), OdString(L"k1 k2"));
  EXPECT_EQ(params.creator(), OdString(L"Creator"));
  EXPECT_TRUE(params.producer().isEmpty());
  // The requested bits are kept and 0xB40 is ORed in on top of them. Compare the scaled case
  // below, where the 0x800 part of it is absent.
  EXPECT_EQ(static_cast<OdUInt32>(params.exportFlags()), 16u | 4096u | 0xB40u);
  EXPECT_EQ(params.solidHatchesExportType(), Pdf2D::kPolygons);
  // Gradient hatches requested as PDF paths come out as kDrawing, so this mode is not passed
  // through as-is.
  EXPECT_EQ(params.gradientHatchesExportType(), Pdf2D::kDrawing);
  EXPECT_EQ(params.searchableTextType(), Pdf2D::kTTF);
  EXPECT_EQ(params.geomDPI(), 1200);
  EXPECT_EQ(params.colorImagesDPI(), 300);
  EXPECT_EQ(params.bwImagesDPI(), 600);
  EXPECT_FALSE(params.imageCropping());
  EXPECT_EQ(params.colorPolicy(), Pdf2D::kNoPolicy);
  // With no colour policy, background index 0 becomes black.
  EXPECT_EQ(params.background(), 0x000000u);
  EXPECT_EQ(params.palette(), nullptr);
  EXPECT_EQ(names(params.layouts()), std::vector<std::wstring>{L"Model"});
  EXPECT_EQ(params.pageParams().length(), 1u);
}

// Colour and monochrome resolutions above the geometry resolution are lowered to it, and the
// change is traced. Equal or lower values pass without a trace; for example, 150/400/400 becomes
// 150 for all three.
TEST_F(ExportMappingTest, ImageResolutionsNeverExceedTheGeometryResolution) {
  struct Case {
    int geom, color, bw;
    int expectGeom, expectColor, expectBw;
    bool traced;
  };
  const std::vector<Case> cases = {
      {150, 400, 400, 150, 150, 150, true},
      {600, 400, 1200, 600, 400, 600, true},
      {72, 72, 72, 72, 72, 72, false},
      {1200, 1200, 150, 1200, 1200, 150, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.geom << "/" << c.color << "/" << c.bw);
    TestDrawing drawing;
    ExportParams request = modelRequest();
    request.m_geom_dpi = c.geom;
    request.m_color_dpi = c.color;
    request.m_bw_dpi = c.bw;
    TD_PDF_2D_EXPORT::PDFExportParams params;
    StdoutCapture capture;
    ExportController(drawing.db(), drawing.validator())
        .ApplyExportParamsToPdfExportParams(params, request);
    const std::string trace = capture.text();
    EXPECT_EQ(params.geomDPI(), c.expectGeom);
    EXPECT_EQ(params.colorImagesDPI(), c.expectColor);
    EXPECT_EQ(params.bwImagesDPI(), c.expectBw);
    EXPECT_EQ(contains(trace, "above geometry dpi, clamped to"), c.traced) << trace;
  }
}

TEST_F(ExportMappingTest, ColourPolicies) {
  struct Case {
    ExportParams::ColorPolicy policy;
    int background;
    int lineweightMode;
    Pdf2D::ColorPolicy expectPolicy;
    OdUInt32 expectBackground;
    bool palette;
  };
  // Mono keeps a white background even for index 0, while index-to-black maps to kNoPolicy plus a
  // palette. It turns black only for index 0 and installs no palette under lineweight mode 0.
  const std::vector<Case> cases = {
      {ExportParams::kMono, 0, 1, Pdf2D::kMono, 0xFFFFFF, false},
      {ExportParams::kGrayscale, 1, 1, Pdf2D::kGrayscale, 0xFFFFFF, false},
      {ExportParams::kNoPolicy, 7, 1, Pdf2D::kNoPolicy, 0xFFFFFF, false},
      {ExportParams::kIndexToBlack, 7, 1, Pdf2D::kNoPolicy, 0xFFFFFF, true},
      {ExportParams::kIndexToBlack, 0, 2, Pdf2D::kNoPolicy, 0x000000, true},
      {ExportParams::kIndexToBlack, 7, 0, Pdf2D::kNoPolicy, 0xFFFFFF, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.policy << " bg " << c.background << " lw "
                                    << c.lineweightMode);
    TestDrawing drawing;
    ExportParams request = modelRequest();
    request.m_color_policy = c.policy;
    request.m_background = c.background;
    request.m_lineweight_style_mode = c.lineweightMode;
    TD_PDF_2D_EXPORT::PDFExportParams params;
    ASSERT_TRUE(ExportController(drawing.db(), drawing.validator())
                    .ApplyExportParamsToPdfExportParams(params, request));
    EXPECT_EQ(params.colorPolicy(), c.expectPolicy);
    EXPECT_EQ(params.background(), c.expectBackground);
    ASSERT_EQ(params.palette() != nullptr, c.palette);
    if (c.palette) {
      // Entry 0 must match the standard palette for the chosen background, and indices 1 to 255
      // all become the colour opposite it: white on black, black on white.
      const OdUInt32 foreground = c.expectBackground == 0 ? 0xFFFFFFu : 0x000000u;
      EXPECT_EQ(params.palette()[0], odcmAcadPalette(c.expectBackground)[0]);
      for (int i = 1; i < 256; ++i) ASSERT_EQ(params.palette()[i], foreground) << i;
    }
  }
}

// Each record gets a palette of its own, so the black-page record built second leaves index 1 of
// the white-page record black.
TEST_F(ExportMappingTest, PaletteBelongsToEachRecord) {
  TestDrawing drawing;
  ExportParams request = modelRequest();
  request.m_color_policy = ExportParams::kIndexToBlack;
  request.m_background = 7;
  TD_PDF_2D_EXPORT::PDFExportParams whitePage;
  ASSERT_TRUE(ExportController(drawing.db(), drawing.validator())
                  .ApplyExportParamsToPdfExportParams(whitePage, request));
  request.m_background = 0;
  TD_PDF_2D_EXPORT::PDFExportParams blackPage;
  ASSERT_TRUE(ExportController(drawing.db(), drawing.validator())
                  .ApplyExportParamsToPdfExportParams(blackPage, request));
  // The second conversion does not rewrite what the first record holds.
  EXPECT_EQ(whitePage.palette()[1], 0x000000u);
  EXPECT_EQ(blackPage.palette()[1], 0xFFFFFFu);
}

TEST_F(ExportMappingTest, EnlargingScaleClearsZoomToExtents) {
  TestDrawing drawing;
  TestDrawing::addLine(drawing.modelSpace(), OdGePoint3d(0, 0, 0), OdGePoint3d(100, 50, 0));
  ExportParams request = modelRequest();
  request.m_export_flags = ExportParams::kDefault;
  request.m_scale = 2.0;
  TD_PDF_2D_EXPORT::PDFExportParams params;
  ASSERT_TRUE(ExportController(drawing.db(), drawing.validator())
                  .ApplyExportParamsToPdfExportParams(params, request));
  // kDefault is 2822, which is 0xB06. Clearing 0x800 gives 0x306, and ORing in 0x340 gives 0x346,
  // the expected mask under scale 2.0.
  EXPECT_EQ(static_cast<OdUInt32>(params.exportFlags()), (2822u & ~0x800u) | 0x340u);
}

TEST_F(ExportMappingTest, TracesTheRequestAndTheDefaultPage) {
  TestDrawing drawing;
  ExportParams request = modelRequest();
  request.m_margin = 10;
  request.m_scale = 0.75;
  request.m_lineweight_scale = 1.5;
  StdoutCapture capture;
  TD_PDF_2D_EXPORT::PDFExportParams params;
  ASSERT_TRUE(ExportController(drawing.db(), drawing.validator())
                  .ApplyExportParamsToPdfExportParams(params, request));
  const std::string trace = capture.text();
  // The fields not set here show the record's defaults in the start line: 420 x 297 paper,
  // resolution 600, background 7 and lineweight mode 1.
  EXPECT_TRUE(contains(trace,
                       "[INFO] ApplyExportParamsToPdfExportParams: start p=0,w=420,h=297,res=600,"
                       "b=7,a=0,lw=1,scale=0.75,margin=10,lwscale=1.5\n"))
      << trace;
  EXPECT_TRUE(contains(trace,
                       "[INFO] ApplyExportParamsToPdfExportParams: pageParams resized to 1, "
                       "defaultPaper=(420,297), defaultMargin=10\n"))
      << trace;
  EXPECT_TRUE(contains(trace, "[INFO] ApplyExportParamsToPdfExportParams: success\n")) << trace;
  EXPECT_TRUE(contains(trace, "[INFO] ApplyExportParamsToPdfExportParams.total | elapsed="))
      << trace;
}

// 150 mm on each side of a 297 mm height leaves nothing, so the pair along that side is cut to
// 148, leaving 1 mm. The pair along the 420 mm side keeps 150, and the paper size itself is
// unchanged.
TEST_F(ExportMappingTest, AMarginTooLargeForThePaperIsClampedNotDropped) {
  TestDrawing drawing;  // nothing drawn: the model page stays as the default page made it
  ExportParams request = modelRequest();
  request.m_margin = 150;
  StdoutCapture capture;
  TD_PDF_2D_EXPORT::PDFExportParams params;
  ASSERT_TRUE(ExportController(drawing.db(), drawing.validator())
                  .ApplyExportParamsToPdfExportParams(params, request));
  const std::string trace = capture.text();
  EXPECT_TRUE(contains(trace,
                       "pageParams resized to 1, defaultPaper=(420,297), "
                       "defaultMargin=(150,150,148,148), requestedMargin=150\n"))
      << trace;
  ASSERT_EQ(params.pageParams().length(), 1u);
  const OdGsPageParams& page = params.pageParams()[0];
  EXPECT_EQ(page.getPaperWidth(), 420.0);
  EXPECT_EQ(page.getPaperHeight(), 297.0);
}

// 1e300 is far beyond int range, so the traced width stops at 2147483647 instead of overflowing,
// and 297.9 is traced as 297, cut toward zero.
TEST_F(ExportMappingTest, AnOutOfRangePaperSizeIsTracedSaturated) {
  TestDrawing drawing;
  ExportParams request = modelRequest();
  request.m_paper_width = 1e300;
  request.m_paper_height = 297.9;
  StdoutCapture capture;
  TD_PDF_2D_EXPORT::PDFExportParams params;
  ExportController(drawing.db(), drawing.validator())
      .ApplyExportParamsToPdfExportParams(params, request);
  EXPECT_TRUE(contains(capture.text(), "start p=0,w=2147483647,h=297,"));
}

// --- failures -------------------------------------------------------------------------------

TEST_F(ExportMappingTest, MissingDatabaseOrValidatorFailsWithAnErrorLine) {
  {
    StdoutCapture capture;
    TD_PDF_2D_EXPORT::PDFExportParams params;
    TestDrawing drawing;
    // A null database is refused before any other step and named in the error line.
    EXPECT_FALSE(ExportController(OdDbDatabasePtr(), drawing.validator())
                     .ApplyExportParamsToPdfExportParams(params, modelRequest()));
    EXPECT_TRUE(contains(capture.text(),
                         "[ERROR] ApplyExportParamsToPdfExportParams: database is null\n"));
  }
  {
    StdoutCapture capture;
    TD_PDF_2D_EXPORT::PDFExportParams params;
    TestDrawing drawing;
    // A null validator is caught only in the layout-override step, and the failure is reported
    // there and again by the caller.
    EXPECT_FALSE(ExportController(drawing.db(), OdDbPlotSettingsValidatorPtr())
                     .ApplyExportParamsToPdfExportParams(params, modelRequest()));
    const std::string trace = capture.text();
    EXPECT_TRUE(contains(trace, "[ERROR] applyLayoutOverrides: plot settings validator is null\n"))
        << trace;
    EXPECT_TRUE(contains(
        trace, "[ERROR] ApplyExportParamsToPdfExportParams: applyLayoutOverridesForExport failed\n"))
        << trace;
  }
}

// --- lineweights ----------------------------------------------------------------------------

struct LineweightDrawing : TestDrawing {
  // Together these cover each lineweight kind: an explicit layer weight, a layer set to the
  // default, and ByLayer, ByBlock and by-default entities. An explicit model-space weight and an
  // explicit paper-space weight complete the set.
  LineweightDrawing() {
    OdDbLayerTablePtr layers(db()->getLayerTableId().safeOpenObject(OdDb::kForWrite));
    OdSmartPtr<OdDbLayerTableRecord> thick = OdDbLayerTableRecord::createObject();
    thick->setName(L"Thick");
    thick->setLineWeight(OdDb::kLnWt035);
    layers->add(thick.get());
    OdSmartPtr<OdDbLayerTableRecord> byDefault = OdDbLayerTableRecord::createObject();
    byDefault->setName(L"ByDefault");
    byDefault->setLineWeight(OdDb::kLnWtByLwDefault);
    layers->add(byDefault.get());

    const OdGePoint3d a(0, 0, 0);
    const OdGePoint3d b(100, 50, 0);
    byLayer = addLine(modelSpace(), a, b, OdDb::kLnWtByLayer);
    byBlock = addLine(modelSpace(), a, b, OdDb::kLnWtByBlock);
    byDefaultEntity = addLine(modelSpace(), a, b, OdDb::kLnWtByLwDefault);
    explicit25 = addLine(modelSpace(), a, b, OdDb::kLnWt025);
    explicit211 = addLine(blockRecordOf(L"Layout1"), a, b, OdDb::kLnWt211);
  }
  OdDb::LineWeight entityWeight(OdDbObjectId id) const {
    return OdDbEntityPtr(id.safeOpenObject())->lineWeight();
  }
  OdDb::LineWeight layerWeight(const OdString& name) const {
    OdDbLayerTablePtr layers(db()->getLayerTableId().safeOpenObject());
    return OdDbLayerTableRecordPtr(layers->getAt(name).safeOpenObject())->lineWeight();
  }
  OdDbObjectId byLayer, byBlock, byDefaultEntity, explicit25, explicit211;
};

// Scale 2 doubles LWDEFAULT from 0.25 to 0.50 and the 0.35 layer to the nearest standard weight
// for 0.70. Layer and entity defaults become the doubled default, and ByLayer and ByBlock keep
// their meaning.
TEST_F(ExportMappingTest, LineweightsScaledInTheDrawing) {
  LineweightDrawing drawing;
  ExportParams request = modelRequest();
  request.m_lineweight_style_mode = 1;
  request.m_lineweight_scale = 2.0;
  TD_PDF_2D_EXPORT::PDFExportParams params;
  ASSERT_TRUE(ExportController(drawing.db(), drawing.validator())
                  .ApplyExportParamsToPdfExportParams(params, request));
  EXPECT_EQ(drawing.db()->getLWDEFAULT(), OdDb::kLnWt050);
  EXPECT_EQ(drawing.layerWeight(L"Thick"), OdDb::getNearestLineWeight(70));
  EXPECT_EQ(drawing.layerWeight(L"ByDefault"), OdDb::kLnWt050);
  EXPECT_EQ(drawing.entityWeight(drawing.byLayer), OdDb::kLnWtByLayer);
  EXPECT_EQ(drawing.entityWeight(drawing.byBlock), OdDb::kLnWtByBlock);
  EXPECT_EQ(drawing.entityWeight(drawing.byDefaultEntity), OdDb::kLnWt050);
  EXPECT_EQ(drawing.entityWeight(drawing.explicit25), OdDb::kLnWt050);
  // 2.11 is the largest standard weight, so doubling it leaves it at 2.11.
  EXPECT_EQ(drawing.entityWeight(drawing.explicit211), OdDb::kLnWt211);  // paper space too
}

TEST_F(ExportMappingTest, LineweightsStayWithoutAScale) {
  struct Case {
    int mode;
    double scale;
  };
  // Modes 0 and 2 leave weights alone, as does scale 1. A scale that differs from 1 by 1e-11 is
  // treated as 1.
  for (const Case& c : std::vector<Case>{{0, 2.0}, {2, 2.0}, {1, 1.0}, {1, 1.00000000001}}) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " scale " << c.scale);
    LineweightDrawing drawing;
    ExportParams request = modelRequest();
    request.m_lineweight_style_mode = c.mode;
    request.m_lineweight_scale = c.scale;
    TD_PDF_2D_EXPORT::PDFExportParams params;
    ASSERT_TRUE(ExportController(drawing.db(), drawing.validator())
                    .ApplyExportParamsToPdfExportParams(params, request));
    EXPECT_EQ(drawing.db()->getLWDEFAULT(), OdDb::kLnWt025);
    EXPECT_EQ(drawing.layerWeight(L"Thick"), OdDb::kLnWt035);
    EXPECT_EQ(drawing.layerWeight(L"ByDefault"), OdDb::kLnWtByLwDefault);
    EXPECT_EQ(drawing.entityWeight(drawing.byDefaultEntity), OdDb::kLnWtByLwDefault);
    EXPECT_EQ(drawing.entityWeight(drawing.explicit25), OdDb::kLnWt025);
  }
}

// Selection runs before the lineweight pass, so when it fails the drawing's weights and the page
// parameters stay as they were.
TEST_F(ExportMappingTest, FailedSelectionLeavesLineweightsUntouched) {
  LineweightDrawing drawing;
  OdDbDictionaryPtr layouts(drawing.db()->getLayoutDictionaryId(true).safeOpenObject(OdDb::kForWrite));
  ASSERT_EQ(layouts->remove(L"Layout1"), eOk);  // no paper layout left
  ExportParams request;
  request.m_layout_scope = -2;
  request.m_lineweight_scale = 2.0;
  StdoutCapture capture;
  TD_PDF_2D_EXPORT::PDFExportParams params;
  EXPECT_FALSE(ExportController(drawing.db(), drawing.validator())
                   .ApplyExportParamsToPdfExportParams(params, request));
  EXPECT_TRUE(contains(capture.text(),
                       "[ERROR] ApplyExportParamsToPdfExportParams: selectLayoutsForExport failed\n"));
  EXPECT_EQ(drawing.entityWeight(drawing.explicit25), OdDb::kLnWt025);
  EXPECT_EQ(drawing.db()->getLWDEFAULT(), OdDb::kLnWt025);
  EXPECT_TRUE(params.pageParams().isEmpty());
}

}  // namespace

// Layers as optional content groups: listed by the document, named after the layers, off layers
// hidden when they are included, every entity inside its layer's marked content.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "db_entity.h"
#include "db_layer_table.h"
#include "drawing_builder.h"
#include "pdf_probe.h"
#include "pdf_structure.h"

namespace {

using TD_PDF_2D_EXPORT::PDFExportParams;
using namespace pdf_test;

std::size_t occurrences(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

class LayerGroupsExport : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(runTime.exporter().isNull());
    // A horizontal line per layer, one above the other: 0 (bottom), Walls, Doors (off), Frozen.
    const OdDbObjectId walls = drawing.addLayer(L"Walls", 1);
    const OdDbObjectId doors = drawing.addLayer(L"D\u00f6ors", 3);
    const OdDbObjectId frozen = drawing.addLayer(L"Frozen", 5);
    static_cast<OdDbLayerTableRecord*>(doors.object())->setIsOff(true);
    static_cast<OdDbLayerTableRecord*>(frozen.object())->setIsFrozen(true);
    const OdDbObjectId layers[] = {drawing.database()->getLayerZeroId(), walls, doors, frozen};
    for (int i = 0; i < 4; ++i) {
      const OdDbObjectId line = drawing.addLine(drawing.modelSpace(), OdGePoint3d(0, 10.0 * i, 0),
                                                OdGePoint3d(100, 10.0 * i, 0), 256);
      static_cast<OdDbEntity*>(line.object())->setLayer(layers[i]);
    }
    params.setDatabase(drawing.database());
    params.layouts().append(OdString(L"Model"));
    params.pageParams().append(OdGsPageParams(120, 60));
    path = pdf_probe::temporaryPath("layers") + ".pdf";
  }
  void TearDown() override { std::remove(path.c_str()); }

  void exportWith(OdUInt32 extraFlags) {
    params.setExportFlags(static_cast<PDFExportParams::PDFExportFlags>(PDFExportParams::kDefault | extraFlags));
    const OdUInt32 code = exportTo(*runTime.exporter(), params, path);
    ASSERT_EQ(code, 0u) << OdAnsiString(runTime.exporter()->exportPdfErrorCode(code)).c_str();
  }
  // Group name -> shown when the document opens.
  std::map<std::string, bool> groups(PdfStructure& pdf) {
    std::map<std::string, bool> result;
    QPDFObjectHandle properties = pdf.root().getKey("/OCProperties");
    if (!properties.isDictionary()) return result;
    QPDFObjectHandle hidden = properties.getKey("/D").getKey("/OFF");
    for (QPDFObjectHandle group : properties.getKey("/OCGs").getArrayAsVector()) {
      bool shown = true;
      if (hidden.isArray()) {
        for (QPDFObjectHandle off : hidden.getArrayAsVector()) shown = shown && off.getObjGen() != group.getObjGen();
      }
      result[PdfStructure::text(group.getKey("/Name"))] = shown;
    }
    return result;
  }

  RunTime runTime;
  Drawing drawing;
  PDFExportParams params;
  std::string path;
};

TEST_F(LayerGroupsExport, WithoutTheFlagThereAreNoGroups) {
  exportWith(0);
  PdfStructure pdf(path);
  ASSERT_TRUE(pdf.opened());
  EXPECT_FALSE(pdf.root().hasKey("/OCProperties"));
  EXPECT_EQ(pdf.pageContent(0).find("BDC"), std::string::npos);
}

TEST_F(LayerGroupsExport, LayersBecomeGroupsAndEntitiesTheirMarkedContent) {
  exportWith(PDFExportParams::kEnableLayers);
  PdfStructure pdf(path);
  ASSERT_TRUE(pdf.opened());
  const std::map<std::string, bool> expected = {{"0", true}, {"Walls", true}};
  EXPECT_EQ(groups(pdf), expected);  // the off layer left out, the frozen one too
  EXPECT_TRUE(pdf.root().getKey("/OCProperties").getKey("/D").getKey("/Order").isArray());

  // Each drawn line in the marked content of its own layer's group.
  QPDFObjectHandle properties = pdf.pages()[0].getKey("/Resources").getKey("/Properties");
  ASSERT_TRUE(properties.isDictionary());
  const std::string content = pdf.pageContent(0);
  EXPECT_EQ(occurrences(content, " BDC"), occurrences(content, "EMC"));
  for (const std::string& key : properties.getKeys()) {
    const std::string name = PdfStructure::text(properties.getKey(key).getKey("/Name"));
    const std::size_t begin = content.find("/OC " + key + " BDC");
    ASSERT_NE(begin, std::string::npos) << name;
    const std::string inside = content.substr(begin, content.find("EMC", begin) - begin);
    // The line of layer 0 is at y 0, the Walls line 10 units above: different page heights.
    EXPECT_EQ(occurrences(inside, " l"), 1u) << name << ": " << inside;
  }
  EXPECT_TRUE(pdf_probe::qpdfCheckClean(path));
}

TEST_F(LayerGroupsExport, OffLayersIncludedAreHiddenGroupsAndDoNotShow) {
  exportWith(PDFExportParams::kEnableLayers | PDFExportParams::kIncludeOffLayers);
  PdfStructure pdf(path);
  ASSERT_TRUE(pdf.opened());
  const std::map<std::string, bool> expected = {{"0", true}, {"Walls", true}, {"D\xC3\xB6ors", false}};
  EXPECT_EQ(groups(pdf), expected);
  EXPECT_EQ(occurrences(pdf.pageContent(0), " BDC"), 3u);

  // Rendered, the hidden group's line (the third from the bottom) does not show: down the
  // page's middle column there are the two bands of the lines of 0 and Walls only.
  const pdf_probe::Raster page = pdf_probe::render(path, 1, 72);
  ASSERT_FALSE(page.empty());
  int bands = 0;
  bool inBand = false;
  for (int y = 0; y < page.height; ++y) {
    const bool ink = !page.isWhite(page.width / 2, y);
    if (ink && !inBand) ++bands;
    inBand = ink;
  }
  EXPECT_EQ(bands, 2);
}

TEST_F(LayerGroupsExport, OffLayersAreNotIncludedWithoutLayers) {
  exportWith(PDFExportParams::kIncludeOffLayers);
  PdfStructure pdf(path);
  ASSERT_TRUE(pdf.opened());
  EXPECT_FALSE(pdf.root().hasKey("/OCProperties"));
  EXPECT_EQ(occurrences(pdf.pageContent(0), " l"), 2u);  // the lines of 0 and Walls only
}

}  // namespace

// Entity hyperlinks as link annotations: over the entity's box on the page, opening only
// addresses of safe schemes, showing the others as text.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "db_entity.h"
#include "drawing_builder.h"
#include "pdf_probe.h"
#include "pdf_structure.h"

namespace {

using TD_PDF_2D_EXPORT::PDFExportParams;
using namespace pdf_test;

constexpr double kPointsPerMillimetre = 72.0 / 25.4;

// Hyperlink data as CAD programs write it: the address, then "{" description, location "}".
void linkTo(OdDbObjectId entity, const wchar_t* address, const wchar_t* description = nullptr,
            const wchar_t* location = nullptr) {
  OdResBufPtr first = OdResBuf::newRb(OdResBuf::kDxfRegAppName);
  first->setString(OdString(L"PE_URL"));
  OdResBufPtr last = first;
  auto add = [&last](int code, const wchar_t* text) {
    OdResBufPtr link = OdResBuf::newRb(code);
    link->setString(OdString(text));
    last->setNext(link);
    last = link;
  };
  add(OdResBuf::kDxfXdAsciiString, address);
  if (description) {
    add(OdResBuf::kDxfXdControlString, L"{");
    add(OdResBuf::kDxfXdAsciiString, description);
    if (location) add(OdResBuf::kDxfXdAsciiString, location);
    add(OdResBuf::kDxfXdControlString, L"}");
  }
  ASSERT_EQ(entity.object()->setXData(first.get()), eOk);
}

struct Annotation {
  std::string uri;  // empty: no action
  std::string actionType;
  std::string contents;
  double rect[4] = {0, 0, 0, 0};  // millimetres
};

class LinkAnnotationsExport : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(runTime.exporter().isNull());
    // A 100 x 50 frame on a 100 x 50 mm page: drawing units are about millimetres.
    exportFramedModel(drawing, params, 100, 50);
    const OdDbObjectId model = drawing.modelSpace();
    linkTo(drawing.addSquare(model, 10, 10, 20, 1), L"https://example.com/walls plan \u00e4", L"Walls", L"view1");
    linkTo(drawing.addLine(model, OdGePoint3d(80, 10, 0), OdGePoint3d(90, 40, 0), 7), L"file:///etc/passwd");
    linkTo(drawing.addLine(model, OdGePoint3d(40, 40, 0), OdGePoint3d(50, 40, 0), 7), L"javascript:alert(1)");
    linkTo(drawing.addLine(model, OdGePoint3d(60, 5, 0), OdGePoint3d(70, 5, 0), 7), L"MAILTO:site@example.com");
    path = pdf_probe::temporaryPath("links") + ".pdf";
  }
  void TearDown() override { std::remove(path.c_str()); }

  std::vector<Annotation> exportWith(OdUInt32 flags) {
    params.setExportFlags(static_cast<PDFExportParams::PDFExportFlags>(flags));
    const OdUInt32 code = exportTo(*runTime.exporter(), params, path);
    EXPECT_EQ(code, 0u) << OdAnsiString(runTime.exporter()->exportPdfErrorCode(code)).c_str();
    std::vector<Annotation> result;
    PdfStructure pdf(path);
    if (!pdf.opened()) return result;
    QPDFObjectHandle annotations = pdf.pages()[0].getKey("/Annots");
    if (!annotations.isArray()) return result;
    for (QPDFObjectHandle item : annotations.getArrayAsVector()) {
      Annotation annotation;
      EXPECT_EQ(item.getKey("/Subtype").getName(), "/Link");
      QPDFObjectHandle action = item.getKey("/A");
      if (action.isDictionary()) {
        annotation.actionType = action.getKey("/S").getName();
        annotation.uri = action.getKey("/URI").getStringValue();
      }
      if (item.hasKey("/Contents")) annotation.contents = PdfStructure::text(item.getKey("/Contents"));
      for (int i = 0; i < 4; ++i) {
        annotation.rect[i] = item.getKey("/Rect").getArrayItem(i).getNumericValue() / kPointsPerMillimetre;
      }
      result.push_back(annotation);
    }
    return result;
  }

  RunTime runTime;
  Drawing drawing;
  PDFExportParams params;
  std::string path;
};

TEST_F(LinkAnnotationsExport, NoLinksWithoutTheFlag) {
  EXPECT_TRUE(exportWith(PDFExportParams::kDefault).empty());
}

TEST_F(LinkAnnotationsExport, LinksCoverTheirEntitiesAndOpenOnlySafeAddresses) {
  const std::vector<Annotation> links = exportWith(PDFExportParams::kDefault | PDFExportParams::kExportHyperlinks);
  ASSERT_EQ(links.size(), 4u);

  // The square: https, its location as the fragment, space and non-ASCII percent-encoded.
  EXPECT_EQ(links[0].actionType, "/URI");
  EXPECT_EQ(links[0].uri, "https://example.com/walls%20plan%20%C3%A4#view1");
  EXPECT_EQ(links[0].contents, "Walls");
  const double square[4] = {10, 10, 30, 30};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(links[0].rect[i], square[i], 1.5) << i;

  // A file and a script address: no action at all, the address as the link's text.
  EXPECT_TRUE(links[1].actionType.empty());
  EXPECT_EQ(links[1].contents, "file:///etc/passwd");
  EXPECT_NEAR(links[1].rect[0], 80, 1.5);
  EXPECT_NEAR(links[1].rect[3], 40, 1.5);
  EXPECT_TRUE(links[2].actionType.empty());
  EXPECT_EQ(links[2].contents, "javascript:alert(1)");

  // The scheme compares ignoring case; a horizontal line still gets an area to click.
  EXPECT_EQ(links[3].uri, "MAILTO:site@example.com");
  EXPECT_GT(links[3].rect[3] - links[3].rect[1], 0.5);
  EXPECT_NEAR((links[3].rect[1] + links[3].rect[3]) / 2, 5, 1.0);
  EXPECT_TRUE(pdf_probe::qpdfCheckClean(path));
}

}  // namespace

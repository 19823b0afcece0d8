// Paper sizes of inch drawings converted to millimetres.
#include <string>
#include <vector>

#include "controller_test_support.h"
#include "impl/export_controller_units.h"
#include "test_drawing.h"

namespace {

class InchRuleTest : public TracedTest {};

TEST_F(InchRuleTest, OnlyInchDrawingsAreConvertedAndTraced) {
  struct Case {
    const char* name;
    OdDb::UnitsValue units;
    bool inchesAsMm;
    double width, height;
    std::string line;  // empty: nothing traced
  };
  // Only inch drawings are converted, by 25.4, so 10 x 5 becomes 254 x 127. When inches are read
  // as millimetres the size stays, but the line is still traced. Feet, millimetres and undefined
  // units leave the size alone and trace nothing.
  const std::vector<Case> cases = {
      {"inches", OdDb::kUnitsInches, false, 254, 127,
       "[INFO] [tag] drawing INSUNITS=inches, treat_inches_as_mm=0, size=(10,5)->(254,127)\n"},
      {"inches read as millimetres", OdDb::kUnitsInches, true, 10, 5,
       "[INFO] [tag] drawing INSUNITS=inches, treat_inches_as_mm=1, size=(10,5)->(10,5)\n"},
      {"millimetres", OdDb::kUnitsMillimeters, false, 10, 5, ""},
      {"feet are not inches", OdDb::kUnitsFeet, false, 10, 5, ""},
      {"undefined units", OdDb::kUnitsUndefined, false, 10, 5, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestDrawing drawing;
    drawing.db()->setINSUNITS(c.units);
    sheetcast::ExportParams request;
    request.m_treat_inches_as_mm = c.inchesAsMm;
    double width = 10;
    double height = 5;
    // Started before the call, so that text() returns what the call prints to standard output.
    StdoutCapture capture;
    normalizePaperSizeForExport(width, height, drawing.db(), request, L"tag");
    EXPECT_EQ(capture.text(), c.line);
    EXPECT_DOUBLE_EQ(width, c.width);
    EXPECT_DOUBLE_EQ(height, c.height);
  }
}

TEST_F(InchRuleTest, NoDrawingIsNotAnInchDrawing) {
  double width = 10;
  double height = 5;
  StdoutCapture capture;
  // A null database pointer with a default request keeps 10 x 5, traces nothing, and is not taken
  // as an inch drawing.
  normalizePaperSizeForExport(width, height, OdDbDatabasePtr(), sheetcast::ExportParams(), L"tag");
  EXPECT_EQ(capture.text(), "");
  EXPECT_EQ(width, 10);
  EXPECT_EQ(height, 5);
  EXPECT_FALSE(isDrawingUnitInches(OdDbDatabasePtr()));
}

}  // namespace

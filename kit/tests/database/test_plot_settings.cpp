// The plot-settings validator, the plot-settings extension and page parameters.
#include <cmath>
#include <limits>

#include "database_fixture.h"

// Fixture for the plot-settings tests; layout1 finds the layout named Layout1 in the fixture's
// database through the layout manager and opens it for write, so validator and extension setters
// can change it, and each call opens it anew.
class PlotSettingsTest : public DatabaseTest {
 protected:
  OdDbLayoutPtr layout1() {
    return OdDbLayoutPtr(layoutManager()->findLayoutNamed(db.get(), L"Layout1").safeOpenObject(OdDb::kForWrite));
  }
};

// The validator accepts these device and media pairs: the "none" device with an ISO name,
// "none_device" with user media, and a PC3 device with an ANSI name. Paper sizes read back in
// millimetres, e.g. ANSI D gives 34 × 25.4 = 863.6 by 22 × 25.4 = 558.8.
TEST_F(PlotSettingsTest, ValidatorAcceptsWhatAPlotterHas) {
  OdDbPlotSettingsValidatorPtr validator = services.plotSettingsValidator();
  OdDbLayoutPtr layout = layout1();
  EXPECT_EQ(validator->refreshLists(layout.get()), eOk);
  EXPECT_EQ(validator->setPlotCfgName(layout.get(), L"none", L"ISO_A4_(210.00_x_297.00_MM)"), eOk);
  EXPECT_EQ(validator->setPlotCfgName(layout.get(), L"none_device", L"none_user_media"), eOk);
  EXPECT_EQ(validator->setPlotCfgName(layout.get(), L"DWG To PDF.pc3", L"ANSI_D_(34.00_x_22.00_Inches)"), eOk);
  double width = 0.0;
  double height = 0.0;
  layout->getPlotPaperSize(width, height);
  EXPECT_NEAR(width, 34 * 25.4, 1e-9);
  EXPECT_NEAR(height, 22 * 25.4, 1e-9);
  // A user-defined metric name is accepted as well, and its first size, 500, becomes the paper
  // width.
  EXPECT_EQ(validator->setCanonicalMediaName(layout.get(), L"UserDefinedMetric_(500.00_x_300.00MM)"), eOk);
  layout->getPlotPaperSize(width, height);
  EXPECT_NEAR(width, 500, 1e-9);
  // The window area is set after the plot type is switched to window; the standard scale type
  // k1_100 reads back as the factor 0.01.
  EXPECT_EQ(validator->setPlotType(layout.get(), OdDbPlotSettings::kWindow), eOk);
  EXPECT_EQ(validator->setPlotWindowArea(layout.get(), -10, -5, 100, 50), eOk);
  EXPECT_EQ(validator->setStdScaleType(layout.get(), OdDbPlotSettings::k1_100), eOk);
  double scale = 0.0;
  layout->getStdScale(scale);
  EXPECT_NEAR(scale, 0.01, 1e-15);
  // Asking for the closest media to 297 by 210 mm must pick the landscape A4 name, not the
  // portrait one set earlier, so width and height order count.
  EXPECT_EQ(validator->setClosestMediaName(layout.get(), 297, 210, OdDbPlotSettings::kMillimeters, false), eOk);
  EXPECT_EQ(layout->getCanonicalMediaName(), OdString(L"ISO_A4_(297.00_x_210.00_MM)"));

  // The media list must hold at least these four names; a failure message names the missing one as
  // a narrow string.
  OdStringArray media;
  validator->canonicalMediaNameList(layout.get(), media);
  for (const OdChar* expected : {L"ISO_A0_(841.00_x_1189.00_MM)", L"ISO_A4_(297.00_x_210.00_MM)",
                                 L"ANSI_A_(8.50_x_11.00_Inches)", L"ANSI_E_(34.00_x_44.00_Inches)"}) {
    EXPECT_TRUE(media.contains(OdString(expected))) << OdAnsiString(OdString(expected)).c_str();
  }
}

// Puts the layout in a known state (none_device, A3, window 0,0 to 10,10), calls every setter with
// bad input, and expects each call to fail and the known state to survive, so a refused call must
// not apply any part of its input.
TEST_F(PlotSettingsTest, ValidatorRefusesAndLeavesTheSettings) {
  OdDbPlotSettingsValidatorPtr validator = services.plotSettingsValidator();
  OdDbLayoutPtr layout = layout1();
  ASSERT_EQ(validator->setPlotCfgName(layout.get(), L"none_device", L"ISO_A3_(420.00_x_297.00_MM)"), eOk);
  ASSERT_EQ(validator->setPlotWindowArea(layout.get(), 0, 0, 10, 10), eOk);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  OdDbPlotSettings* settings = layout.get();
  // The results are computed while the array is built, in the listed order and against the same
  // layout, before the loop checks any of them.
  const struct {
    const char* name;
    OdResult result;
  } cases[] = {
      {"unknown device", validator->setPlotCfgName(settings, L"Plotter 9000", L"ISO_A4_(210.00_x_297.00_MM)")},
      {"unknown media", validator->setPlotCfgName(settings, L"none_device", L"Letter_(huge)")},
      {"user media on a real device", validator->setPlotCfgName(settings, L"DWG To PDF.pc3", L"none_user_media")},
      {"inverted window", validator->setPlotWindowArea(settings, 10, 0, 0, 10)},
      {"window without area", validator->setPlotWindowArea(settings, 0, 0, 0, 10)},
      {"window not finite", validator->setPlotWindowArea(settings, 0, 0, nan, 10)},
      {"zero custom scale", validator->setCustomPrintScale(settings, 0, 1)},
      {"negative custom scale", validator->setCustomPrintScale(settings, 1, -2)},
      {"negative standard scale", validator->setStdScale(settings, -1)},
      {"rotation out of range", validator->setPlotRotation(settings, static_cast<OdDbPlotSettings::PlotRotation>(4))},
      {"units out of range", validator->setPlotPaperUnits(settings, static_cast<OdDbPlotSettings::PlotPaperUnits>(3))},
      {"plot type out of range", validator->setPlotType(settings, static_cast<OdDbPlotSettings::PlotType>(6))},
      {"view without a name", validator->setPlotType(settings, OdDbPlotSettings::kView)},
      {"scale type out of range", validator->setStdScaleType(settings, static_cast<OdDbPlotSettings::StdScaleType>(33))},
      {"origin not finite", validator->setPlotOrigin(settings, nan, 0)},
      {"null settings", validator->setPlotCentered(nullptr, true)},
  };
  // SCOPED_TRACE adds the case name to any failure inside the loop.
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    EXPECT_NE(testCase.result, eOk);
  }
  // The device and media come from the ASSERTed setPlotCfgName call, so the three refused device
  // and media calls must not have changed them.
  EXPECT_EQ(layout->getPlotCfgName(), OdString(L"none_device"));
  EXPECT_EQ(layout->getCanonicalMediaName(), OdString(L"ISO_A3_(420.00_x_297.00_MM)"));
  // Only xmax is checked: each refused window call passed an xmax of 0 or NaN, so an xmax still
  // equal to 10 shows the window was kept.
  double xmin, ymin, xmax, ymax;
  layout->getPlotWindowArea(xmin, ymin, xmax, ymax);
  EXPECT_EQ(xmax, 10.0);
  EXPECT_EQ(layout->plotRotation(), OdDbPlotSettings::k0degrees);
}

namespace {
// A validator whose window setter fails, as a test of a caller's error path would want.
class FailingWindowValidator : public OdDbPlotSettingsValidator {
 public:
  // Fails every window request; every other validator method is inherited unchanged.
  OdResult setPlotWindowArea(OdDbPlotSettings*, double, double, double, double) override { return eInvalidPlotArea; }
};
}  // namespace

// The replacement is installed on the fixture's services and reached through the database's
// appServices, which shows the database uses that validator. setPlotCentered is not overridden, so
// it still succeeds. Installing a null pointer brings back a validator that accepts the same
// window.
TEST_F(PlotSettingsTest, ValidatorCanBeReplaced) {
  services.setPlotSettingsValidator(OdRxObjectImpl<FailingWindowValidator>::createObject());
  OdDbPlotSettingsValidatorPtr validator = db->appServices()->plotSettingsValidator();
  EXPECT_EQ(validator->setPlotWindowArea(layout1().get(), 0, 0, 10, 10), eInvalidPlotArea);
  EXPECT_EQ(validator->setPlotCentered(layout1().get(), true), eOk);
  services.setPlotSettingsValidator(OdDbPlotSettingsValidatorPtr());
  EXPECT_EQ(services.plotSettingsValidator()->setPlotWindowArea(layout1().get(), 0, 0, 10, 10), eOk);
}

// Assigning the layout pointer to the extension's smart pointer converts it to the
// set-base-plot-settings extension. The extension writes margins, paper size and rotation
// directly: the values read back exactly. A negative margin, a zero width and rotation 4 give
// eInvalidInput.
TEST_F(PlotSettingsTest, ExtensionThroughSmartPointerConversion) {
  OdDbLayoutPtr layout = layout1();
  OdDbSetBasePlotSettingsPEPtr extension = layout;
  ASSERT_FALSE(extension.isNull());
  EXPECT_EQ(extension->setMargins(layout.get(), 1, 2, 3, 4), eOk);
  EXPECT_EQ(extension->setPlotPaperSize(layout.get(), 400, 300), eOk);
  EXPECT_EQ(extension->setPlotRotation(layout.get(), 0), eOk);
  double left, bottom, right, top, width, height;
  layout->getPlotPaperMargins(left, bottom, right, top);
  layout->getPlotPaperSize(width, height);
  EXPECT_EQ(left, 1.0);
  EXPECT_EQ(bottom, 2.0);
  EXPECT_EQ(right, 3.0);
  EXPECT_EQ(top, 4.0);
  EXPECT_EQ(width, 400.0);
  EXPECT_EQ(height, 300.0);
  EXPECT_EQ(extension->setMargins(layout.get(), -1, 0, 0, 0), eInvalidInput);
  EXPECT_EQ(extension->setPlotPaperSize(layout.get(), 0, 300), eInvalidInput);
  EXPECT_EQ(extension->setPlotRotation(layout.get(), 4), eInvalidInput);

  // Objects that are not plot settings have no such extension.
  OdDbObjectPtr layer = db->getLayerZeroId().safeOpenObject();
  // Converting an object that has no such extension throws instead of giving a null pointer.
  EXPECT_THROW(OdDbSetBasePlotSettingsPEPtr{layer}, OdError_NotThatKindOfClass);
}

namespace {
class FailingMargins : public OdDbSetBasePlotSettingsPE {
 public:
  // Refuses every margin request, whatever the values.
  OdResult setMargins(OdDbPlotSettings*, double, double, double, double) override { return eInvalidInput; }
};
}  // namespace

// odDbSetBasePlotSettingsPEOverride makes later conversions yield the replacement, and passing
// nullptr removes it. The extension must be converted again after the removal, because the earlier
// pointer still holds the failing object.
TEST_F(PlotSettingsTest, ExtensionCanBeReplaced) {
  OdSmartPtr<OdDbSetBasePlotSettingsPE> failing = OdRxObjectImpl<FailingMargins>::createObject();
  odDbSetBasePlotSettingsPEOverride(failing.get());
  OdDbLayoutPtr layout = layout1();
  OdDbSetBasePlotSettingsPEPtr extension = layout;
  EXPECT_EQ(extension->setMargins(layout.get(), 0, 0, 0, 0), eInvalidInput);
  odDbSetBasePlotSettingsPEOverride(nullptr);
  extension = layout;
  EXPECT_EQ(extension->setMargins(layout.get(), 0, 0, 0, 0), eOk);
}

// A default page is 210 by 297 mm, A4 portrait, and the four margins add up to zero.
TEST(PageParamsTest, DefaultIsA4PortraitWithoutMargins) {
  const OdGsPageParams page;
  EXPECT_EQ(page.getPaperWidth(), 210.0);
  EXPECT_EQ(page.getPaperHeight(), 297.0);
  EXPECT_EQ(page.getLeftMargin() + page.getRightMargin() + page.getTopMargin() + page.getBottomMargin(), 0.0);
}

// set takes width, height, left, right, top and bottom. It stores them only if both sizes are
// positive and finite, no margin is more than a tiny amount below zero, and the margins leave a
// printable area greater than zero. So 49.9 + 50 < 100 is stored, but 50 + 50 = 100 across, or 60
// + 40 = 100 down, is refused.
TEST(PageParamsTest, SetRefusesWhatLeavesNoPrintableArea) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* name;
    double width, height, left, right, top, bottom;
    bool stored;
  } cases[] = {
      {"plain", 420, 297, 10, 10, 5, 5, true},
      {"margins just fit", 100, 100, 49.9, 50, 0, 0, true},
      {"tiny negative margin tolerated", 100, 100, -1e-11, 0, 0, 0, true},
      {"margins fill the width", 100, 100, 50, 50, 0, 0, false},
      {"margins fill the height", 100, 100, 0, 0, 60, 40, false},
      {"negative margin", 100, 100, -1, 0, 0, 0, false},
      {"zero width", 0, 100, 0, 0, 0, 0, false},
      {"negative height", 100, -5, 0, 0, 0, 0, false},
      {"infinite width", inf, 100, 0, 0, 0, 0, false},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    // A fresh page for each case, so a refused set is compared with the default page and not with
    // the previous case.
    OdGsPageParams page;
    const bool stored = page.set(testCase.width, testCase.height, testCase.left, testCase.right, testCase.top,
                                 testCase.bottom);
    EXPECT_EQ(stored, testCase.stored);
    if (testCase.stored) {
      EXPECT_EQ(page.getPaperWidth(), testCase.width);
      // The bottom margin is the last argument, so reading it back checks that set keeps the
      // argument order.
      EXPECT_EQ(page.getBottomMargin(), testCase.bottom);
    } else {
      // A refused set leaves the whole object equal to a default-constructed one.
      EXPECT_EQ(page, OdGsPageParams());
    }
  }
  // The unchecked form keeps sizes as given.
  const OdGsPageParams raw(0, -3);
  // The two-argument constructor stores 0 and -3 without the checks that set applies.
  EXPECT_EQ(raw.getPaperWidth(), 0.0);
  EXPECT_EQ(raw.getPaperHeight(), -3.0);
}

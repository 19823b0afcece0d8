/*
 * Static wrappers let a test run one controller step with inputs prepared as the export path
 * prepares them. select first collects fresh layout buckets and then chooses from them. fit
 * derives the scale policy, and from it the zoom-to-extents decision, before applying the layout
 * overrides. TracedTest switches tracing on around each test so that captured standard output
 * holds the trace lines. contains and names reduce traces and layout arrays to plain values for
 * assertions.
 */
#pragma once
// Reaches the controller's internal steps and captures its trace for the controller tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "impl/export_controller.h"
#include "impl/trace_logger.h"
#include "pdf_export_params.h"
#include "stdout_capture.h"

class ExportControllerTestAccess {
 public:
  static ExportController::ExportLayoutBuckets buckets(const ExportController& controller) {
    ExportController::ExportLayoutBuckets result;
    controller.collectExportLayoutBuckets(result);
    return result;
  }
  static bool select(const ExportController& controller, TD_PDF_2D_EXPORT::PDFExportParams& params,
                     const sheetcast::ExportParams& request) {
    // Buckets are collected again on each call, so a drawing changed between calls is seen by the
    // next selection.
    return controller.selectLayoutsForExport(params, request, buckets(controller));
  }
  static bool fit(const ExportController& controller, TD_PDF_2D_EXPORT::PDFExportParams& params,
                  const sheetcast::ExportParams& request) {
    const ExportScalePolicy policy = buildExportScalePolicy(request);
    const bool zoom = isZoomToExtentsEnabled(buildPdfExportFlags(request, policy));
    return controller.applyLayoutOverridesForExport(params, request, policy.hasCustomScale,
                                                    policy.scaleByPlotSettings, zoom,
                                                    policy.forceFullBleed);
  }
  static bool window(OdDbLayoutPtr& layout, OdDbPlotSettingsValidatorPtr& validator, double x1,
                     double y1, double x2, double y2) {
    return ExportController::setupPlotWindowAreaForLayout(layout, validator, x1, y1, x2, y2, true);
  }
  static bool scaledWindow(OdDbLayoutPtr& layout, OdDbPlotSettingsValidatorPtr& validator,
                           double width, double height, double scale) {
    return ExportController::setupScaledWindowFromCurrentRange(layout, validator, width, height,
                                                               scale);
  }
};

// Trace on for the test; its output is captured from standard output.
class TracedTest : public ::testing::Test {
 protected:
  void SetUp() override { TraceLogger::SetEnabled(true); }
  // The switch is global, so turning it off here keeps trace output from leaking into later tests.
  void TearDown() override { TraceLogger::SetEnabled(false); }
};

inline bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

inline std::vector<std::wstring> names(const OdStringArray& layouts) {
  std::vector<std::wstring> result;
  for (const OdString& name : layouts) result.push_back(name.c_str());
  return result;
}

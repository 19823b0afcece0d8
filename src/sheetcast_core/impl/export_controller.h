#pragma once
// Turns a normalised request into the kit's PDF export record: document texts, flags, hatch and
// text modes, resolutions, colours, the layouts to print and one fitted page per layout.
// Changes it makes to the drawing (lineweights, plot settings, blank layouts) stay in memory.

#include "export_params.h"
#include "impl/export_policy.h"
#include "od_array.h"
#include "od_string.h"
#include "db_database.h"
#include "db_layout.h"
#include "db_plot_settings_validator.h"
#include "ge_extents2d.h"
#include "pdf_export_params.h"

class ExportController {
 public:
  using ExportPageSetup = ExportPageSetupData;

  // The model layout and the paper layouts, each list in ascending tab order.
  struct ExportLayoutBuckets {
    OdStringArray modelAndPaperLayouts;  // the model layout first, then the paper layouts
    OdStringArray paperLayouts;
  };

  // Keeps a reference on the drawing and on the plot-settings validator.
  ExportController(OdDbDatabasePtr pDb, OdDbPlotSettingsValidatorPtr pValidator);

  // Fills params from the normalised request. Returns false, with an Error trace line, when the
  // drawing or the validator is missing, no layout could be chosen or a page could not be
  // fitted; the record and the drawing then keep whatever was already set. Kit errors raised by
  // the drawing are not caught.
  bool ApplyExportParamsToPdfExportParams(TD_PDF_2D_EXPORT::PDFExportParams& params,
                                          const sheetcast::ExportParams& exportParams);

 private:
  // True when one of the paper layouts holds something other than viewports.
  bool hasPaperLayoutDrawableEntities(const OdStringArray& paperLayouts) const;
  // Scales every layer's and entity's lineweight, and LWDEFAULT, by lwscale (in memory).
  void applyLineweightScaleToDatabase(double lwscale);
  // Page plans for configured frame blocks and detected rectangles of model space: one temporary
  // layout per frame in the record's layout and page lists; false when no frame was found (a
  // frame that gets no layout leaves the lists as they were).
  bool applyPlaceholderForA4(TD_PDF_2D_EXPORT::PDFExportParams& params,
                             const sheetcast::ExportParams& exportParams) const;
  bool applyPlaceholderForA7(TD_PDF_2D_EXPORT::PDFExportParams& params,
                             const sheetcast::ExportParams& exportParams) const;
  // Window plot of the rectangle given by two opposite corners; false (with an Error line when a
  // setter refused) when the window has no area or the kit refuses it.
  static bool setupPlotWindowAreaForLayout(OdDbLayoutPtr& pLayout,
                                           OdDbPlotSettingsValidatorPtr& pValidator, double x1,
                                           double y1, double x2, double y2, bool center);
  // Window on the middle of the layout's content, enlarged by scale (> 1), with the aspect of a
  // pdfWidth x pdfHeight printable area, plotted at scale to fit so it fills that area.
  static bool setupScaledWindowFromCurrentRange(OdDbLayoutPtr& pLayout,
                                                OdDbPlotSettingsValidatorPtr& pValidator,
                                                double pdfWidth, double pdfHeight, double scale);
  // Appends the drawing's layouts to buckets; nothing when there is no layout dictionary.
  void collectExportLayoutBuckets(ExportLayoutBuckets& buckets) const;
  bool pushModelLayoutName(TD_PDF_2D_EXPORT::PDFExportParams& params) const;
  bool pushActiveLayoutName(TD_PDF_2D_EXPORT::PDFExportParams& params) const;
  // Replaces the record's layout list by the layouts of the request's scope; false when none.
  bool selectLayoutsForExport(TD_PDF_2D_EXPORT::PDFExportParams& params,
                              const sheetcast::ExportParams& exportParams,
                              const ExportLayoutBuckets& buckets) const;
  static ExportPageSetup buildExportPageSetup(const sheetcast::ExportParams& exportParams,
                                              bool scaleByMargin);
  static ExportPageSetup buildExportPageSetup(const sheetcast::ExportParams& exportParams,
                                              const ExportPageSetup& baseSetup,
                                              bool scaleByMargin);
  // Fits paper, margins and plot settings of every listed layout, making blank pages of empty
  // layouts before the first layout with content and dropping those after it.
  bool applyLayoutOverridesForExport(TD_PDF_2D_EXPORT::PDFExportParams& params,
                                     const sheetcast::ExportParams& exportParams,
                                     bool hasCustomScale, bool scaleByPlotSettings,
                                     bool zoomToExtentsEnabled, bool forceFullBleed) const;

  // Steps of the selection and of the page fitting, split out to keep each short.
  bool selectDrawingLimitsPage(TD_PDF_2D_EXPORT::PDFExportParams& params,
                               const sheetcast::ExportParams& exportParams) const;
  // Makes the temporary layout of the drawing limits (extents in drawing units, page in
  // millimetres) and puts it into the record's layout and page lists; false when none was made.
  bool applyDrawingLimitsPlan(TD_PDF_2D_EXPORT::PDFExportParams& params,
                              const OdGeExtents2d& limits, double paperWidth,
                              double paperHeight) const;
  // What fitting one layout did with it.
  enum class LayoutFitOutcome { kKept, kBlankPage, kRemoved, kFailed };
  // The request's scale and margin decisions that every layout's fitting shares.
  struct LayoutFitFlags {
    bool scaleByPlotSettings = false;
    bool zoomToExtentsEnabled = false;
    bool forceFullBleed = false;
  };
  LayoutFitOutcome fitLayoutPage(TD_PDF_2D_EXPORT::PDFExportParams& params,
                                 const sheetcast::ExportParams& exportParams, unsigned int index,
                                 OdDbLayoutPtr& pLayout, OdDbPlotSettingsValidatorPtr& pValidator,
                                 const LayoutFitFlags& fitFlags,
                                 bool hasVisitedNonEmptyLayout) const;
  LayoutFitOutcome exportAsBlankPage(TD_PDF_2D_EXPORT::PDFExportParams& params,
                                     const sheetcast::ExportParams& exportParams,
                                     unsigned int index, ExportPageSetup basePageSetup,
                                     bool scaleByMargin) const;
  static bool applyLayoutPlotSettings(OdDbLayoutPtr& pLayout,
                                      OdDbPlotSettingsValidatorPtr& pValidator,
                                      const sheetcast::ExportParams& exportParams,
                                      const LayoutFitFlags& fitFlags,
                                      const ExportPageSetup& pageSetup, bool hasContentSize,
                                      const OdString& layoutName);

  OdDbDatabasePtr m_pDb;
  OdDbPlotSettingsValidatorPtr m_pValidator;

  friend class ExportControllerTestAccess;
};

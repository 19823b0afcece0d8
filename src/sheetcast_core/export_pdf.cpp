// The road of one conversion: normalise the request, start the kit, read the drawing, let the
// export controller fill the PDF export record, write the PDF, and release everything in a
// fixed order whatever happens.
#include <clocale>

#include "conversion_state.h"
#include "impl/export_controller.h"
#include "impl/trace_logger.h"
#include "my_services.h"
#include "od_error.h"
#include "od_initialize.h"
#include "pdf_export_params.h"
#include "run/optional_modules.h"
#include "run/perform_export.h"
#include "run/runtime_guards.h"
#include "run/runtime_paths.h"
#include "run/same_file_check.h"
#include "sheetcast_api.h"
#include "utils/file_path_utils.h"

namespace {

using sheetcast::ExportChar;
using sheetcast::ExportParams;
using sheetcast::ExportResult;

ExportResult reportKitError(const OdError& err) {
  OdString message;
  message.format(L"api: OdError=%ls", err.description().c_str());
  TraceLogger::Error(message);
  // A kit error always names a failure; a code of 0 must not read as success.
  return err.code() == eOk ? static_cast<ExportResult>(eExtendedError) : static_cast<ExportResult>(err.code());
}

// Also used where memory may have run out: losing the line must not let an exception escape.
ExportResult reportUnknownException() noexcept {
  try {
    TraceLogger::Error(L"api: Unknown exception");
  } catch (...) {
  }
  return eExtendedError;
}

// Steps from the loaded modules to the written PDF; the kit is up and the callback in charge.
ExportResult readAndExport(MyServices& svcs, const ExportChar* inputDwgPath,
                           const ExportChar* outputPdfPath, const ExportParams& normalizedParams) {
  OptionalModules modules;
  loadOptionalModules(modules);

  OdDbDatabasePtr pDb =
      svcs.readFile(OdString(inputDwgPath), false, false, Oda::kShareDenyNo, OdString());
  if (pDb.isNull()) {
    TraceLogger::Error(L"api: read drawing failed");
    return eFileNotFound;
  }
  OdString readMessage;
  readMessage.format(L"api: read drawing success, input=%ls, output=%ls", inputDwgPath, outputPdfPath);
  TraceLogger::Info(readMessage);

  TD_PDF_2D_EXPORT::PDFExportParams params;
  const bool bSplitLayouts = false;
  OdDbPlotSettingsValidatorPtr pValidator = svcs.plotSettingsValidator();
  {
    TraceLogger::ScopedTimer applyParamsTimer(L"api.apply_params", TraceLogger::Level::Info);
    ExportController exportController(pDb, pValidator);
    if (!exportController.ApplyExportParamsToPdfExportParams(params, normalizedParams)) {
      TraceLogger::Error(L"api: ApplyExportParamsToPdfExportParams failed");
      return eInvalidInput;
    }
  }

  if (!performExport(params, bSplitLayouts, OdString(outputPdfPath))) {
    TraceLogger::Error(L"api: performExport failed");
    return eExtendedError;
  }
  TraceLogger::Info(L"api: export finished successfully");
  return sheetcast::kExportOk;
}

// The guarded region: every kit error and every other exception from the search-path set-up to
// the end of the export becomes a result code here, after the objects of the region are gone.
ExportResult runGuarded(MyServices& svcs, OdInitializeGuard& odGuard, const ExportChar* inputDwgPath,
                        const ExportChar* outputPdfPath, const ExportParams& normalizedParams) {
  try {
    setupRuntimeDependencyPaths();
    odInitialize(&svcs);
    odGuard.initialized = true;
    svcs.ConfigureFontHandling();
    TraceLogger::Info(L"api: runtime initialized");
    svcs.disableOutput(!normalizedParams.m_enable_progress_output);

    svcs.SetProgressMeterCallback(normalizedParams.m_progress_meter_callback);
    ProgressCallbackReleaser callbackReleaser(svcs, normalizedParams.m_progress_meter_callback);

    OdString productMessage;
    productMessage.format(L"Developed using %ls, %ls", svcs.product().c_str(), svcs.versionString().c_str());
    TraceLogger::Info(productMessage);

    g_inputDwgDir = FilePathUtils::ExtractDirectory(OdString(inputDwgPath));
    return readAndExport(svcs, inputDwgPath, outputPdfPath, normalizedParams);
  } catch (const OdError& err) {
    return reportKitError(err);
  } catch (...) {
    return reportUnknownException();
  }
}

// From the services object on: the kit is shut down before the services object goes.
ExportResult convertWithServices(const ExportChar* inputDwgPath, const ExportChar* outputPdfPath,
                                 const ExportParams& normalizedParams) {
  OdStaticRxObject<MyServices> svcs;
  OdInitializeGuard odGuard;
  return runGuarded(svcs, odGuard, inputDwgPath, outputPdfPath, normalizedParams);
}

ExportResult convertNormalized(const ExportChar* inputDwgPath, const ExportChar* outputPdfPath,
                               const ExportParams& normalizedParams) {
  TraceLogger::SetEnabled(normalizedParams.m_enable_log_output);
  TraceLogger::ScopedTimer exportTimer(L"api.export.total", TraceLogger::Level::Info);

  if (inputDwgPath == nullptr || outputPdfPath == nullptr) {
    TraceLogger::Error(L"api: input or output path is null");
    return eInvalidInput;
  }
  // Creating the output truncates it: the drawing must never be its own output.
  if (namesSameExistingFile(OdString(inputDwgPath), OdString(outputPdfPath))) {
    TraceLogger::Error(L"api: input and output name the same file");
    return eInvalidInput;
  }

  std::setlocale(LC_ALL, "");
  std::setlocale(LC_NUMERIC, "C");

  try {
    return convertWithServices(inputDwgPath, outputPdfPath, normalizedParams);
  } catch (...) {
    // Only the construction of the services object can get here.
    return reportUnknownException();
  }
}

}  // namespace

namespace sheetcast {

ExportResult ExportPdfWithParams(const ExportChar* inputDwgPath, const ExportChar* outputPdfPath,
                                 const ExportParams& exportParams) {
  try {
    ExportParams normalizedParams(exportParams);
    normalizedParams.NormalizeInvalidValues();
    return convertNormalized(inputDwgPath, outputPdfPath, normalizedParams);
  } catch (...) {
    // Copying the request failed (out of memory): nothing has started yet.
    return reportUnknownException();
  }
}

}  // namespace sheetcast

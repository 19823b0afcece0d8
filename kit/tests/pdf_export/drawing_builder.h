#pragma once
// Drawings built in code for the exporter tests, and a run time with the PDF module loaded.
#include <string>
#include <vector>

#include "db_database.h"
#include "db_host_app_services.h"
#include "db_layout.h"
#include "ge_point3d.h"
#include "od_system_services.h"
#include "pdf_export_module.h"

namespace pdf_test {

// Host services that count what the exporter does with the progress meter.
class RecordingServices : public OdDbHostAppServices {
 public:
  struct Meter : OdDbHostAppProgressMeter {
    std::vector<std::string>* log = nullptr;
    void start(const OdString&) override { log->push_back("start"); }
    void stop() override { log->push_back("stop"); }
    void meterProgress() override { log->push_back("step"); }
    void setLimit(int max) override { log->push_back("limit " + std::to_string(max)); }
  };
  OdDbHostAppProgressMeter* newProgressMeter() override {
    m_meter.log = &progress;
    return &m_meter;
  }
  void releaseProgressMeter(OdDbHostAppProgressMeter*) override { progress.push_back("released"); }

  std::vector<std::string> progress;

 private:
  Meter m_meter;
};

// The run time started with the PDF module loaded, for one test.
class RunTime {
 public:
  RunTime();
  ~RunTime();
  OdPdfExportPtr exporter() const { return m_exporter; }

 private:
  OdStaticRxObject<ExSystemServices> m_system;
  OdPdfExportModulePtr m_module;
  OdPdfExportPtr m_exporter;
};

class Drawing {
 public:
  Drawing();
  OdDbDatabase* database() const { return m_database.get(); }
  RecordingServices& services() { return m_services; }

  OdDbObjectId modelSpace() const;
  // The paper-space record of a paper layout (created when absent).
  OdDbObjectId paperSpace(const OdString& layoutName);
  OdDbLayout* layout(const OdString& name);

  OdDbObjectId addLayer(const OdString& name, int colorIndex);
  OdDbObjectId addLine(OdDbObjectId space, const OdGePoint3d& from, const OdGePoint3d& to, int colorIndex = 256,
                       int lineWeight = -1);
  // A filled square (a solid) of the given colour index.
  OdDbObjectId addSquare(OdDbObjectId space, double x, double y, double side, int colorIndex);
  OdDbObjectId addViewport(OdDbObjectId paperSpace, const OdGePoint3d& center, double width, double height,
                           const OdGePoint2d& viewCenter, double viewHeight);

 private:
  OdStaticRxObject<RecordingServices> m_services;
  OdDbDatabasePtr m_database;
};

// Frames the model space with two lines along the bottom and top edges of a width x height
// box at the origin, and sets params to export the drawing's model space on one page of that
// size (millimetres): every export of it is placed alike whatever else is drawn.
void exportFramedModel(Drawing& drawing, TD_PDF_2D_EXPORT::PDFExportParams& params, double width, double height);

// Exports params (its output set here to a new file) and returns the exporter's code.
OdUInt32 exportTo(OdPdfExport& exporter, TD_PDF_2D_EXPORT::PDFExportParams& params, const std::string& path);

}  // namespace pdf_test

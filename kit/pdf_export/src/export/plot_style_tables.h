#pragma once
// The plot-style tables of one export: the style sheet a layout names is found through the host
// services' findFile (plot-style hint) and read, once per name per export; the layout is drawn
// with it only when it plots with plot styles. A name not found or a file not readable gives no
// table (drawn as before).
#include <map>
#include <optional>

#include "db_host_app_services.h"
#include "db_plot_settings.h"
#include "od_string.h"
#include "render/plot_style_table.h"

class OdDbDatabase;

namespace pdf_export {

class PlotStyleTables {
 public:
  // services may be null (no table is ever found); both must outlive this object.
  PlotStyleTables(OdDbBaseHostAppServices* services, OdDbDatabase* database)
      : m_services(services), m_database(database) {}

  // The table the layout plots with, or null (also when it names one but plots without styles).
  const PlotStyleTable* tableFor(const OdDbPlotSettings& settings);

 private:
  OdDbBaseHostAppServices* m_services;
  OdDbDatabase* m_database;
  std::map<OdString, std::optional<PlotStyleTable>> m_tables;
};

}  // namespace pdf_export

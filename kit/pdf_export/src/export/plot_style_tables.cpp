#include "export/plot_style_tables.h"

#include "db_database.h"

namespace pdf_export {

const PlotStyleTable* PlotStyleTables::tableFor(const OdDbPlotSettings& settings) {
  // The named table is looked up and read even when the layout does not plot with it, so a
  // missing or broken table shows the same way whatever the plot-style switch says.
  const OdString& name = settings.getCurrentStyleSheet();
  if (name.isEmpty() || !m_services) return nullptr;
  auto found = m_tables.find(name);
  if (found == m_tables.end()) {
    std::optional<PlotStyleTable> table;
    const OdString path = m_services->findFile(name, m_database, OdDbBaseHostAppServices::kPlotStyleFile);
    if (!path.isEmpty()) table = PlotStyleTable::readFile(odUtf8FromWide(path.c_str(), path.getLength()));
    found = m_tables.emplace(name, std::move(table)).first;
  }
  if (!settings.plotPlotStyles() || !found->second) return nullptr;
  return &*found->second;
}

}  // namespace pdf_export

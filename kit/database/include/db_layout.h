#pragma once
// Layouts: plot settings plus a name, a tab position and the block record that holds the
// layout's entities (model space for the model layout).
#include <atomic>

#include "db_plot_settings.h"
#include "ge_point2d.h"
#include "ge_point3d.h"

class OdDbLayout : public OdDbPlotSettings {
  ODDB_DECLARE_MEMBERS(OdDbLayout);

 public:
  static const OdChar* const kModelLayoutName;  // "Model"

  OdDbLayout() = default;

  const OdString& getLayoutName() const { return m_name; }
  // Stores the name; renaming through the layout manager also updates the layout dictionary.
  void setLayoutName(const OdString& name) { m_name = name; }
  // Position among the tabs: 0 for the model layout, 1.. for paper layouts (files may leave gaps).
  int getTabOrder() const { return m_tabOrder; }
  void setTabOrder(int order) {
    m_tabOrder = order;
    s_tabOrderChanges.fetch_add(1, std::memory_order_relaxed);
  }
  // Counts every tab order set on any layout: a tab remembered with this count is still the last
  // one while the count is unchanged.
  static unsigned tabOrderChanges() { return s_tabOrderChanges.load(std::memory_order_relaxed); }
  bool getTabSelected() const { return m_tabSelected; }
  void setTabSelected(bool selected) { m_tabSelected = selected; }
  OdDbObjectId getBlockTableRecordId() const { return m_blockRecord; }
  void setBlockTableRecordId(OdDbObjectId blockRecordId) { m_blockRecord = blockRecordId; }

  // Drawing limits of the layout, in paper units. A layout made by the layout manager has no
  // limits of its own: its limits are its paper area, (0, 0) to the paper size, whatever paper
  // it is given later (limitsArePaperArea()); setLimits gives it limits of its own.
  void getLimits(OdGePoint2d& minimum, OdGePoint2d& maximum) const;
  void setLimits(const OdGePoint2d& minimum, const OdGePoint2d& maximum) {
    m_limMin = minimum;
    m_limMax = maximum;
    m_limitsArePaperArea = false;
  }
  bool limitsArePaperArea() const { return m_limitsArePaperArea; }
  void setLimitsToPaperArea() { m_limitsArePaperArea = true; }
  // Extents of the layout (as stored; not recomputed).
  void getExtents(OdGePoint3d& minimum, OdGePoint3d& maximum) const { minimum = m_extMin; maximum = m_extMax; }
  void setExtents(const OdGePoint3d& minimum, const OdGePoint3d& maximum) { m_extMin = minimum; m_extMax = maximum; }
  const OdGePoint3d& getInsertionBase() const { return m_insertionBase; }
  void setInsertionBase(const OdGePoint3d& point) { m_insertionBase = point; }
  // The viewport that shows the whole paper (number 1); null when unknown.
  OdDbObjectId overallVportId() const { return m_overallViewport; }
  void setOverallVportId(OdDbObjectId viewportId) { m_overallViewport = viewportId; }

 private:
  inline static std::atomic<unsigned> s_tabOrderChanges{0};
  OdString m_name;
  OdDbObjectId m_blockRecord;
  OdDbObjectId m_overallViewport;
  OdGePoint2d m_limMin{0.0, 0.0};
  OdGePoint2d m_limMax{420.0, 297.0};
  OdGePoint3d m_extMin{1e20, 1e20, 1e20};
  OdGePoint3d m_extMax{-1e20, -1e20, -1e20};
  OdGePoint3d m_insertionBase;
  int m_tabOrder = 0;
  bool m_tabSelected = false;
  bool m_limitsArePaperArea = false;
};
using OdDbLayoutPtr = OdSmartPtr<OdDbLayout>;

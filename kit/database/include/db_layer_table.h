/*
 * Declares the layer record, which keeps a layer's display state as plain fields behind getters
 * and setters, and the layer table that holds such records. The fields cover visibility, freezing,
 * locking, plotting, colour, lineweight, linetype, transparency and plot style name. The setters
 * only store values, with no checks or side effects, so calls can come in any order and the last
 * one wins.
 */
#pragma once
// Layers.
#include "db_symbol_table.h"
#include "od_cm_color.h"
#include "od_db_enums.h"

// A new record is on, thawed, unlocked, plottable and fully opaque.
class OdDbLayerTableRecord : public OdDbSymbolTableRecord {
  ODDB_DECLARE_MEMBERS(OdDbLayerTableRecord);

 public:
  OdDbLayerTableRecord() = default;

  // Off: not drawn (the file marks it with a negative colour number).
  bool isOff() const { return m_off; }
  void setIsOff(bool off) { m_off = off; }
  bool isFrozen() const { return m_frozen; }
  void setIsFrozen(bool frozen) { m_frozen = frozen; }
  bool isLocked() const { return m_locked; }
  void setIsLocked(bool locked) { m_locked = locked; }
  bool isPlottable() const { return m_plottable; }
  void setIsPlottable(bool plottable) { m_plottable = plottable; }
  // Frozen in new viewports.
  bool VPDFLT() const { return m_frozenInNewViewports; }
  void setVPDFLT(bool frozen) { m_frozenInNewViewports = frozen; }

  // Always an index or true colour (7 by default).
  const OdCmEntityColor& color() const { return m_color; }
  void setColor(const OdCmEntityColor& color) { m_color = color; }
  OdInt16 colorIndex() const { return m_color.colorIndex(); }
  void setColorIndex(OdInt16 index) { m_color.setColorIndex(index); }
  OdDb::LineWeight lineWeight() const { return m_lineWeight; }
  void setLineWeight(OdDb::LineWeight lineWeight) { m_lineWeight = lineWeight; }
  OdDbObjectId linetypeObjectId() const { return m_linetype; }
  void setLinetypeObjectId(OdDbObjectId linetypeId) { m_linetype = linetypeId; }
  // Alpha 0 (clear) .. 255 (opaque).
  OdUInt8 transparencyAlpha() const { return m_alpha; }
  void setTransparencyAlpha(OdUInt8 alpha) { m_alpha = alpha; }
  const OdString& plotStyleName() const { return m_plotStyleName; }
  void setPlotStyleName(const OdString& name) { m_plotStyleName = name; }

 private:
  // Starts in index mode. setColor and setColorIndex both write this one field, so either replaces
  // what the other set.
  OdCmEntityColor m_color{OdCmEntityColor::kByACI};
  OdDbObjectId m_linetype;
  OdString m_plotStyleName;
  // Lineweight defaults to the drawing's default weight rather than a fixed width.
  OdDb::LineWeight m_lineWeight = OdDb::kLnWtByLwDefault;
  OdUInt8 m_alpha = 255;
  bool m_off = false;
  bool m_frozen = false;
  bool m_locked = false;
  bool m_plottable = true;
  bool m_frozenInNewViewports = false;
};

class OdDbLayerTable : public OdDbSymbolTable {
  ODDB_DECLARE_MEMBERS(OdDbLayerTable);

 protected:
  // Overrides the symbol table's hook that vets a record before the table takes it.
  bool acceptsRecord(const OdDbSymbolTableRecord* record) const override;
};

using OdDbLayerTableRecordPtr = OdSmartPtr<OdDbLayerTableRecord>;
using OdDbLayerTablePtr = OdSmartPtr<OdDbLayerTable>;

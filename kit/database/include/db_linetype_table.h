#pragma once
// Linetypes: a repeating pattern of dashes (positive length), gaps (negative) and dots (0), in
// drawing units.
#include "db_symbol_table.h"

class OdDbLinetypeTableRecord : public OdDbSymbolTableRecord {
  ODDB_DECLARE_MEMBERS(OdDbLinetypeTableRecord);

 public:
  OdDbLinetypeTableRecord() = default;

  const OdString& comments() const { return m_comments; }
  void setComments(const OdString& text) { m_comments = text; }
  // Total length of one repetition (the sum of |dash| when not set from the file).
  double patternLength() const { return m_patternLength; }
  void setPatternLength(double length) { m_patternLength = length; }
  int numDashes() const { return static_cast<int>(m_dashes.size()); }
  // Resizes the dash list (new dashes 0).
  void setNumDashes(int count);
  // Checked: an index out of range raises OdError_InvalidIndex.
  double dashLengthAt(int index) const { return m_dashes[static_cast<unsigned>(index)]; }
  void setDashLengthAt(int index, double length) { m_dashes[static_cast<unsigned>(index)] = length; }
  const OdArray<double>& dashes() const { return m_dashes; }
  bool isScaledToFit() const { return m_scaledToFit; }
  void setIsScaledToFit(bool scaled) { m_scaledToFit = scaled; }

 private:
  OdString m_comments;
  OdArray<double> m_dashes;
  double m_patternLength = 0.0;
  bool m_scaledToFit = false;
};

class OdDbLinetypeTable : public OdDbSymbolTable {
  ODDB_DECLARE_MEMBERS(OdDbLinetypeTable);

 protected:
  bool acceptsRecord(const OdDbSymbolTableRecord* record) const override;
};

using OdDbLinetypeTableRecordPtr = OdSmartPtr<OdDbLinetypeTableRecord>;
using OdDbLinetypeTablePtr = OdSmartPtr<OdDbLinetypeTable>;

#pragma once
// Text styles: the font (shape/compiled font file or TrueType file), big font, fixed height,
// width factor and slant.
#include "db_symbol_table.h"

class OdDbTextStyleTableRecord : public OdDbSymbolTableRecord {
  ODDB_DECLARE_MEMBERS(OdDbTextStyleTableRecord);

 public:
  OdDbTextStyleTableRecord() = default;

  // Primary font file as stored ("txt", "simplex.shx", "arial.ttf").
  const OdString& fileName() const { return m_fileName; }
  void setFileName(const OdString& fileName) { m_fileName = fileName; }
  const OdString& bigFontFileName() const { return m_bigFontFileName; }
  void setBigFontFileName(const OdString& fileName) { m_bigFontFileName = fileName; }
  // Fixed text height (0: set per text).
  double textSize() const { return m_textSize; }
  void setTextSize(double size) { m_textSize = size; }
  // Width factor.
  double xScale() const { return m_xScale; }
  void setXScale(double scale) { m_xScale = scale; }
  double obliquingAngle() const { return m_obliquingAngle; }
  void setObliquingAngle(double angle) { m_obliquingAngle = angle; }
  double priorSize() const { return m_priorSize; }
  void setPriorSize(double size) { m_priorSize = size; }
  // A style that only names a shape file (for shapes and complex linetypes), not a text font.
  bool isShapeFile() const { return m_isShapeFile; }
  void setIsShapeFile(bool shapeFile) { m_isShapeFile = shapeFile; }
  bool isVertical() const { return m_vertical; }
  void setIsVertical(bool vertical) { m_vertical = vertical; }
  bool isBackwards() const { return m_backwards; }
  void setIsBackwards(bool backwards) { m_backwards = backwards; }
  bool isUpsideDown() const { return m_upsideDown; }
  void setIsUpsideDown(bool upsideDown) { m_upsideDown = upsideDown; }

  // TrueType face description (from the file's extended data), when present.
  void setFont(const OdString& typeface, bool bold, bool italic, int charset, int pitchAndFamily);
  void font(OdString& typeface, bool& bold, bool& italic, int& charset, int& pitchAndFamily) const;

 private:
  OdString m_fileName;
  OdString m_bigFontFileName;
  OdString m_typeface;
  double m_textSize = 0.0;
  double m_xScale = 1.0;
  double m_obliquingAngle = 0.0;
  double m_priorSize = 2.5;
  int m_charset = 0;
  int m_pitchAndFamily = 0;
  bool m_bold = false;
  bool m_italic = false;
  bool m_isShapeFile = false;
  bool m_vertical = false;
  bool m_backwards = false;
  bool m_upsideDown = false;
};

class OdDbTextStyleTable : public OdDbSymbolTable {
  ODDB_DECLARE_MEMBERS(OdDbTextStyleTable);

 protected:
  bool acceptsRecord(const OdDbSymbolTableRecord* record) const override;
};

using OdDbTextStyleTableRecordPtr = OdSmartPtr<OdDbTextStyleTableRecord>;
using OdDbTextStyleTablePtr = OdSmartPtr<OdDbTextStyleTable>;

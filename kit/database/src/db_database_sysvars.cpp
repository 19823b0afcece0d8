// Header variables by name.
#include <cwctype>
#include <string>

#include "db_database.h"

namespace {
// Copies the name and upper-cases each wide character with std::towupper, so lookups below match
// regardless of letter case; for example "ltScale" becomes "LTSCALE".
std::wstring upper(const OdString& name) {
  std::wstring text = name.str();
  for (wchar_t& ch : text) ch = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(ch)));
  return text;
}

// Builds a 16-bit integer buffer; the cast keeps only the low 16 bits of values outside the
// OdInt16 range.
OdResBufPtr intValue(int value) {
  OdResBufPtr rb = OdResBuf::newRb(OdResBuf::kRtInt16);
  rb->setInt16(static_cast<OdInt16>(value));
  return rb;
}
OdResBufPtr realValue(double value) {
  OdResBufPtr rb = OdResBuf::newRb(OdResBuf::kRtReal);
  rb->setDouble(value);
  return rb;
}
OdResBufPtr point2dValue(const OdGePoint2d& value) {
  OdResBufPtr rb = OdResBuf::newRb(OdResBuf::kRtPoint2d);
  rb->setPoint2d(value);
  return rb;
}
OdResBufPtr point3dValue(const OdGePoint3d& value) {
  OdResBufPtr rb = OdResBuf::newRb(OdResBuf::kRtPoint3d);
  rb->setPoint3d(value);
  return rb;
}
}  // namespace

// Tests the upper-cased name against each known header variable in turn and returns a new buffer
// of that variable's type. Flags come back as 16-bit 0 or 1; the other integers come back as
// 16-bit values; scales, sizes and ANGBASE come back as reals; limits come back as 2D points;
// extents and INSBASE come back as 3D points; DWGCODEPAGE comes back as a string.
OdResBufPtr OdDbDatabase::getSysVar(const OdString& name) const {
  const std::wstring key = upper(name);
  if (key == L"LWDEFAULT") return intValue(m_lwdefault);
  if (key == L"INSUNITS") return intValue(m_insunits);
  if (key == L"TILEMODE") return intValue(m_tilemode ? 1 : 0);
  if (key == L"LIMCHECK") return intValue(m_limcheck ? 1 : 0);
  if (key == L"PDMODE") return intValue(m_pdmode);
  if (key == L"MEASUREMENT") return intValue(m_measurement);
  if (key == L"LWDISPLAY") return intValue(m_lwdisplay ? 1 : 0);
  if (key == L"FILLMODE") return intValue(m_fillmode ? 1 : 0);
  if (key == L"MIRRTEXT") return intValue(m_mirrtext ? 1 : 0);
  if (key == L"PSLTSCALE") return intValue(m_psltscale ? 1 : 0);
  if (key == L"LTSCALE") return realValue(m_ltscale);
  if (key == L"CELTSCALE") return realValue(m_celtscale);
  if (key == L"PDSIZE") return realValue(m_pdsize);
  if (key == L"TEXTSIZE") return realValue(m_textsize);
  if (key == L"ANGBASE") return realValue(m_angbase);
  if (key == L"LIMMIN") return point2dValue(m_limmin);
  if (key == L"LIMMAX") return point2dValue(m_limmax);
  if (key == L"PLIMMIN") return point2dValue(m_plimmin);
  if (key == L"PLIMMAX") return point2dValue(m_plimmax);
  if (key == L"EXTMIN") return point3dValue(m_extmin);
  if (key == L"EXTMAX") return point3dValue(m_extmax);
  if (key == L"PEXTMIN") return point3dValue(m_pextmin);
  if (key == L"PEXTMAX") return point3dValue(m_pextmax);
  if (key == L"INSBASE") return point3dValue(m_insbase);
  if (key == L"DWGCODEPAGE") {
    OdResBufPtr rb = OdResBuf::newRb(OdResBuf::kRtString);
    rb->setString(m_dwgcodepage);
    return rb;
  }
  // An unknown name gives a null pointer rather than an error code, so callers must test the
  // result before using it.
  return OdResBufPtr();
}

// Mirrors getSysVar name for name. A null buffer gives eInvalidInput. An unknown name gives
// eKeyNotFound and leaves every member as it was. Flags treat any nonzero integer as true.
OdResult OdDbDatabase::setSysVar(const OdString& name, const OdResBuf* value) {
  if (!value) return eInvalidInput;
  const std::wstring key = upper(name);
  // The integer is read once here and serves the integer and flag variables. The real, point and
  // string variables ignore it and call their own getter on the buffer instead.
  const int number = value->getInt32();
  if (key == L"LWDEFAULT") m_lwdefault = static_cast<OdDb::LineWeight>(number);
  else if (key == L"INSUNITS") m_insunits = static_cast<OdDb::UnitsValue>(number);
  else if (key == L"TILEMODE") m_tilemode = number != 0;
  else if (key == L"LIMCHECK") m_limcheck = number != 0;
  else if (key == L"PDMODE") m_pdmode = static_cast<OdInt16>(number);
  else if (key == L"MEASUREMENT") m_measurement = number != 0 ? OdDb::kMetric : OdDb::kEnglish;
  else if (key == L"LWDISPLAY") m_lwdisplay = number != 0;
  else if (key == L"FILLMODE") m_fillmode = number != 0;
  else if (key == L"MIRRTEXT") m_mirrtext = number != 0;
  else if (key == L"PSLTSCALE") m_psltscale = number != 0;
  else if (key == L"LTSCALE") m_ltscale = value->getDouble();
  else if (key == L"CELTSCALE") m_celtscale = value->getDouble();
  else if (key == L"PDSIZE") m_pdsize = value->getDouble();
  else if (key == L"TEXTSIZE") m_textsize = value->getDouble();
  else if (key == L"ANGBASE") m_angbase = value->getDouble();
  else if (key == L"LIMMIN") m_limmin = value->getPoint2d();
  else if (key == L"LIMMAX") m_limmax = value->getPoint2d();
  else if (key == L"PLIMMIN") m_plimmin = value->getPoint2d();
  else if (key == L"PLIMMAX") m_plimmax = value->getPoint2d();
  else if (key == L"EXTMIN") m_extmin = value->getPoint3d();
  else if (key == L"EXTMAX") m_extmax = value->getPoint3d();
  else if (key == L"PEXTMIN") m_pextmin = value->getPoint3d();
  else if (key == L"PEXTMAX") m_pextmax = value->getPoint3d();
  else if (key == L"INSBASE") m_insbase = value->getPoint3d();
  else if (key == L"DWGCODEPAGE") m_dwgcodepage = value->getString();
  else return eKeyNotFound;
  // Reached only after one branch above has assigned its member.
  return eOk;
}

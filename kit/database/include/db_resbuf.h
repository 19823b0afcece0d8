#pragma once
// A typed value of a system variable or of extended data (one link of the kit's result-buffer
// chains).
#include "ge_point2d.h"
#include "ge_point3d.h"
#include "od_rx_object.h"
#include "od_smart_ptr.h"
#include "od_string.h"
#include "od_types.h"

class OdResBuf;
using OdResBufPtr = OdSmartPtr<OdResBuf>;

class OdResBuf : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdResBuf);

 public:
  // Value types (the numbers of the kit's result-buffer codes).
  enum ValueType {
    kRtNone = 5000,
    kRtReal = 5001,
    kRtPoint2d = 5002,
    kRtInt16 = 5003,
    kRtString = 5005,
    kRtPoint3d = 5009,
    kRtInt8 = 5013,
    kRtInt32 = 5010,
    kRtBool = 290,
  };

  // Codes of extended data (the DXF group codes of its values).
  enum ExtendedDataCode {
    kDxfXdAsciiString = 1000,
    kDxfRegAppName = 1001,
    kDxfXdControlString = 1002,  // "{" or "}"
    kDxfXdLayerName = 1003,
    kDxfXdBinaryChunk = 1004,
    kDxfXdHandle = 1005,
    kDxfXdXCoord = 1010,
    kDxfXdReal = 1040,
    kDxfXdDist = 1041,
    kDxfXdScale = 1042,
    kDxfXdInteger16 = 1070,
    kDxfXdInteger32 = 1071,
  };

  static OdResBufPtr newRb(int restype = kRtNone);
  static OdResBufPtr createObject() { return newRb(kRtNone); }

  int restype() const { return m_type; }
  void setRestype(int type) { m_type = type; }

  // Setters store the value and keep the type; getters read the stored value whatever the type
  // (a number stored as one width is returned converted to the other).
  void setInt16(OdInt16 value) { m_integer = value; m_real = value; }
  void setInt32(OdInt32 value) { m_integer = value; m_real = value; }
  void setInt8(OdInt8 value) { m_integer = value; m_real = value; }
  void setBool(bool value) { m_integer = value ? 1 : 0; m_real = m_integer; }
  void setDouble(double value) { m_real = value; m_integer = static_cast<OdInt64>(value); }
  void setString(const OdString& value) { m_string = value; }
  void setPoint2d(const OdGePoint2d& value) { m_point.set(value.x, value.y, 0.0); }
  void setPoint3d(const OdGePoint3d& value) { m_point = value; }

  OdInt16 getInt16() const { return static_cast<OdInt16>(m_integer); }
  OdInt32 getInt32() const { return static_cast<OdInt32>(m_integer); }
  OdInt8 getInt8() const { return static_cast<OdInt8>(m_integer); }
  bool getBool() const { return m_integer != 0; }
  double getDouble() const { return m_real; }
  const OdString& getString() const { return m_string; }
  OdGePoint2d getPoint2d() const { return OdGePoint2d(m_point.x, m_point.y); }
  const OdGePoint3d& getPoint3d() const { return m_point; }

  // The next link of a chain (null at the end).
  OdResBufPtr next() const { return m_next; }
  void setNext(const OdResBufPtr& next) { m_next = next; }

 private:
  int m_type = kRtNone;
  OdInt64 m_integer = 0;
  double m_real = 0.0;
  OdString m_string;
  OdGePoint3d m_point;
  OdResBufPtr m_next;
};

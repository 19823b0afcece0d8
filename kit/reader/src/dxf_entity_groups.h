#pragma once
// Helpers of the entity readers: point and normal groups, the entity's own groups, new entities.
#include <cmath>
#include <cstdint>

#include "db_entity.h"
#include "db_ocs.h"
#include "dxf_record_reader.h"

namespace dxf {

inline constexpr double kDegree = 3.14159265358979323846 / 180.0;
inline constexpr int kFirstExtendedDataCode = 1000;

// Point groups: x in 10..18, y in 20..28, z in 30..38 for point slot code - 10.
struct PointSlots {
  OdGePoint3d points[9];
  bool seen[9] = {};

  bool take(const Group& group) {
    if (group.type != ValueType::kReal) return false;
    int code = group.code;
    if (code >= 10 && code <= 18) {
      points[code - 10].x = group.real;
      seen[code - 10] = true;
      return true;
    }
    if (code >= 20 && code <= 28) {
      points[code - 20].y = group.real;
      return true;
    }
    if (code >= 30 && code <= 38) {
      points[code - 30].z = group.real;
      return true;
    }
    return false;
  }
  const OdGePoint3d& operator[](int slot) const { return points[slot]; }
};

struct NormalSlot {
  OdGeVector3d normal = OdGeVector3d::kZAxis;
  bool take(const Group& group) {
    switch (group.code) {
      case 210: normal.x = group.real; return true;
      case 220: normal.y = group.real; return true;
      case 230: normal.z = group.real; return true;
      default: return false;
    }
  }
};

// The colour of groups 62 (index; 256 ByLayer, 0 ByBlock; negative: the layer is off, the colour
// its absolute value) and 420 (true colour 0xRRGGBB, which wins when present).
inline OdCmEntityColor colorOfGroups(long long colorIndex, bool hasTrueColor, long long trueColor) {
  OdCmEntityColor color;
  if (hasTrueColor) {
    auto rgb = static_cast<std::uint32_t>(trueColor);
    color.setRGB(static_cast<OdUInt8>((rgb >> 16) & 0xFF), static_cast<OdUInt8>((rgb >> 8) & 0xFF),
                 static_cast<OdUInt8>(rgb & 0xFF));
  } else if (colorIndex < 0) {
    color.setColorIndex(static_cast<OdInt16>(colorIndex < -255 ? 7 : -colorIndex));
  } else {
    color.setColorIndex(static_cast<OdInt16>(colorIndex > 256 ? 256 : colorIndex));
  }
  return color;
}

// The groups of a record that belong to the entity itself: application groups ({...}) and
// extended data are left out.
template <class Visitor>
void forEachOwnGroup(const Record& record, Visitor&& visit) {
  int appDepth = 0;
  for (const Group& group : record.groups) {
    if (group.code >= kFirstExtendedDataCode) return;
    if (group.code == 102) {
      if (!group.text.empty() && group.text.front() == '{') ++appDepth;
      else if (appDepth > 0) --appDepth;
      continue;
    }
    if (appDepth > 0) continue;
    visit(group);
  }
}

// The entity pointer of a new object. Built from the raw pointer: a converting smart-pointer
// construction would ask the run-time class system for every entity of a large file.
template <class T>
OdDbEntityPtr asEntity(const OdSmartPtr<T>& object) {
  return OdDbEntityPtr(static_cast<const OdDbEntity*>(object.get()));
}

inline OdGePoint3d ocsToWorld(const OdGePoint3d& point, const OdGeVector3d& normal) {
  if (normal.x == 0.0 && normal.y == 0.0 && normal.z > 0.0) return point;
  return odDbOcsToWcs(point, normal);
}

}  // namespace dxf

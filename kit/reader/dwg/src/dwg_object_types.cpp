/*
 * Classifies object type numbers: which ones carry entity data, and which DXF name the
 * file-dependent ones get, asking the class map for numbers it does not fix.
 */
#include "dwg_object_types.h"

namespace dwg {

bool isEntityType(std::uint16_t type, const ClassMap& classes) {
  if (type >= kFirstClassType) return type == kProxyEntity || classes.isEntity(type);
  // Every number from kText to kXline counts as an entity, gaps included.
  if (type >= kText && type <= kXline) return true;
  switch (type) {
    case kOleFrame: case kMText: case kLeader: case kTolerance: case kMLine: case kOle2Frame:
    case kLightweightPolylineFixed: case kHatchFixed:
      return true;
    default:
      return false;
  }
}

std::string_view className(std::uint16_t type, const ClassMap& classes) {
  switch (type) {
    case kLightweightPolylineFixed: return "LWPOLYLINE";
    case kHatchFixed: return "HATCH";
    case kXRecordFixed: return "XRECORD";
    case kLayoutFixed: return "LAYOUT";
    case kProxyEntity: return "ACAD_PROXY_ENTITY";
    case kProxyObject: return "ACAD_PROXY_OBJECT";
    default: return classes.dxfName(type);
  }
}

}  // namespace dwg

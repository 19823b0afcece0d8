#pragma once
// Object type numbers: fixed ones below 500, class numbers (from the classes section) above.
#include <cstdint>
#include <string_view>

#include "dwg_classes.h"

namespace dwg {

enum ObjectType : std::uint16_t {
  kText = 1, kAttribute = 2, kAttributeDefinition = 3, kBlock = 4, kEndBlock = 5, kSequenceEnd = 6,
  kInsert = 7, kMinsert = 8, kVertex2d = 10, kVertex3d = 11, kVertexMesh = 12, kVertexPface = 13,
  kVertexPfaceFace = 14, kPolyline2d = 15, kPolyline3d = 16, kArc = 17, kCircle = 18, kLine = 19,
  kDimensionOrdinate = 20, kDimensionLinear = 21, kDimensionAligned = 22, kDimensionAngular3Point = 23,
  kDimensionAngular2Line = 24, kDimensionRadius = 25, kDimensionDiameter = 26, kPoint = 27, k3dFace = 28,
  kPolylinePface = 29, kPolylineMesh = 30, kSolid = 31, kTrace = 32, kShape = 33, kViewport = 34,
  kEllipse = 35, kSpline = 36, kRegion = 37, k3dSolid = 38, kBody = 39, kRay = 40, kXline = 41,
  kDictionary = 42, kOleFrame = 43, kMText = 44, kLeader = 45, kTolerance = 46, kMLine = 47,
  kBlockControl = 48, kBlockHeader = 49, kLayerControl = 50, kLayer = 51, kStyleControl = 52, kStyle = 53,
  kLinetypeControl = 56, kLinetype = 57, kViewControl = 60, kView = 61, kUcsControl = 62, kUcs = 63,
  kVportControl = 64, kVport = 65, kAppIdControl = 66, kAppId = 67, kDimStyleControl = 68, kDimStyle = 69,
  kViewportEntityControl = 70, kViewportEntityHeader = 71, kGroup = 72, kMLineStyle = 73, kOle2Frame = 74,
  kLongTransaction = 76, kLightweightPolylineFixed = 77, kHatchFixed = 78, kXRecordFixed = 79,
  kPlaceholder = 80, kVbaProject = 81, kLayoutFixed = 82,
  kProxyEntity = 0x1F2, kProxyObject = 0x1F3,
};

constexpr std::uint16_t kFirstClassType = 500;

// True for the types whose objects carry the common entity data.
bool isEntityType(std::uint16_t type, const ClassMap& classes);

// The DXF name of a type that depends on the file ("LWPOLYLINE", "HATCH", "LAYOUT"...), or of the
// fixed ones that have numbers of their own in some files; empty when unknown.
std::string_view className(std::uint16_t type, const ClassMap& classes);

}  // namespace dwg

/*
 * Converts a heavy 2D polyline into a lightweight polyline: entity properties are copied by
 * assigning the OdDbEntity part, then each vertex is appended in order, then the closed flag,
 * linetype generation, elevation, thickness and normal.
 */
#include "dxf_simple_polyline.h"

namespace dxf {

bool isSimple2dPolyline(const OdDb2dPolyline& polyline) {
  return polyline.polyType() == OdDb::k2dSimplePoly;
}

OdDbPolylinePtr toLightweightPolyline(const OdDb2dPolyline& polyline) {
  OdDbPolylinePtr lightweight = OdDbPolyline::createObject();
  static_cast<OdDbEntity&>(*lightweight) = static_cast<const OdDbEntity&>(polyline);
  lightweight->reserveVertices(polyline.numVerts());
  for (unsigned i = 0; i < polyline.numVerts(); ++i) {
    const OdDb2dVertexData& vertex = polyline.vertexAt(i);
    // convert2d keeps x and y only; the height is carried by the setElevation call below.
    lightweight->addVertexAt(i, vertex.position.convert2d(), vertex.bulge, vertex.startWidth, vertex.endWidth);
  }
  lightweight->setClosed(polyline.isClosed());
  lightweight->setPlinegen(polyline.isLinetypeGenerationOn());
  lightweight->setElevation(polyline.elevation());
  lightweight->setThickness(polyline.thickness());
  lightweight->setNormal(polyline.normal());
  return lightweight;
}

}  // namespace dxf

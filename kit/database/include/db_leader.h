#pragma once
// A leader: a line (or a curve through its vertices) from an arrowhead to an annotation.
//
// Vertices are world points, the first one the arrow's tip. The arrowhead comes from the leader's
// dimension style with its overrides, resolved when the leader is built: its size (DIMASZ times
// DIMSCALE) and its block (DIMLDRBLK; the null id is the closed filled arrow). An arrow block is
// drawn at the tip, turned so that its +X axis points from the second vertex to the tip, scaled by
// the size. The arrowhead is left out when the first segment is shorter than the arrow.
#include "db_curves.h"
#include "db_entity.h"
#include "ge_point3d.h"
#include "ge_vector3d.h"

class OdDbLeader : public OdDbCurve {
  ODDB_DECLARE_MEMBERS(OdDbLeader);

 public:
  OdDbLeader() = default;

  int numVertices() const { return static_cast<int>(m_vertices.size()); }
  // index 0..numVertices()-1; other indexes raise OdError_InvalidIndex.
  OdGePoint3d vertexAt(int index) const;
  bool appendVertex(const OdGePoint3d& point);
  const OdGeVector3d& normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal) { m_normal = normal; }

  OdDbObjectId dimensionStyle() const { return m_dimensionStyle; }
  void setDimensionStyle(OdDbObjectId styleId) { m_dimensionStyle = styleId; }
  bool hasArrowHead() const { return m_hasArrowHead; }
  void enableArrowHead() { m_hasArrowHead = true; }
  void disableArrowHead() { m_hasArrowHead = false; }
  bool isSplined() const { return m_splined; }
  void setSplined() { m_splined = true; }
  void setToStraightLine() { m_splined = false; }

  // Arrow size in drawing units (already scaled).
  double dimasz() const { return m_arrowSize; }
  void setDimasz(double size) { m_arrowSize = size; }
  // The arrow block; null: closed filled.
  OdDbObjectId dimldrblk() const { return m_arrowBlock; }
  void setDimldrblk(OdDbObjectId blockId) { m_arrowBlock = blockId; }

  OdResult transformBy(const OdGeMatrix3d& transform) override;
  // The line (OdDbLine per segment, or an OdDbSpline through the vertices) and the arrowhead
  // (an OdDbSolid or an OdDbBlockReference).
  OdResult explode(OdRxObjectPtrArray& entitySet) const override;
  bool addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box,
                    OdDbExtentsContext& context) const override;

 private:
  OdGePoint3dArray m_vertices;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  OdDbObjectId m_dimensionStyle;
  OdDbObjectId m_arrowBlock;
  double m_arrowSize = 0.18;
  bool m_hasArrowHead = true;
  bool m_splined = false;
};
using OdDbLeaderPtr = OdSmartPtr<OdDbLeader>;

#pragma once
// A multiline: parallel lines (the elements of its style) along a path of vertices.
//
// Each vertex has the direction of the segment leaving it and a miter direction; an element
// passes through vertex + miter * its first parameter (the file's element parameters hold the
// style offset, the scale and the justification already). A vertex without parameters for an
// element places it by the style offset times the scale, shifted by the justification. Drawn
// through explode(): the elements as lines in their style's colours and linetypes, the fill, the
// joints and the end caps as the style says (caps unless the multiline suppresses them, none for a
// closed multiline). Other element parameters (breaks cut into elements) are not drawn.
#include <vector>

#include "db_entity.h"
#include "db_mline_style.h"
#include "ge_point3d.h"
#include "ge_vector3d.h"

namespace Mline {
enum MlineJustification { kTop = 0, kZero = 1, kBottom = 2 };
}

class OdDbMline : public OdDbEntity {
  ODDB_DECLARE_MEMBERS(OdDbMline);

 public:
  OdDbMline() = default;

  struct Vertex {
    OdGePoint3d point;
    OdGeVector3d direction;                       // of the segment leaving the vertex
    OdGeVector3d miter;                           // where the elements cross the vertex
    std::vector<std::vector<double>> parameters;  // per element; the first is the miter distance
  };

  int numVertices() const { return static_cast<int>(m_vertices.size()); }
  // index 0..numVertices()-1; other indexes raise OdError_InvalidIndex.
  const Vertex& vertexAt(int index) const;
  void appendVertex(const Vertex& vertex) { m_vertices.push_back(vertex); }

  // The OdDbMlineStyle; a null or unusable id draws the elements the vertices' parameters give,
  // in the multiline's own properties, without fill, joints or caps.
  OdDbObjectId style() const { return m_style; }
  void setStyle(OdDbObjectId styleId) { m_style = styleId; }
  double scale() const { return m_scale; }
  void setScale(double scale) { m_scale = scale; }
  Mline::MlineJustification justification() const { return m_justification; }
  void setJustification(Mline::MlineJustification justification) { m_justification = justification; }
  const OdGeVector3d& normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal) { m_normal = normal; }
  bool closedMline() const { return m_closed; }
  void setClosedMline(bool closed) { m_closed = closed; }
  bool supressStartCaps() const { return m_suppressStartCaps; }
  void setSupressStartCaps(bool suppress) { m_suppressStartCaps = suppress; }
  bool supressEndCaps() const { return m_suppressEndCaps; }
  void setSupressEndCaps(bool suppress) { m_suppressEndCaps = suppress; }

  OdResult transformBy(const OdGeMatrix3d& transform) override;
  // Fill as OdDbSolid parts, elements, joints and cap lines as OdDbLine, cap half circles as OdDbArc.
  OdResult explode(OdRxObjectPtrArray& entitySet) const override;
  bool addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box,
                    OdDbExtentsContext& context) const override;

 private:
  std::vector<Vertex> m_vertices;
  OdDbObjectId m_style;
  double m_scale = 1.0;
  Mline::MlineJustification m_justification = Mline::kZero;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  bool m_closed = false;
  bool m_suppressStartCaps = false;
  bool m_suppressEndCaps = false;
};
using OdDbMlinePtr = OdSmartPtr<OdDbMline>;

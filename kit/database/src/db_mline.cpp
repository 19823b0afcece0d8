/*
 * Explodes multilines into lines, fills, miter lines and caps. MlineLayout gathers the facts for
 * one explode. These are the element count (from the style, or the longest vertex parameter list
 * when there is none), where each element crosses each vertex's miter, and which elements are
 * outermost at the first vertex. Distances come from vertex parameters when finite, else from
 * style offsets shifted by justification and scaled. explode builds the layout once and hands it
 * to the fill, cap and styling helpers. transformBy maps points and miter vectors so the same
 * formulas hold afterwards.
 */
#include "db_mline.h"

#include <algorithm>
#include <cmath>

#include "db_curves.h"
#include "db_exploded_parts.h"
#include "db_geometry_utils.h"
#include "db_point_entities.h"
#include "od_error.h"

ODDB_DEFINE_MEMBERS(OdDbMline, OdDbEntity)

namespace {

// What the parts of one multiline are built from: its style (or a stand-in) and each element's
// distance along the miter at each vertex.
class MlineLayout {
 public:
  MlineLayout(const OdDbMline& mline, const OdDbMlineStyle* style) : m_mline(mline), m_style(style) {
    // Without a style, the count comes from the longest parameter list, e.g. vertices with 2 and 3
    // lists give 3.
    m_elementCount = style ? style->numElements() : 0;
    if (!style) {
      for (int i = 0; i < mline.numVertices(); ++i) {
        m_elementCount = std::max(m_elementCount, static_cast<int>(mline.vertexAt(i).parameters.size()));
      }
    }
    // Must run after m_elementCount is set, because it loops over that count.
    findOutermostElements();
  }

  int elementCount() const { return m_elementCount; }
  int leftmost() const { return m_leftmost; }
  int rightmost() const { return m_rightmost; }
  const OdDbMlineStyle* style() const { return m_style; }

  // Where element crosses the miter of vertex.
  OdGePoint3d pointOf(int vertex, int element) const {
    const OdDbMline::Vertex& v = m_mline.vertexAt(vertex);
    // The vertex is moved along its miter by the element's distance.
    return v.point + v.miter * distanceOf(v, element);
  }

 private:
  double styleOffset(int element) const {
    // Without a style, or for elements beyond it, the offset is 0.
    return m_style && element < m_style->numElements() ? m_style->element(element).offset : 0.0;
  }

  double distanceOf(const OdDbMline::Vertex& vertex, int element) const {
    const std::size_t index = static_cast<std::size_t>(element);
    // Only the element's first parameter is used, and only if it is finite; otherwise the style
    // offset applies.
    if (index < vertex.parameters.size() && !vertex.parameters[index].empty()) {
      const double distance = vertex.parameters[index].front();
      if (std::isfinite(distance)) return distance;
    }
    // E.g. offsets 0.5 and -0.5, top justification and scale 2 give shift 0.5 and distances
    // (0.5-0.5)*2 = 0 and (-0.5-0.5)*2 = -2.
    return (styleOffset(element) - justificationShift()) * m_mline.scale();
  }

  // The style offset that lies on the multiline's own points.
  double justificationShift() const {
    // Zero justification, no style or an empty style leaves the offsets unshifted.
    if (m_mline.justification() == Mline::kZero || !m_style || m_style->numElements() == 0) return 0.0;
    double top = styleOffset(0), bottom = styleOffset(0);
    for (int i = 1; i < m_style->numElements(); ++i) {
      top = std::max(top, styleOffset(i));
      bottom = std::min(bottom, styleOffset(i));
    }
    // Top puts the largest offset on the points; any other non-zero justification puts the
    // smallest there.
    return m_mline.justification() == Mline::kTop ? top : bottom;
  }

  // The outermost elements by their distance at the first vertex.
  void findOutermostElements() {
    // Leftmost and rightmost stay at element 0 when there are no elements or vertices.
    if (m_elementCount == 0 || m_mline.numVertices() == 0) return;
    const OdDbMline::Vertex& first = m_mline.vertexAt(0);
    for (int i = 1; i < m_elementCount; ++i) {
      // The larger distance counts as left; ties keep the earlier element.
      if (distanceOf(first, i) > distanceOf(first, m_leftmost)) m_leftmost = i;
      if (distanceOf(first, i) < distanceOf(first, m_rightmost)) m_rightmost = i;
    }
  }

  const OdDbMline& m_mline;
  const OdDbMlineStyle* m_style;
  int m_elementCount = 0;
  int m_leftmost = 0;
  int m_rightmost = 0;
};

// The elements ordered from the left outermost to the right outermost at vertex.
std::vector<int> elementsAcross(const MlineLayout& layout, int vertex) {
  std::vector<int> order(static_cast<std::size_t>(layout.elementCount()));
  for (int i = 0; i < layout.elementCount(); ++i) order[static_cast<std::size_t>(i)] = i;
  const OdGePoint3d right = layout.pointOf(vertex, layout.rightmost());
  // Sorting by distance from the rightmost element's point, farthest first, ends the order at the
  // rightmost itself.
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    return layout.pointOf(vertex, a).distanceTo(right) > layout.pointOf(vertex, b).distanceTo(right);
  });
  return order;
}

void styleElementPart(OdDbEntity& part, const MlineLayout& layout, int element) {
  const OdDbMlineStyle* style = layout.style();
  if (!style || element >= style->numElements()) return;
  const OdDbMlineStyle::Element& definition = style->element(element);
  part.setColor(definition.color);
  // Elements without a style definition keep the multiline's properties, and a null linetype id
  // keeps the inherited linetype.
  if (!definition.linetypeId.isNull()) part.setLinetype(definition.linetypeId);
}

// A half circle from `from` to `to` bulging along `outward`.
void appendHalfCircle(const OdDbMline& mline, const OdGePoint3d& from, const OdGePoint3d& to,
                      const OdGeVector3d& outward, OdRxObjectPtrArray& parts) {
  const OdGePoint3d center = from + (to - from) / 2.0;
  const double radius = from.distanceTo(to) / 2.0;
  // Coincident or non-finite endpoints add no arc.
  if (!(radius > 1e-12) || !std::isfinite(radius)) return;
  // A near-zero normal falls back to the Z axis.
  const OdGeVector3d normal = mline.normal().length() > 1e-12 ? mline.normal().normal() : OdGeVector3d::kZAxis;
  double start = oddb::ocsAngle(from - center, normal);
  double end = oddb::ocsAngle(to - center, normal);
  // Counter-clockwise from start passes through start + 90 degrees: swap when that is inward.
  const OdGeVector3d middle = normal.crossProduct(from - center);
  // middle points the way the arc leaves start; when that faces inward, swapping the angles sweeps
  // the other half.
  if (middle.dotProduct(outward) < 0.0) std::swap(start, end);
  auto arc = OdDbArc::createObject();
  arc->setPropertiesFrom(&mline);
  arc->setCenter(center);
  arc->setRadius(radius);
  arc->setNormal(normal);
  arc->setStartAngle(start);
  arc->setEndAngle(end);
  oddb::appendPart(parts, arc);
}

void appendCaps(const OdDbMline& mline, const MlineLayout& layout, int vertex, const OdDbMlineStyle::Caps& caps,
                const OdGeVector3d& outward, OdRxObjectPtrArray& parts) {
  const std::vector<int> across = elementsAcross(layout, vertex);
  // A single element gets no cap.
  if (across.size() < 2) return;
  const OdGePoint3d left = layout.pointOf(vertex, across.front());
  const OdGePoint3d right = layout.pointOf(vertex, across.back());
  if (caps.line) oddb::appendLine(mline, left, right, parts);
  if (caps.outerArc) appendHalfCircle(mline, left, right, outward, parts);
  if (!caps.innerArcs) return;
  // Inner arcs pair elements from both ends inward, e.g. 5 elements pair 1 with 3 and leave the
  // middle alone, and 6 pair 1-4 and 2-3.
  for (std::size_t i = 1; i + 1 < across.size() - i; ++i) {
    appendHalfCircle(mline, layout.pointOf(vertex, across[i]), layout.pointOf(vertex, across[across.size() - 1 - i]),
                     outward, parts);
  }
}

void appendFill(const OdDbMline& mline, const MlineLayout& layout, int from, int to, OdRxObjectPtrArray& parts) {
  auto solid = OdDbSolid::createObject();
  solid->setPropertiesFrom(&mline);
  // Callers must pass a layout with a style, since the fill colour comes from it.
  solid->setColor(layout.style()->fillColor());
  solid->setNormal(mline.normal());
  // Solid corners run 0-1-3-2 around the outline.
  solid->setPointAt(0, layout.pointOf(from, layout.leftmost()));
  solid->setPointAt(1, layout.pointOf(from, layout.rightmost()));
  solid->setPointAt(2, layout.pointOf(to, layout.leftmost()));
  solid->setPointAt(3, layout.pointOf(to, layout.rightmost()));
  oddb::appendPart(parts, solid);
}

}  // namespace

const OdDbMline::Vertex& OdDbMline::vertexAt(int index) const {
  if (index < 0 || index >= numVertices()) throw OdError_InvalidIndex();
  return m_vertices[static_cast<std::size_t>(index)];
}

OdResult OdDbMline::transformBy(const OdGeMatrix3d& transform) {
  // Points move and the miters are mapped as vectors: vertex + miter * distance follows exactly.
  for (Vertex& vertex : m_vertices) {
    vertex.point.transformBy(transform);
    vertex.direction = transform * vertex.direction;
    vertex.miter = transform * vertex.miter;
  }
  m_normal = oddb::transformedNormal(transform, m_normal);
  return eOk;
}

OdResult OdDbMline::explode(OdRxObjectPtrArray& entitySet) const {
  OdDbObject* styleObject = m_style.object();
  const OdDbMlineStyle* style =
      styleObject && styleObject->isKindOf(OdDbMlineStyle::desc()) ? static_cast<OdDbMlineStyle*>(styleObject) : nullptr;
  const MlineLayout layout(*this, style);
  const int count = numVertices();
  // Fewer than two vertices or no elements give no parts.
  if (count < 2 || layout.elementCount() == 0) return eOk;
  // A closed multiline adds a segment from the last vertex back to the first.
  const int segments = m_closed ? count : count - 1;
  if (style && style->filled()) {
    // Fills go in first, one per segment, ahead of the element lines.
    for (int i = 0; i < segments; ++i) appendFill(*this, layout, i, (i + 1) % count, entitySet);
  }
  for (int element = 0; element < layout.elementCount(); ++element) {
    for (int i = 0; i < segments; ++i) {
      auto line = OdDbLine::createObject();
      line->setPropertiesFrom(this);
      // Each element line takes its style colour and linetype.
      styleElementPart(*line, layout, element);
      line->setStartPoint(layout.pointOf(i, element));
      line->setEndPoint(layout.pointOf((i + 1) % count, element));
      oddb::appendPart(entitySet, line);
    }
  }
  // Without a style there are no miters or caps.
  if (!style) return eOk;
  if (style->showMiters()) {
    // Miters go at interior vertices of open multilines and at every vertex of closed ones, e.g. 4
    // open vertices get miters at 1 and 2.
    for (int i = m_closed ? 0 : 1; i < (m_closed ? count : count - 1); ++i) {
      oddb::appendLine(*this, layout.pointOf(i, layout.leftmost()), layout.pointOf(i, layout.rightmost()), entitySet);
    }
  }
  // A closed multiline has no ends to cap.
  if (m_closed) return eOk;
  if (!m_suppressStartCaps) {
    // outward points from the second vertex to the first, so start caps bulge away from the line.
    appendCaps(*this, layout, 0, style->startCaps(), m_vertices.front().point - m_vertices[1].point, entitySet);
  }
  if (!m_suppressEndCaps) {
    appendCaps(*this, layout, count - 1, style->endCaps(),
               m_vertices.back().point - m_vertices[static_cast<std::size_t>(count - 2)].point, entitySet);
  }
  return eOk;
}

bool OdDbMline::addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box, OdDbExtentsContext& context) const {
  return addExplodedExtents(transform, box, context);
}

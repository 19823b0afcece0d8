/*
 * Draws database entities onto a page canvas. Block contents are walked in draw order under a
 * nesting guard and a shared work budget. Each entity is tested for visibility through
 * DrawStyleResolver, put in its layer group, given a link annotation when it has a hyperlink, and
 * passed by kind to a drawing method. That method builds a page path with PathBuilder and strokes
 * or fills it using the style resolve returns. References pass Inherited values to their block's
 * entities and draw the block once per array cell, inside an optional clip. Kinds without a
 * drawing method are exploded and their parts drawn the same way.
 */
#include "render/entity_renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "db_block_reference.h"
#include "db_block_table.h"
#include "db_construction_lines.h"
#include "db_curves.h"
#include "db_dimension.h"
#include "db_hatch.h"
#include "db_heavy_polylines.h"
#include "db_mtext.h"
#include "db_ocs.h"
#include "db_point_entities.h"
#include "db_polyline.h"
#include "db_text.h"
#include "db_viewport.h"
#include "ge_angle.h"
#include "ge_arbitrary_axes.h"
#include "ge_vector2d.h"
#include "export/layer_groups.h"
#include "ge_extents3d.h"
#include "render/entity_hyperlink.h"
#include "render/hatch_renderer.h"
#include "render/page_placement.h"
#include "render/path_builder.h"
#include "render/reference_clip.h"
#include "render/stroke_pattern.h"
#include "render/text_renderer.h"

namespace pdf_export {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kHalfPi = 1.5707963267948966;

// Uses only the matrix's first two rows: an affine projection onto the page, with no perspective
// division.
PagePoint project(const OdGeMatrix3d& m, const OdGePoint3d& p) {
  return PagePoint{m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
                   m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3)};
}

// A zero-length or NaN normal (the negated comparison catches NaN) falls back to the Z axis.
OdGeVector3d unitNormal(const OdGeVector3d& normal) {
  OdGeVector3d n = normal;
  if (!(n.length() > 1e-12)) return OdGeVector3d::kZAxis;
  return n.normalize();
}

// A spline known only by its fit points: a smooth cubic through them (Catmull-Rom tangents,
// the given end tangents where the drawing has them).
// The outline of a bulged segment drawn startWidth wide at a and endWidth wide at b (OCS): the
// outer edge forward, the inner edge back, the width changing evenly along the arc (an inner
// radius below zero stays at the centre). Empty for a segment that is no arc.
std::vector<OdGePoint2d> wideArcOutline(const OdGePoint2d& a, const OdGePoint2d& b, double bulge, double startWidth,
                                        double endWidth) {
  // A zero-length chord, or a bulge that is not finite or is almost zero, gives no outline.
  // drawWidePolyline then draws the segment another way.
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  if (!(length > 1e-12) || !std::isfinite(bulge) || std::fabs(bulge) < 1e-12) return {};
  // The centre sits on the chord's bisector, on its counter-clockwise side for a counter-
  // clockwise arc of less than a half turn, across it past a half turn.
  const double offset = length * (1.0 - bulge * bulge) / (4.0 * bulge);
  const OdGePoint2d center((a.x + b.x) / 2.0 - (b.y - a.y) / length * offset,
                           (a.y + b.y) / 2.0 + (b.x - a.x) / length * offset);
  const double radius = std::hypot(a.x - center.x, a.y - center.y);
  const double startAngle = std::atan2(a.y - center.y, a.x - center.x);
  const double sweep = 4.0 * std::atan(bulge);
  // One step per 5 degrees, clamped to between 4 and 144 steps: a quarter turn takes 18 steps and
  // a half turn 36.
  const int steps = static_cast<int>(std::min(144.0, std::max(4.0, std::ceil(std::fabs(sweep) / (kTwoPi / 72.0)))));
  std::vector<OdGePoint2d> outline(2 * static_cast<std::size_t>(steps + 1));
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    const double angle = startAngle + sweep * t;
    const double half = (startWidth + (endWidth - startWidth) * t) / 2.0;
    const double outer = radius + half, inner = std::max(0.0, radius - half);
    // Outer points fill the first half in order and inner points fill the second half in reverse,
    // so one closed polygon runs out along the outer edge and back along the inner edge.
    outline[static_cast<std::size_t>(i)] =
        OdGePoint2d(center.x + outer * std::cos(angle), center.y + outer * std::sin(angle));
    outline[outline.size() - 1 - static_cast<std::size_t>(i)] =
        OdGePoint2d(center.x + inner * std::cos(angle), center.y + inner * std::sin(angle));
  }
  return outline;
}

// Needs at least three fit points, which the caller checks, because the end tangents read fit[1]
// and fit[count - 2]. Each span is the cubic Bézier curve of a Hermite span: the control points
// sit a third of the tangent from each end.
void drawFitCurve(const OdDbSpline& spline, PathBuilder& builder) {
  const OdGePoint3dArray& fit = spline.fitPoints();
  const unsigned count = fit.size();
  auto tangentAt = [&](unsigned i) -> OdGeVector3d {
    // A given end tangent keeps only its direction and is scaled to the length of the end chord,
    // so it bends the end span about as much as the default tangent would.
    const double chord = (i == 0 ? fit[1] - fit[0] : fit[count - 1] - fit[count - 2]).length();
    if (i == 0 && spline.startFitTangent().length() > 1e-12) {
      return OdGeVector3d(spline.startFitTangent()).normalize() * chord;
    }
    if (i == count - 1 && spline.endFitTangent().length() > 1e-12) {
      return OdGeVector3d(spline.endFitTangent()).normalize() * chord;
    }
    if (i == 0) return fit[1] - fit[0];
    if (i == count - 1) return fit[count - 1] - fit[count - 2];
    // An inner tangent is half the vector from the previous point to the next. For (0,0), (1,0),
    // (2,1) the middle tangent is (1, 0.5).
    return (fit[i + 1] - fit[i - 1]) * 0.5;
  };
  builder.moveTo(fit[0]);
  for (unsigned i = 0; i + 1 < count; ++i) {
    builder.curveTo(fit[i] + tangentAt(i) / 3.0, fit[i + 1] - tangentAt(i + 1) / 3.0, fit[i + 1]);
  }
}

// Narrows [from, to] (parameters of base + t * (ahead - base)) to the part inside the rectangle
// area (minX, minY, maxX, maxY); false when nothing of the line is inside.
bool clipLine(const PagePoint& base, const PagePoint& ahead, const double area[4], double& from, double& to) {
  // Each axis narrows [from, to] to the parameters between the two edges. For base (0,0), ahead
  // (1,0) and area (10, -5, 20, 5), x gives [10, 20]; y is parallel and inside, so the segment
  // runs from x = 10 to x = 20.
  const double d[2] = {ahead.x - base.x, ahead.y - base.y};
  const double p[2] = {base.x, base.y};
  if (!(std::hypot(d[0], d[1]) > 1e-9) || !std::isfinite(d[0]) || !std::isfinite(d[1])) return false;
  for (int axis = 0; axis < 2; ++axis) {
    const double low = area[axis], high = area[axis + 2];
    if (std::fabs(d[axis]) < 1e-12) {
      // A line parallel to this axis is either wholly inside the slab or wholly outside it.
      if (p[axis] < low || p[axis] > high) return false;
      continue;
    }
    double t0 = (low - p[axis]) / d[axis], t1 = (high - p[axis]) / d[axis];
    if (t0 > t1) std::swap(t0, t1);
    from = std::max(from, t0);
    to = std::min(to, t1);
  }
  return from < to;
}

}  // namespace

EntityRenderer::EntityRenderer(PageCanvas& canvas, const ColorMapper& colors, DrawStyleResolver& styles,
                               TextRenderer* text, const RenderOptions& options, WorkBudget& budget)
    : m_canvas(canvas), m_colors(colors), m_styles(styles), m_text(text), m_options(options), m_budget(budget) {}

// The square root of the XY determinant is the mean scale: rotation plus a uniform scale of 2
// gives an area of 4 and 2 points per unit.
double EntityRenderer::pointsPerUnit(const OdGeMatrix3d& m) const {
  const double area = std::fabs(m(0, 0) * m(1, 1) - m(0, 1) * m(1, 0));
  if (area > 0.0) return std::sqrt(area);
  // A view that flattens the XY plane: take the longest projected axis.
  double best = 0.0;
  for (int column = 0; column < 3; ++column) {
    best = std::max(best, std::hypot(m(0, column), m(1, column)));
  }
  return best;
}

StrokeStyle EntityRenderer::strokeStyle(const ResolvedStyle& style, const OdGeMatrix3d& toPage) const {
  StrokeStyle stroke;
  stroke.color = m_colors.map(style.color);
  // A lineweight is never drawn thinner than a hairline, and every stroke is a hairline when
  // lineweights are not printed. For example, 35 with a factor of 1 gives 0.35 mm.
  double millimetres = kHairlineMillimetres;
  if (m_options.printLineweights) {
    millimetres = std::max(kHairlineMillimetres, style.lineWeight / 100.0 * m_options.lineweightFactor);
  }
  stroke.width = millimetres * kPointsPerMillimetre;
  if (!style.pattern.empty()) {
    // The pattern is in drawing units, with the entity's linetype scale already applied. Here it
    // is scaled by the export's linetype scale and then converted to points.
    stroke.dashes = dashArray(style.pattern, m_options.linetypeScale * pointsPerUnit(toPage));
  }
  return stroke;
}

void EntityRenderer::enterLayerGroup(const OdDbEntity& entity, const Inherited& inherited) {
  if (!m_layerGroups) return;
  // The group is chosen by the governing layer, so a layer-"0" entity in a block goes into the
  // reference layer's group.
  m_canvas.setGroup(m_layerGroups->groupOf(m_styles.layerFor(entity, inherited).id));
}

void EntityRenderer::addLink(const OdDbEntity& entity, const OdGeMatrix3d& toPage) {
  // A link area reaches a little beyond the entity, so lines and points can be clicked.
  constexpr double kLinkMarginPoints = 1.5;
  EntityHyperlink hyperlink;
  if (!hyperlinkOf(entity, hyperlink)) return;
  OdGeExtents3d box;
  OdDbExtentsContext context;
  context.textMeasurer = m_text;
  // Extents are measured straight into page coordinates by passing toPage. Text extents use the
  // renderer's text measurer.
  if (!entity.addExtentsTo(toPage, box, context) || !box.isValidExtents()) return;
  pdf_writer::LinkAnnotation link;
  // The rectangle is widened by the margin, then clipped to the visible area held in m_visible as
  // min x, min y, max x, max y.
  link.minX = std::max(box.minPoint().x - kLinkMarginPoints, m_visible[0]);
  link.minY = std::max(box.minPoint().y - kLinkMarginPoints, m_visible[1]);
  link.maxX = std::min(box.maxPoint().x + kLinkMarginPoints, m_visible[2]);
  link.maxY = std::min(box.maxPoint().y + kLinkMarginPoints, m_visible[3]);
  if (!(link.minX < link.maxX && link.minY < link.maxY)) return;  // off the page (or not finite)
  // An address with a scheme that is not allowed gets an empty URI, so the annotation carries only
  // its text.
  link.uri = safeUri(hyperlink);
  link.contents = linkText(hyperlink);
  m_links->push_back(std::move(link));
}

void EntityRenderer::drawBlock(OdDbObjectId blockId, const OdGeMatrix3d& toPage, const Inherited& inherited) {
  // Attribute definitions are drawn here, so a block drawn on its own shows their tags. References
  // and dimensions pass true instead.
  drawBlockContent(blockId, toPage, inherited, false);
}

void EntityRenderer::drawBlockContent(OdDbObjectId blockId, const OdGeMatrix3d& toPage,
                                      const Inherited& inherited, bool skipAttributeDefinitions) {
  OdDbObjectPtr object = blockId.safeOpenObject();
  if (!object || !object->isKindOf(OdDbBlockTableRecord::desc())) return;
  // enterBlock refuses a block already being drawn further up (a reference cycle) or nesting past
  // kMaximumNesting. Each successful enterBlock must be matched by the leaveBlock below.
  if (!enterBlock(blockId)) return;
  // Walk the id list directly: the entities stay alive with the database.
  const OdDbObjectIdArray& ids = drawOrderOf(*static_cast<const OdDbBlockTableRecord*>(object.get()));
  for (unsigned i = 0; i < ids.size(); ++i) {
    // False means the work budget or the output size limit is spent, so the rest of this block is
    // dropped.
    if (!drawEntityOf(ids[i], toPage, inherited, skipAttributeDefinitions)) break;
  }
  leaveBlock();
}

// Draws only the given positions of the block's indexed draw order. Positions past its end are
// skipped.
void EntityRenderer::drawShownEntities(const BlockEntityIndex& index, const std::vector<std::uint32_t>& positions,
                                       const OdGeMatrix3d& toPage, const Inherited& inherited) {
  if (!enterBlock(index.blockId())) return;
  const OdDbObjectIdArray& ids = index.drawOrder();
  for (std::uint32_t position : positions) {
    if (position >= ids.size()) continue;
    if (!drawEntityOf(ids[position], toPage, inherited, false)) break;
  }
  leaveBlock();
}

bool EntityRenderer::enterBlock(OdDbObjectId blockId) {
  if (std::find(m_openBlocks.begin(), m_openBlocks.end(), blockId) != m_openBlocks.end()) return false;
  if (m_depth >= kMaximumNesting) return false;
  m_openBlocks.push_back(blockId);
  ++m_depth;
  return true;
}

void EntityRenderer::leaveBlock() {
  --m_depth;
  m_openBlocks.pop_back();
}

bool EntityRenderer::drawEntityOf(OdDbObjectId id, const OdGeMatrix3d& toPage, const Inherited& inherited,
                                  bool skipAttributeDefinitions) {
  // One unit of work is charged for every id, even ids that turn out not to be entities or are
  // skipped.
  if (!m_budget.take(1) || m_budget.spent(m_canvas.bytesWritten())) return false;
  const OdDbObject* item = id.object();
  if (!item || !item->isKindOf(OdDbEntity::desc())) return true;
  // Inside references and dimensions, attribute definitions are left out; their references draw
  // attributes in their place.
  if (skipAttributeDefinitions && item->isKindOf(OdDbAttributeDefinition::desc())) return true;
  drawEntity(*static_cast<const OdDbEntity*>(item), toPage, inherited);
  return true;
}

// Without a sort table the stored order is used as it is. Otherwise the sorted order is computed
// once per block and kept in m_drawOrders under the block's stub.
const OdDbObjectIdArray& EntityRenderer::drawOrderOf(const OdDbBlockTableRecord& block) {
  if (block.sortentsTableId().isNull()) return block.entityIds();
  auto found = m_drawOrders.find(block.objectId().stub());
  if (found != m_drawOrders.end()) return found->second;
  OdDbObjectIdArray& order = m_drawOrders[block.objectId().stub()];
  block.drawOrder(order);
  return order;
}

void EntityRenderer::drawEntity(const OdDbEntity& entity, const OdGeMatrix3d& toPage, const Inherited& inherited) {
  // Viewports are not counted, grouped or linked here. A shown viewport is passed to the handler,
  // when one is set, which draws its view.
  if (entity.isKindOf(OdDbViewport::desc())) {
    if (m_viewportHandler && m_styles.isViewportShown(entity, inherited)) {
      m_viewportHandler(static_cast<const OdDbViewport&>(entity), inherited);
    }
    return;
  }
  if (!m_styles.isDrawn(entity, inherited, m_frozenLayers)) return;
  enterLayerGroup(entity, inherited);
  if (m_links) addLink(entity, toPage);
  // Counted before the kind is known and taken back at the end when nothing matched. Exploded
  // parts pass through drawEntity again and are counted on their own.
  ++m_entitiesDrawn;
  if (entity.isKindOf(OdDbLine::desc())) return drawLine(entity, toPage, inherited);
  if (entity.isKindOf(OdDbPolyline::desc()) || entity.isKindOf(OdDb2dPolyline::desc()) ||
      entity.isKindOf(OdDb3dPolyline::desc())) {
    return drawPolyline(entity, toPage, inherited);
  }
  if (entity.isKindOf(OdDbText::desc()) || entity.isKindOf(OdDbMText::desc())) {
    return drawText(entity, toPage, inherited);
  }
  if (entity.isKindOf(OdDbBlockReference::desc())) return drawReference(entity, toPage, inherited);
  if (entity.isKindOf(OdDbCircle::desc()) || entity.isKindOf(OdDbArc::desc()) ||
      entity.isKindOf(OdDbEllipse::desc()) || entity.isKindOf(OdDbSpline::desc())) {
    return drawCurve(entity, toPage, inherited);
  }
  if (entity.isKindOf(OdDbHatch::desc())) return drawHatch(entity, toPage, inherited);
  if (entity.isKindOf(OdDbFourCornerEntity::desc()) || entity.isKindOf(OdDbFace::desc())) {
    return drawFourCorner(entity, toPage, inherited);
  }
  if (entity.isKindOf(OdDbPoint::desc())) return drawPoint(entity, toPage, inherited);
  if (entity.isKindOf(OdDbDimension::desc())) return drawDimension(entity, toPage, inherited);
  if (entity.isKindOf(OdDbConstructionLine::desc())) return drawConstructionLine(entity, toPage, inherited);
  // Parts are drawn with the same transform and Inherited values. Each part passes the visibility
  // test again on its own layer.
  if (drawParts(entity, toPage, inherited)) return;
  --m_entitiesDrawn;  // kinds with nothing to draw are skipped
}

bool EntityRenderer::drawParts(const OdDbEntity& entity, const OdGeMatrix3d& toPage, const Inherited& inherited) {
  OdRxObjectPtrArray parts;
  if (entity.explode(parts) != eOk || parts.isEmpty()) return false;
  for (const OdRxObjectPtr& part : parts) {
    const OdRxObject* object = part.get();
    if (object && object->isKindOf(OdDbEntity::desc())) {
      drawEntity(*static_cast<const OdDbEntity*>(object), toPage, inherited);
    }
  }
  return true;
}

void EntityRenderer::drawViewportBorder(const OdDbViewport& viewport, const OdGeMatrix3d& toPage,
                                        const Inherited& inherited) {
  // No viewport-frozen list is passed, and off or not-plotted layers hide the border while the
  // view stays shown (see isViewportShown).
  if (!m_styles.isDrawn(viewport, inherited, nullptr)) return;  // hidden borders, shown views
  enterLayerGroup(viewport, inherited);
  const OdGePoint3d& c = viewport.centerPoint();
  const double hw = viewport.width() / 2.0, hh = viewport.height() / 2.0;
  PagePath path;
  PathBuilder builder(toPage, path);
  builder.moveTo(OdGePoint3d(c.x - hw, c.y - hh, c.z));
  builder.lineTo(OdGePoint3d(c.x + hw, c.y - hh, c.z));
  builder.lineTo(OdGePoint3d(c.x + hw, c.y + hh, c.z));
  builder.lineTo(OdGePoint3d(c.x - hw, c.y + hh, c.z));
  builder.close();
  m_canvas.stroke(path, strokeStyle(m_styles.resolve(viewport, inherited), toPage));
}

void EntityRenderer::drawLine(const OdDbEntity& entity, const OdGeMatrix3d& toPage, const Inherited& inherited) {
  const auto& line = static_cast<const OdDbLine&>(entity);
  const StrokeStyle style = strokeStyle(m_styles.resolve(entity, inherited), toPage);
  m_canvas.strokeSegment(project(toPage, line.startPoint()), project(toPage, line.endPoint()), style);
}

void EntityRenderer::drawCurve(const OdDbEntity& entity, const OdGeMatrix3d& toPage, const Inherited& inherited) {
  PagePath path;
  PathBuilder builder(toPage, path);
  if (entity.isKindOf(OdDbCircle::desc())) {
    const auto& circle = static_cast<const OdDbCircle&>(entity);
    const OdGeVector3d n = unitNormal(circle.normal());
    const double r = circle.radius();
    if (!(r > 0.0) || !std::isfinite(r)) return;
    // The OCS x and y directions scaled by the radius span the circle's plane, and a full turn
    // from angle 0 draws the whole circle.
    builder.arc(circle.center(), odDbOcsAngleToWcsDirection(0.0, n) * r,
                odDbOcsAngleToWcsDirection(kHalfPi, n) * r, 0.0, kTwoPi, true);
    builder.close();
  } else if (entity.isKindOf(OdDbArc::desc())) {
    const auto& arc = static_cast<const OdDbArc&>(entity);
    const OdGeVector3d n = unitNormal(arc.normal());
    const double r = arc.radius();
    if (!(r > 0.0) || !std::isfinite(r)) return;
    const double start = odGeReducedAngle(arc.startAngle());
    builder.arc(arc.center(), odDbOcsAngleToWcsDirection(0.0, n) * r,
                odDbOcsAngleToWcsDirection(kHalfPi, n) * r, start,
                start + odGeSweepAngle(arc.startAngle(), arc.endAngle()), true);
  } else if (entity.isKindOf(OdDbEllipse::desc())) {
    const auto& ellipse = static_cast<const OdDbEllipse&>(entity);
    const double start = odGeReducedAngle(ellipse.startParam());
    double end = start + odGeSweepAngle(ellipse.startParam(), ellipse.endParam());
    // A closed ellipse is drawn as a full turn whatever its parameters say, and its path is
    // closed.
    if (ellipse.isClosed()) end = start + kTwoPi;
    builder.arc(ellipse.center(), ellipse.majorAxis(), ellipse.minorAxis(), start, end, true);
    if (ellipse.isClosed()) builder.close();
  } else {
    const auto& spline = static_cast<const OdDbSpline&>(entity);
    // A spline with no valid NURBS data but three or more fit points is drawn as the fitted Bézier
    // curve. Any other spline is approximated by straight lines through the sample points.
    if (!spline.hasValidNurbsData() && spline.numFitPoints() >= 3) {
      drawFitCurve(spline, builder);
      m_canvas.stroke(path, strokeStyle(m_styles.resolve(entity, inherited), toPage));
      return;
    }
    const OdGePoint3dArray points = spline.samplePoints(24);
    if (points.isEmpty()) return;
    builder.moveTo(points[0]);
    for (unsigned i = 1; i < points.size(); ++i) builder.lineTo(points[i]);
    // A single sample becomes a zero-length segment, which a stroke can still mark.
    if (points.size() == 1) builder.lineTo(points[0]);
  }
  m_canvas.stroke(path, strokeStyle(m_styles.resolve(entity, inherited), toPage));
}

void EntityRenderer::drawPolyline(const OdDbEntity& entity, const OdGeMatrix3d& toPage, const Inherited& inherited) {
  PagePath path;
  PathBuilder builder(toPage, path);
  double width = 0.0;  // drawing units
  // A lightweight polyline with widths is drawn from its vertices' widths. drawWidePolyline
  // returns false only for fewer than two vertices, and the plain path below is then drawn.
  if (entity.isKindOf(OdDbPolyline::desc()) && static_cast<const OdDbPolyline&>(entity).hasWidth()) {
    const auto& polyline = static_cast<const OdDbPolyline&>(entity);
    std::vector<WideVertex> vertices(polyline.numVerts());
    for (unsigned i = 0; i < vertices.size(); ++i) {
      polyline.getPointAt(i, vertices[i].point);
      vertices[i].bulge = polyline.getBulgeAt(i);
      polyline.getWidthsAt(i, vertices[i].startWidth, vertices[i].endWidth);
    }
    if (drawWidePolyline(entity, vertices, polyline.isClosed(), polyline.normal(), polyline.elevation(), toPage,
                         inherited)) {
      return;
    }
  }
  if (entity.isKindOf(OdDb2dPolyline::desc())) {
    const auto& polyline = static_cast<const OdDb2dPolyline&>(entity);
    std::vector<WideVertex> vertices(polyline.numVerts());
    bool wide = false;
    for (unsigned i = 0; i < vertices.size(); ++i) {
      const OdDb2dVertexData& vertex = polyline.vertexAt(i);
      vertices[i].point = OdGePoint2d(vertex.position.x, vertex.position.y);
      vertices[i].bulge = vertex.bulge;
      polyline.getWidthsAt(i, vertices[i].startWidth, vertices[i].endWidth);
      wide = wide || vertices[i].startWidth > 0.0 || vertices[i].endWidth > 0.0;
    }
    // A 2D polyline is drawn wide only when some vertex has a positive width.
    if (wide && drawWidePolyline(entity, vertices, polyline.isClosed(), polyline.normal(), polyline.elevation(),
                                 toPage, inherited)) {
      return;
    }
  }
  if (entity.isKindOf(OdDbPolyline::desc())) {
    const auto& polyline = static_cast<const OdDbPolyline&>(entity);
    if (polyline.numVerts() == 0) return;
    builder.bulgedPolyline(
        polyline.numVerts(), [&](unsigned i) { return polylineVertex(polyline, i); },
        [&](unsigned i) { return polyline.getBulgeAt(i); }, polyline.isClosed(), unitNormal(polyline.normal()));
    // The plain path is drawn with a single width: the constant width or the average of the first
    // vertex's widths, whichever is larger.
    width = polyline.constantWidth();
    if (polyline.hasWidth()) {
      double start = 0.0, end = 0.0;
      polyline.getWidthsAt(0, start, end);
      width = std::max(width, (start + end) / 2.0);
    }
  } else if (entity.isKindOf(OdDb2dPolyline::desc())) {
    const auto& polyline = static_cast<const OdDb2dPolyline&>(entity);
    if (polyline.numVerts() == 0) return;
    builder.bulgedPolyline(
        polyline.numVerts(), [&](unsigned i) { return polylineVertex(polyline, i); },
        [&](unsigned i) { return polyline.vertexAt(i).bulge; }, polyline.isClosed(), unitNormal(polyline.normal()));
    width = (polyline.defaultStartWidth() + polyline.defaultEndWidth()) / 2.0;
  } else {
    const auto& polyline = static_cast<const OdDb3dPolyline&>(entity);
    const auto& points = polyline.points();
    if (points.isEmpty()) return;
    builder.moveTo(points[0]);
    if (points.size() == 1) builder.lineTo(points[0]);
    for (unsigned i = 1; i < points.size(); ++i) builder.lineTo(points[i]);
    if (polyline.isClosed() && points.size() > 2) builder.close();
  }
  StrokeStyle style = strokeStyle(m_styles.resolve(entity, inherited), toPage);
  if (std::isfinite(width) && width > 0.0) {
    // A polyline width is converted to points, and the stroke is never thinner than its
    // lineweight: a width of 2 at 10 points per unit gives 20 points.
    style.width = std::max(style.width, width * pointsPerUnit(toPage));
  }
  m_canvas.stroke(path, style);
}

bool EntityRenderer::drawWidePolyline(const OdDbEntity& entity, const std::vector<WideVertex>& vertices,
                                      bool closed, const OdGeVector3d& normal, double elevation,
                                      const OdGeMatrix3d& toPage, const Inherited& inherited) {
  // Segments with a width are filled: straight ones as trapezoids (arrows and tapered strokes
  // keep their shape), bulged ones as arcs whose width runs from the start width to the end width.
  const unsigned count = static_cast<unsigned>(vertices.size());
  if (count < 2) return false;
  const ResolvedStyle resolved = m_styles.resolve(entity, inherited);
  const StrokeStyle thin = strokeStyle(resolved, toPage);
  const pdf_writer::Rgb color = m_colors.map(resolved.color);
  const OdGeVector3d n = unitNormal(normal);
  // A closed polyline has one more segment, which runs from the last vertex back to the first
  // through the modulo below.
  const unsigned segments = closed ? count : count - 1;
  auto world = [&](double x, double y) { return odDbOcsToWcs(OdGePoint3d(x, y, elevation), n); };
  for (unsigned i = 0; i < segments; ++i) {
    const WideVertex& from = vertices[i];
    const OdGePoint2d a = from.point, b = vertices[(i + 1) % count].point;
    // Negative and non-finite widths count as zero.
    const double startWidth = std::isfinite(from.startWidth) && from.startWidth > 0.0 ? from.startWidth : 0.0;
    const double endWidth = std::isfinite(from.endWidth) && from.endWidth > 0.0 ? from.endWidth : 0.0;
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    PagePath path;
    PathBuilder builder(toPage, path);
    const bool thinSegment = startWidth == 0.0 && endWidth == 0.0;
    if (!thinSegment && std::fabs(from.bulge) > 1e-12) {
      const std::vector<OdGePoint2d> outline = wideArcOutline(a, b, from.bulge, startWidth, endWidth);
      // An empty outline (a degenerate chord) falls through to the thin stroke below.
      if (!outline.empty()) {
        builder.moveTo(world(outline[0].x, outline[0].y));
        for (std::size_t k = 1; k < outline.size(); ++k) builder.lineTo(world(outline[k].x, outline[k].y));
        builder.close();
        m_canvas.fill(path, FillRule::kNonZero, color);
        continue;
      }
    }
    // Thin segments, bulged segments without an outline and zero-length segments are stroked as
    // hairline or lineweight strokes, in the same path style as the plain polyline.
    if (std::fabs(from.bulge) > 1e-12 || length < 1e-12 || thinSegment) {
      builder.moveTo(world(a.x, a.y));
      builder.bulgeTo(world(a.x, a.y), world(b.x, b.y), from.bulge, n);
      m_canvas.stroke(path, thin);
      continue;
    }
    // The unit normal on the left of the segment. From a (0,0) to b (10,0) with start width 2 and
    // end width 0, the corners are (0,1), (10,0), (10,0) and (0,-1): a triangle, as an arrowhead.
    const double nx = -(b.y - a.y) / length, ny = (b.x - a.x) / length;
    builder.moveTo(world(a.x + nx * startWidth / 2, a.y + ny * startWidth / 2));
    builder.lineTo(world(b.x + nx * endWidth / 2, b.y + ny * endWidth / 2));
    builder.lineTo(world(b.x - nx * endWidth / 2, b.y - ny * endWidth / 2));
    builder.lineTo(world(a.x - nx * startWidth / 2, a.y - ny * startWidth / 2));
    builder.close();
    m_canvas.fill(path, FillRule::kNonZero, color);
  }
  return true;
}

void EntityRenderer::drawConstructionLine(const OdDbEntity& entity, const OdGeMatrix3d& toPage,
                                          const Inherited& inherited) {
  const auto& line = static_cast<const OdDbConstructionLine&>(entity);
  const PagePoint base = project(toPage, line.basePoint());
  const PagePoint ahead = project(toPage, line.basePoint() + line.unitDir());
  // An xline runs both ways and a ray starts at its base point. Both are cut to the visible area
  // so the stroke has finite ends.
  double from = entity.isKindOf(OdDbRay::desc()) ? 0.0 : -HUGE_VAL, to = HUGE_VAL;
  if (!clipLine(base, ahead, m_visible, from, to)) return;
  const double dx = ahead.x - base.x, dy = ahead.y - base.y;
  m_canvas.strokeSegment(PagePoint{base.x + dx * from, base.y + dy * from}, PagePoint{base.x + dx * to, base.y + dy * to},
                         strokeStyle(m_styles.resolve(entity, inherited), toPage));
}

void EntityRenderer::drawFourCorner(const OdDbEntity& entity, const OdGeMatrix3d& toPage, const Inherited& inherited) {
  const ResolvedStyle resolved = m_styles.resolve(entity, inherited);
  PagePath path;
  PathBuilder builder(toPage, path);
  if (entity.isKindOf(OdDbFace::desc())) {
    // A 3D face plots as its visible edges.
    const auto& face = static_cast<const OdDbFace&>(entity);
    OdGePoint3d corners[4];
    // Only visible edges are drawn, each as its own subpath, and the face is never filled.
    for (int i = 0; i < 4; ++i) face.getVertexAt(i, corners[i]);
    for (int i = 0; i < 4; ++i) {
      if (!face.isEdgeVisibleAt(i)) continue;
      builder.moveTo(corners[i]);
      builder.lineTo(corners[(i + 1) % 4]);
    }
    m_canvas.stroke(path, strokeStyle(resolved, toPage));
    return;
  }
  const auto& solid = static_cast<const OdDbFourCornerEntity&>(entity);
  OdGePoint3d corners[4];
  for (int i = 0; i < 4; ++i) solid.getPointAt(i, corners[i]);
  // Corners 2 and 3 are crossed: the outline runs 0, 1, 3, 2.
  builder.moveTo(corners[0]);
  builder.lineTo(corners[1]);
  builder.lineTo(corners[3]);
  builder.lineTo(corners[2]);
  builder.close();
  m_canvas.fill(path, FillRule::kNonZero, m_colors.map(resolved.color));
}

void EntityRenderer::drawPoint(const OdDbEntity& entity, const OdGeMatrix3d& toPage, const Inherited& inherited) {
  const auto& point = static_cast<const OdDbPoint&>(entity);
  const StrokeStyle style = strokeStyle(m_styles.resolve(entity, inherited), toPage);
  const PagePoint centre = project(toPage, point.position());
  PointPlacement placement{point.position()};
  point.figureAxes(placement.xAxis, placement.yAxis);
  // The figure comes from the export's point style, the page scale and the visible area's height.
  const PointFigure figure =
      pointFigure(m_options.pointStyle, placement, toPage, pointsPerUnit(toPage), m_visible[3] - m_visible[1]);
  // The dot is at least kMinimumDotPoints wide, and the figure's strokes drop any dash pattern.
  if (figure.dot) m_canvas.dot(centre, std::max(style.width, kMinimumDotPoints), style.color);
  StrokeStyle solid = style;
  solid.dashes.clear();
  m_canvas.stroke(figure.strokes, solid);
}

void EntityRenderer::drawHatch(const OdDbEntity& entity, const OdGeMatrix3d& toPage, const Inherited& inherited) {
  const auto& hatch = static_cast<const OdDbHatch&>(entity);
  const ResolvedStyle resolved = m_styles.resolve(entity, inherited);
  StrokeStyle style = strokeStyle(resolved, toPage);
  style.dashes.clear();
  // The hatch shares this renderer's canvas, colour mapper and work budget. Its edges and lines
  // use the stroke style without dashes.
  HatchRenderer(m_canvas, m_colors, m_budget).draw(hatch, toPage, resolved.color, style, pointsPerUnit(toPage));
}

void EntityRenderer::drawText(const OdDbEntity& entity, const OdGeMatrix3d& toPage, const Inherited& inherited) {
  if (!m_text) return;
  const ResolvedStyle resolved = m_styles.resolve(entity, inherited);
  StrokeStyle style = strokeStyle(resolved, toPage);
  style.dashes.clear();
  if (entity.isKindOf(OdDbMText::desc())) {
    m_text->drawMText(static_cast<const OdDbMText&>(entity), toPage, resolved.color, style);
    return;
  }
  const auto& text = static_cast<const OdDbText&>(entity);
  // Invisible attributes are skipped here, including those drawn from drawReference.
  if (entity.isKindOf(OdDbAttribute::desc()) && static_cast<const OdDbAttribute&>(entity).isInvisible()) return;
  if (entity.isKindOf(OdDbAttributeDefinition::desc())) {
    // A definition outside a reference shows its tag.
    const auto& definition = static_cast<const OdDbAttributeDefinition&>(entity);
    if (definition.isInvisible()) return;
    m_text->drawText(text, &definition.tag(), toPage, resolved.color, style);
    return;
  }
  m_text->drawText(text, nullptr, toPage, resolved.color, style);
}

void EntityRenderer::drawReference(const OdDbEntity& entity, const OdGeMatrix3d& toPage, const Inherited& inherited) {
  const auto& reference = static_cast<const OdDbBlockReference&>(entity);
  // Computed once for every copy and for the attributes. The block's entities resolve their
  // ByBlock values and layer "0" against this reference.
  const Inherited inner = m_styles.inheritFrom(entity, inherited);
  const OdGeMatrix3d blockToWorld = reference.blockTransform();
  // One copy of the block, inside the reference's clip boundary when it has one.
  auto drawCopy = [&](const OdGeMatrix3d& blockToPage) {
    PagePath clip;
    const bool clipped = referenceClipPath(reference, blockToPage, clip);
    // The clip is pushed around each copy and popped after it, so nothing outside the copy is
    // clipped. Even-odd filling treats an inner boundary as a hole.
    if (clipped) m_canvas.pushClip(clip, FillRule::kEvenOdd);
    drawBlockContent(reference.blockTableRecord(), blockToPage, inner, true);
    if (clipped) m_canvas.popClip();
  };
  if (entity.isKindOf(OdDbMInsertBlock::desc())) {
    const auto& array = static_cast<const OdDbMInsertBlock&>(entity);
    // A row or column count of zero still draws one cell.
    const unsigned rows = std::max<unsigned>(1, array.rows());
    const unsigned columns = std::max<unsigned>(1, array.columns());
    for (unsigned row = 0; row < rows; ++row) {
      for (unsigned column = 0; column < columns; ++column) {
        if (!m_budget.take(1)) return;  // each cell is work even when its block draws nothing
        // The cell offset is applied after the block transform, in world space.
        drawCopy(toPage * OdGeMatrix3d::translation(array.cellOffset(row, column)) * blockToWorld);
      }
    }
  } else {
    drawCopy(toPage * blockToWorld);
  }
  // Attributes are in world coordinates; they belong to the reference.
  const OdDbObjectIdArray& attributes = reference.attributeIds();
  // Attributes are drawn once with the outer transform, not once per cell. They get their own
  // visibility test and layer group, because they do not pass through drawEntity.
  for (unsigned i = 0; i < attributes.size(); ++i) {
    const OdDbObject* item = attributes[i].object();
    if (!item || !item->isKindOf(OdDbAttribute::desc())) continue;
    const auto& attribute = *static_cast<const OdDbEntity*>(item);
    if (!m_styles.isDrawn(attribute, inner, m_frozenLayers)) continue;
    enterLayerGroup(attribute, inner);
    drawText(attribute, toPage, inner);
  }
}

void EntityRenderer::drawDimension(const OdDbEntity& entity, const OdGeMatrix3d& toPage, const Inherited& inherited) {
  const auto& dimension = static_cast<const OdDbDimension&>(entity);
  if (dimension.dimBlockId().isNull()) return;
  // The dimension's block is drawn through the dimension's own block transform, and its entities
  // inherit from the dimension as if it were a reference.
  drawBlockContent(dimension.dimBlockId(), toPage * dimension.dimBlockTransform(),
                   m_styles.inheritFrom(entity, inherited), true);
}

}  // namespace pdf_export

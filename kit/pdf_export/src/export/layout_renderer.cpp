#include "export/layout_renderer.h"

#include <algorithm>
#include <cmath>

#include "db_block_table.h"
#include "db_curves.h"
#include "db_heavy_polylines.h"
#include "db_ocs.h"
#include "db_polyline.h"
#include "db_viewport.h"
#include "export/layer_groups.h"
#include "export/measured_areas.h"
#include "export/plot_style_tables.h"
#include "ge_extents3d.h"
#include "render/entity_renderer.h"
#include "render/path_builder.h"
#include "render/text_renderer.h"

namespace pdf_export {
namespace {

constexpr double kMillimetresPerInch = 25.4;
// The widest of the standard lineweights (2.11 mm): strokes may be that wide whatever is stored.
constexpr int kLargestStandardLineWeight = 211;

bool isModelLayout(OdDbDatabase& database, const OdDbLayout& layout) {
  return layout.getBlockTableRecordId() == database.getModelSpaceId();
}

OdGeExtents2d extentsOf(OdDbObjectId blockId, OdDbTextMeasurer* textMeasurer) {
  OdGeExtents2d area;
  OdDbObjectPtr object = blockId.safeOpenObject();
  if (!object || !object->isKindOf(OdDbBlockTableRecord::desc())) return area;
  OdGeExtents3d box;
  if (static_cast<const OdDbBlockTableRecord*>(object.get())->getGeomExtents(box, textMeasurer) != eOk) {
    return area;
  }
  if (!box.isValidExtents()) return area;
  area.set(OdGePoint2d(box.minPoint().x, box.minPoint().y), OdGePoint2d(box.maxPoint().x, box.maxPoint().y));
  return area;
}

OdGeExtents2d ordered(double x1, double y1, double x2, double y2) {
  return OdGeExtents2d(OdGePoint2d(std::fmin(x1, x2), std::fmin(y1, y2)),
                       OdGePoint2d(std::fmax(x1, x2), std::fmax(y1, y2)));
}

// Paper units of the layout's custom or standard scale per drawing unit, as millimetres.
double millimetresPerUnit(const OdDbLayout& layout) {
  double paperUnits = 1.0;
  if (layout.useStandardScale()) {
    layout.getStdScale(paperUnits);
    if (!(paperUnits > 0.0) || !std::isfinite(paperUnits)) {
      paperUnits = OdDbPlotSettings::stdScaleValue(layout.stdScaleType());
    }
  } else {
    double numerator = 1.0, denominator = 1.0;
    layout.getCustomPrintScale(numerator, denominator);
    paperUnits = (denominator != 0.0) ? numerator / denominator : 0.0;
  }
  if (layout.plotPaperUnits() == OdDbPlotSettings::kInches) paperUnits *= kMillimetresPerInch;
  return paperUnits;
}

// The closed outline of a viewport's clip entity (polylines and circles); false for anything
// else, and for outlines without an area.
bool addClipOutline(OdDbObjectId clipId, PathBuilder& builder) {
  const OdDbObject* object = clipId.object();
  if (!object) return false;
  if (object->isKindOf(OdDbPolyline::desc())) {
    const auto& polyline = static_cast<const OdDbPolyline&>(*object);
    if (polyline.numVerts() < 3) return false;
    builder.bulgedPolyline(
        polyline.numVerts(), [&](unsigned i) { return polylineVertex(polyline, i); },
        [&](unsigned i) { return polyline.getBulgeAt(i); }, true, polyline.normal());
    return true;
  }
  if (object->isKindOf(OdDb2dPolyline::desc())) {
    const auto& polyline = static_cast<const OdDb2dPolyline&>(*object);
    if (polyline.numVerts() < 3) return false;
    builder.bulgedPolyline(
        polyline.numVerts(), [&](unsigned i) { return polylineVertex(polyline, i); },
        [&](unsigned i) { return polyline.vertexAt(i).bulge; }, true, polyline.normal());
    return true;
  }
  if (object->isKindOf(OdDbCircle::desc())) {
    const auto& circle = static_cast<const OdDbCircle&>(*object);
    if (!(circle.radius() > 0.0) || !std::isfinite(circle.radius())) return false;
    const OdGeVector3d n = circle.normal().length() > 1e-12 ? OdGeVector3d(circle.normal()).normalize()
                                                            : OdGeVector3d::kZAxis;
    builder.arc(circle.center(), odDbOcsAngleToWcsDirection(0.0, n) * circle.radius(),
                odDbOcsAngleToWcsDirection(1.5707963267948966, n) * circle.radius(), 0.0, 6.283185307179586,
                true);
    builder.close();
    return true;
  }
  return false;
}

// True when the viewport's frame runs along the four edges of area (within a millionth of the
// area's size).
bool isFrameOfArea(const OdDbViewport& viewport, const OdGeExtents2d& area) {
  if (!area.isValidExtents()) return false;
  const OdGePoint2d& low = area.minPoint();
  const OdGePoint2d& high = area.maxPoint();
  const double tolerance = 1e-6 * std::fmax(high.x - low.x, high.y - low.y);
  const OdGePoint3d& c = viewport.centerPoint();
  const double hw = viewport.width() / 2.0, hh = viewport.height() / 2.0;
  return std::fabs(c.x - hw - low.x) <= tolerance && std::fabs(c.x + hw - high.x) <= tolerance &&
         std::fabs(c.y - hh - low.y) <= tolerance && std::fabs(c.y + hh - high.y) <= tolerance;
}

// The largest lineweight (hundredths of a millimetre) the layout's plot-style table gives.
int largestPlotStyleLineWeight(const PlotStyleTable* table) {
  if (!table) return 0;
  double largest = 0.0;
  for (const PlotStyle& style : table->styles()) {
    if (!style.useObjectLineweight && std::isfinite(style.lineweightMillimetres)) {
      largest = std::max(largest, style.lineweightMillimetres);
    }
  }
  return static_cast<int>(std::ceil(std::min(largest, 1e6) * 100.0));
}

// How far (page points) a stroke may reach beyond the extents of what it draws on this page:
// half the widest stroke (round caps and joins) and a point's dot, plus a point of slack.
double strokeReach(const RenderOptions& options, int largestLineWeight) {
  double millimetres = kHairlineMillimetres;
  if (options.printLineweights) {
    millimetres = std::max(millimetres, largestLineWeight / 100.0 * std::fabs(options.lineweightFactor));
  }
  const double widest = std::max(millimetres * kPointsPerMillimetre, kMinimumDotPoints);
  return widest / 2.0 + 1.0;
}

// The box of a path's points (curve control points included, so it holds the curves), cut to
// the page's clip.
Box2d clippedOutlineBox(const PagePath& clip, const PlotPlacement& placement) {
  Box2d area{placement.clipMinX, placement.clipMinY, placement.clipMaxX, placement.clipMaxY};
  if (!clip.points().empty()) {
    Box2d outline{clip.points()[0].x, clip.points()[0].y, clip.points()[0].x, clip.points()[0].y};
    for (const PagePoint& p : clip.points()) {
      outline = Box2d{std::min(outline.minX, p.x), std::min(outline.minY, p.y), std::max(outline.maxX, p.x),
                      std::max(outline.maxY, p.y)};
    }
    area = Box2d{std::max(area.minX, outline.minX), std::max(area.minY, outline.minY),
                 std::min(area.maxX, outline.maxX), std::min(area.maxY, outline.maxY)};
  }
  // A viewport wholly off the page keeps a point of an area (nothing of it shows anyway).
  area.maxX = std::max(area.maxX, area.minX);
  area.maxY = std::max(area.maxY, area.minY);
  return area;
}

// The clipped outline box widened by reach.
Box2d shownArea(const PagePath& clip, const PlotPlacement& placement, double reach) {
  const Box2d area = clippedOutlineBox(clip, placement);
  return Box2d{area.minX - reach, area.minY - reach, area.maxX + reach, area.maxY + reach};
}

// The units a paper layout is drawn in: its paper units.
std::string paperUnitLabel(const OdDbLayout& layout) {
  return unitLabel(layout.plotPaperUnits() == OdDbPlotSettings::kInches ? OdDb::kUnitsInches
                                                                         : OdDb::kUnitsMillimeters);
}

}  // namespace

PlotPlacementInput plotInputFor(OdDbDatabase& database, const OdDbLayout& layout, bool zoomToExtents,
                                const PageFrame& frame, OdDbTextMeasurer* textMeasurer) {
  PlotPlacementInput input;
  const OdDbObjectId blockId = layout.getBlockTableRecordId();
  const bool model = isModelLayout(database, layout);
  if (zoomToExtents) {
    input.plotArea = extentsOf(blockId, textMeasurer);
    input.fit = true;
    input.centered = true;
    return input;
  }

  switch (layout.plotType()) {
    case OdDbPlotSettings::kWindow: {
      double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
      layout.getPlotWindowArea(xmin, ymin, xmax, ymax);
      input.plotArea = ordered(xmin, ymin, xmax, ymax);
      break;
    }
    case OdDbPlotSettings::kLimits:
      if (model) {
        input.plotArea = ordered(database.getLIMMIN().x, database.getLIMMIN().y, database.getLIMMAX().x,
                                 database.getLIMMAX().y);
      } else if (layout.limitsArePaperArea()) {
        // Limits that are the paper area: the paper the layout is printed on, this page.
        const double unit = layout.plotPaperUnits() == OdDbPlotSettings::kInches ? kMillimetresPerInch : 1.0;
        input.plotArea = ordered(0.0, 0.0, frame.paperWidth / unit, frame.paperHeight / unit);
      } else {
        OdGePoint2d minimum, maximum;
        layout.getLimits(minimum, maximum);
        input.plotArea = ordered(minimum.x, minimum.y, maximum.x, maximum.y);
      }
      break;
    case OdDbPlotSettings::kLayout:
      if (!model) {
        // The paper itself: its printable area in paper units, origin at its lower-left corner.
        const double unit = layout.plotPaperUnits() == OdDbPlotSettings::kInches ? kMillimetresPerInch : 1.0;
        input.plotArea = ordered(0.0, 0.0, frame.printableWidth() / unit, frame.printableHeight() / unit);
        break;
      }
      input.plotArea = extentsOf(blockId, textMeasurer);
      break;
    default:  // extents, and display/view, which have no screen here
      input.plotArea = extentsOf(blockId, textMeasurer);
      break;
  }

  input.fit = layout.useStandardScale() && layout.stdScaleType() == OdDbPlotSettings::kScaleToFit;
  input.millimetresPerUnit = millimetresPerUnit(layout);
  if (!input.fit && !(input.millimetresPerUnit > 0.0)) input.fit = true;
  input.centered = layout.plotCentered();
  layout.getPlotOrigin(input.originX, input.originY);
  input.quarterTurns = static_cast<int>(layout.plotRotation());
  return input;
}

void LayoutRenderer::render(const OdDbLayout& layout, const PageFrame& frame, bool zoomToExtents,
                            PageCanvas& canvas) {
  int defaultLineWeight = m_database.getLWDEFAULT();
  if (defaultLineWeight < 0) defaultLineWeight = 25;
  DrawStyleResolver styles(&m_database, defaultLineWeight, m_layerGroups && m_layerGroups->includesOffLayers());
  const PlotStyleTable* plotStyles = m_plotStyleTables ? m_plotStyleTables->tableFor(layout) : nullptr;
  styles.setPlotStyleTable(plotStyles);

  PlotPlacementInput input = plotInputFor(m_database, layout, zoomToExtents, frame, m_text);
  if (input.fit) {
    // Strokes on the extents are drawn whole: room for half the widest one.
    double widest = kHairlineMillimetres;
    if (layout.printLineweights()) {
      widest = std::max(widest, styles.widestLineWeight(layout.getBlockTableRecordId()) / 100.0);
    }
    input.strokeRoom = widest / 2.0;
  }
  const PlotPlacement placement = placePlot(frame, input);

  RenderOptions options;
  options.printLineweights = layout.printLineweights();
  options.lineweightFactor = layout.scaleLineweights() ? placement.millimetresPerUnit : 1.0;
  options.linetypeScale = m_database.getLTSCALE() > 0.0 ? m_database.getLTSCALE() : 1.0;
  options.pointStyle.mode = m_database.getPDMODE();
  options.pointStyle.size = m_database.getPDSIZE();
  EntityRenderer renderer(canvas, m_colors, styles, m_text, options, m_budget);
  renderer.setLayerGroups(m_layerGroups);
  renderer.setLinks(m_links);
  renderer.setVisibleArea(placement.clipMinX, placement.clipMinY, placement.clipMaxX, placement.clipMaxY);
  const double reach = strokeReach(
      options, std::max({kLargestStandardLineWeight, defaultLineWeight, m_largestLineWeight,
                         largestPlotStyleLineWeight(plotStyles)}));

  const OdDbObjectId overall = layout.overallVportId();
  const bool model = isModelLayout(m_database, layout);
  const OdGeMatrix3d& paperToPage = placement.plotToPage;
  const std::string modelUnit = unitLabel(m_database.getINSUNITS());
  addMeasuredArea(Box2d{placement.clipMinX, placement.clipMinY, placement.clipMaxX, placement.clipMaxY}, paperToPage,
                  model ? modelUnit : paperUnitLabel(layout));
  if (!model) {
    renderer.setViewportHandler([&](const OdDbViewport& viewport, const Inherited& inherited) {
      if (viewport.number() == 1 || viewport.objectId() == overall) return;
      if (!viewport.isOn() || !(viewport.width() > 0.0) || !(viewport.height() > 0.0)) return;
      if (!(viewport.viewHeight() > 0.0) || !std::isfinite(viewport.viewHeight())) return;
      // The clip: the viewport's clip outline when it has one, else its frame, through the page
      // transform (the page may be turned).
      PagePath frame;
      PathBuilder builder(paperToPage, frame);
      if (!(viewport.isNonRectClipOn() && addClipOutline(viewport.nonRectClipEntityId(), builder))) {
        frame.clear();
        const OdGePoint3d& c = viewport.centerPoint();
        const double hw = viewport.width() / 2.0, hh = viewport.height() / 2.0;
        builder.moveTo(OdGePoint3d(c.x - hw, c.y - hh, 0.0));
        builder.lineTo(OdGePoint3d(c.x + hw, c.y - hh, 0.0));
        builder.lineTo(OdGePoint3d(c.x + hw, c.y + hh, 0.0));
        builder.lineTo(OdGePoint3d(c.x - hw, c.y + hh, 0.0));
        builder.close();
      }
      OdDbObjectIdArray frozen;
      viewport.getFrozenLayerList(frozen);
      canvas.pushClip(frame, FillRule::kNonZero);
      renderer.setViewportFrozenLayers(&frozen);
      // PSLTSCALE: dashes keep their paper length whatever the viewport's zoom.
      const double paperLinetypeScale = renderer.linetypeScale();
      const double viewportScale = viewport.customScale();
      if (m_database.getPSLTSCALE() && viewportScale > 0.0 && std::isfinite(viewportScale)) {
        renderer.setLinetypeScale(paperLinetypeScale / viewportScale);
      }
      const OdGeMatrix3d modelToPage = paperToPage * viewport.modelToPaper();
      addMeasuredArea(clippedOutlineBox(frame, placement), modelToPage, modelUnit);
      drawModelSpace(renderer, modelToPage, shownArea(frame, placement, reach));
      renderer.setLinetypeScale(paperLinetypeScale);
      renderer.setViewportFrozenLayers(nullptr);
      canvas.popClip();
      // A clipped viewport shows its clip entity (drawn as paper space) instead of a border; a
      // frame along the plotted area's edge is the page's edge (half of it would be clipped
      // anyway), not a line of the drawing.
      if (!viewport.isNonRectClipOn() && !isFrameOfArea(viewport, input.plotArea)) {
        renderer.drawViewportBorder(viewport, paperToPage, inherited);
      }
    });
  }

  canvas.pushClipRectangle(placement.clipMinX, placement.clipMinY, placement.clipMaxX, placement.clipMaxY);
  renderer.drawBlock(layout.getBlockTableRecordId(), paperToPage, Inherited());
  canvas.popClip();
  m_entitiesDrawn += renderer.entitiesDrawn();
}

void LayoutRenderer::addMeasuredArea(const Box2d& box, const OdGeMatrix3d& toPage, const std::string& unit) {
  if (!m_measuredAreas || !(box.maxX > box.minX) || !(box.maxY > box.minY)) return;
  const double scale = unitsPerPoint(toPage);
  if (!(scale > 0.0)) return;
  pdf_writer::MeasuredArea area;
  area.minX = box.minX;
  area.minY = box.minY;
  area.maxX = box.maxX;
  area.maxY = box.maxY;
  area.unitsPerPoint = scale;
  area.unit = unit;
  m_measuredAreas->push_back(area);
}

const BlockEntityIndex* LayoutRenderer::modelSpaceIndex() {
  if (m_modelSpaceIndexBuilt) return m_modelSpaceIndex.get();
  m_modelSpaceIndexBuilt = true;
  OdDbObjectPtr object = m_database.getModelSpaceId().safeOpenObject();
  if (!object || !object->isKindOf(OdDbBlockTableRecord::desc())) return nullptr;
  m_modelSpaceIndex =
      std::make_unique<BlockEntityIndex>(static_cast<const OdDbBlockTableRecord&>(*object), m_text);
  return m_modelSpaceIndex.get();
}

void LayoutRenderer::drawModelSpace(EntityRenderer& renderer, const OdGeMatrix3d& modelToPage, const Box2d& shown) {
  const BlockEntityIndex* index = modelSpaceIndex();
  std::vector<std::uint32_t> positions;
  if (index && index->positionsShownIn(modelToPage, shown, positions)) {
    renderer.drawShownEntities(*index, positions, modelToPage, Inherited());
    return;
  }
  renderer.drawBlock(m_database.getModelSpaceId(), modelToPage, Inherited());
}

}  // namespace pdf_export

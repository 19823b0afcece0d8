#pragma once
// Draws the entities of a block record on a page: every entity type of the database, block
// references recursively (their transform, ByBlock inheritance, attributes; nesting bounded and
// cycles cut), dimensions through their blocks, composite entities (leaders, meshes, proxies with
// graphics...) through the parts they explode into. Entities with nothing to draw are skipped.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "db_entity.h"
#include "ge_matrix3d.h"
#include "ge_point2d.h"
#include "ge_vector3d.h"
#include "render/block_entity_index.h"
#include "render/color_mapper.h"
#include "render/draw_style.h"
#include "render/page_canvas.h"
#include "render/point_style.h"
#include "render/work_budget.h"
#include "writer/pdf_document.h"

class OdDbBlockTableRecord;
class OdDbViewport;

namespace pdf_export {

class TextRenderer;
class LayerGroups;

struct RenderOptions {
  bool printLineweights = false;
  double lineweightFactor = 1.0;  // millimetres of paper per millimetre of lineweight
  double linetypeScale = 1.0;     // LTSCALE
  PointStyle pointStyle;          // PDMODE, PDSIZE
};

// The thinnest stroke written (0.1 mm): viewers show it at any zoom, none drops it.
constexpr double kHairlineMillimetres = 0.1;
// A point's dot is at least this wide (page points).
constexpr double kMinimumDotPoints = 0.6;
// Block references nested deeper than this are not drawn.
constexpr int kMaximumNesting = 32;

class EntityRenderer {
 public:
  // text may be null (text then falls back to nothing but its frame is not drawn either). Every
  // entity visit, array cell and hatch pattern line is taken from budget; once it is spent the
  // rest of the page is not drawn and hatches are outlined.
  EntityRenderer(PageCanvas& canvas, const ColorMapper& colors, DrawStyleResolver& styles,
                 TextRenderer* text, const RenderOptions& options, WorkBudget& budget);

  // Called for each viewport entity met (paper space) that shows its view (its layer not frozen);
  // the entity itself is not drawn.
  void setViewportHandler(std::function<void(const OdDbViewport&, const Inherited&)> handler) {
    m_viewportHandler = std::move(handler);
  }
  // The linetype scale in effect (LTSCALE, or LTSCALE / viewport scale for paper-space scaling).
  void setLinetypeScale(double scale) { m_options.linetypeScale = scale; }
  double linetypeScale() const { return m_options.linetypeScale; }
  // The part of the page that shows (points): construction lines are drawn across it.
  void setVisibleArea(double minX, double minY, double maxX, double maxY) {
    m_visible[0] = minX;
    m_visible[1] = minY;
    m_visible[2] = maxX;
    m_visible[3] = maxY;
  }
  // The optional content group of each layer (null: no groups); entities are drawn in their
  // layer's group.
  void setLayerGroups(const LayerGroups* groups) { m_layerGroups = groups; }
  // Where the link areas of entities with hyperlinks go (null: hyperlinks are not exported).
  void setLinks(std::vector<pdf_writer::LinkAnnotation>* links) { m_links = links; }
  // Layers frozen in the viewport being drawn (null: none).
  void setViewportFrozenLayers(const OdDbObjectIdArray* layers) { m_frozenLayers = layers; }

  // Draws the record's entities, its coordinates mapped to page points by toPage.
  void drawBlock(OdDbObjectId blockId, const OdGeMatrix3d& toPage, const Inherited& inherited);
  // Draws the entities of index's record at positions (ascending, in its drawing order), as
  // drawBlock would draw them.
  void drawShownEntities(const BlockEntityIndex& index, const std::vector<std::uint32_t>& positions,
                         const OdGeMatrix3d& toPage, const Inherited& inherited);
  // The viewport's border on the paper, drawn like any entity of its layer (CAD plots it): not
  // drawn when that layer is off or not plotted.
  void drawViewportBorder(const OdDbViewport& viewport, const OdGeMatrix3d& toPage, const Inherited& inherited);
  void drawEntity(const OdDbEntity& entity, const OdGeMatrix3d& toPage, const Inherited& inherited);

  std::size_t entitiesDrawn() const { return m_entitiesDrawn; }

 private:
  StrokeStyle strokeStyle(const ResolvedStyle& style, const OdGeMatrix3d& toPage) const;
  // What follows is drawn in the group of the layer that governs entity.
  void enterLayerGroup(const OdDbEntity& entity, const Inherited& inherited);
  // A link area over the entity's box on the page (its visible part) when it has a hyperlink.
  void addLink(const OdDbEntity& entity, const OdGeMatrix3d& toPage);
  double pointsPerUnit(const OdGeMatrix3d& toPage) const;

  void drawLine(const OdDbEntity& entity, const OdGeMatrix3d& toPage, const Inherited& inherited);
  void drawCurve(const OdDbEntity& entity, const OdGeMatrix3d& toPage, const Inherited& inherited);
  void drawPolyline(const OdDbEntity& entity, const OdGeMatrix3d& toPage, const Inherited& inherited);
  struct WideVertex {
    OdGePoint2d point;  // OCS
    double bulge = 0.0;
    double startWidth = 0.0;
    double endWidth = 0.0;
  };
  bool drawWidePolyline(const OdDbEntity& entity, const std::vector<WideVertex>& vertices, bool closed,
                        const OdGeVector3d& normal, double elevation, const OdGeMatrix3d& toPage,
                        const Inherited& inherited);
  void drawConstructionLine(const OdDbEntity& entity, const OdGeMatrix3d& toPage, const Inherited& inherited);
  void drawFourCorner(const OdDbEntity& entity, const OdGeMatrix3d& toPage, const Inherited& inherited);
  void drawPoint(const OdDbEntity& entity, const OdGeMatrix3d& toPage, const Inherited& inherited);
  void drawHatch(const OdDbEntity& entity, const OdGeMatrix3d& toPage, const Inherited& inherited);
  void drawText(const OdDbEntity& entity, const OdGeMatrix3d& toPage, const Inherited& inherited);
  void drawReference(const OdDbEntity& entity, const OdGeMatrix3d& toPage, const Inherited& inherited);
  void drawDimension(const OdDbEntity& entity, const OdGeMatrix3d& toPage, const Inherited& inherited);
  // Entities drawn through the simpler entities they explode into; false when there are none.
  bool drawParts(const OdDbEntity& entity, const OdGeMatrix3d& toPage, const Inherited& inherited);
  void drawBlockContent(OdDbObjectId blockId, const OdGeMatrix3d& toPage, const Inherited& inherited,
                        bool skipAttributeDefinitions);
  // Marks the record as being drawn (cycle and nesting guard); false when it must not be.
  bool enterBlock(OdDbObjectId blockId);
  void leaveBlock();
  // Draws the entity of id unless it is none; false once the work budget is spent.
  bool drawEntityOf(OdDbObjectId id, const OdGeMatrix3d& toPage, const Inherited& inherited,
                    bool skipAttributeDefinitions);
  // The record's entities in drawing order (its draw-order table's, measured once per record).
  const OdDbObjectIdArray& drawOrderOf(const OdDbBlockTableRecord& block);

  PageCanvas& m_canvas;
  const ColorMapper& m_colors;
  DrawStyleResolver& m_styles;
  TextRenderer* m_text;
  RenderOptions m_options;
  WorkBudget& m_budget;
  std::function<void(const OdDbViewport&, const Inherited&)> m_viewportHandler;
  const OdDbObjectIdArray* m_frozenLayers = nullptr;
  const LayerGroups* m_layerGroups = nullptr;
  std::vector<pdf_writer::LinkAnnotation>* m_links = nullptr;
  double m_visible[4] = {0.0, 0.0, 14400.0, 14400.0};  // the largest page
  std::vector<OdDbObjectId> m_openBlocks;  // cycle guard
  std::unordered_map<OdDbStub*, OdDbObjectIdArray> m_drawOrders;
  int m_depth = 0;
  std::size_t m_entitiesDrawn = 0;
};

}  // namespace pdf_export

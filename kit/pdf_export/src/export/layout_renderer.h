#pragma once
// One layout on one page: the plotted area (zoom to extents, or the layout's plot type, scale,
// centring or origin and rotation), the printable-area clip, the background, the layout's
// entities, and for paper layouts model space through each viewport, clipped to its frame.
#include <memory>

#include "db_database.h"
#include "db_layout.h"
#include "render/block_entity_index.h"
#include "render/color_mapper.h"
#include "render/draw_style.h"
#include "render/page_canvas.h"
#include "render/page_placement.h"
#include "render/work_budget.h"
#include "writer/pdf_document.h"

namespace pdf_export {

class EntityRenderer;
class TextRenderer;
class PlotStyleTables;
class LayerGroups;

// The plotted area and scale of a layout as its settings (or zoom to extents) ask; extents
// measure text with textMeasurer (null: estimated).
PlotPlacementInput plotInputFor(OdDbDatabase& database, const OdDbLayout& layout, bool zoomToExtents,
                                const PageFrame& frame, OdDbTextMeasurer* textMeasurer);

class LayoutRenderer {
 public:
  // The pages drawn share budget (see EntityRenderer).
  LayoutRenderer(OdDbDatabase& database, const ColorMapper& colors, TextRenderer* text, WorkBudget& budget)
      : m_database(database), m_colors(colors), m_text(text), m_budget(budget) {}

  // Draws the layout on canvas for a page of frame (millimetres).
  void render(const OdDbLayout& layout, const PageFrame& frame, bool zoomToExtents, PageCanvas& canvas);

  std::size_t entitiesDrawn() const { return m_entitiesDrawn; }
  // Where each layout's plot-style table is found (null: no tables); it must outlive render().
  void setPlotStyleTables(PlotStyleTables* tables) { m_plotStyleTables = tables; }
  // Where the link areas of entities with hyperlinks go (null: hyperlinks are not exported);
  // it must outlive render().
  void setLinks(std::vector<pdf_writer::LinkAnnotation>* links) { m_links = links; }
  // Where the page's measured areas go (null: pages are not measured): the plotted area in the
  // layout's units and each viewport of a paper layout in the drawing's units, in that order; it
  // must outlive render().
  void setMeasuredAreas(std::vector<pdf_writer::MeasuredArea>* areas) { m_measuredAreas = areas; }
  // The layers' optional content groups (null: none); they must outlive render().
  void setLayerGroups(const LayerGroups* groups) { m_layerGroups = groups; }
  // The widest lineweight an entity or layer of the drawing states (hundredths of a millimetre):
  // how far a stroke may reach beyond the extents of what it draws.
  void setLargestLineWeight(int lineWeight) { m_largestLineWeight = lineWeight; }

 private:
  OdDbDatabase& m_database;
  const ColorMapper& m_colors;
  TextRenderer* m_text;
  WorkBudget& m_budget;
  std::size_t m_entitiesDrawn = 0;
  PlotStyleTables* m_plotStyleTables = nullptr;
  const LayerGroups* m_layerGroups = nullptr;
  int m_largestLineWeight = 0;
  // Model space measured once per export, for the viewports of every page.
  std::unique_ptr<BlockEntityIndex> m_modelSpaceIndex;
  bool m_modelSpaceIndexBuilt = false;

  const BlockEntityIndex* modelSpaceIndex();
  // Draws model space through a viewport whose visible part of the page is shown (page points).
  void drawModelSpace(EntityRenderer& renderer, const OdGeMatrix3d& modelToPage, const Box2d& shown);
  std::vector<pdf_writer::LinkAnnotation>* m_links = nullptr;
  std::vector<pdf_writer::MeasuredArea>* m_measuredAreas = nullptr;
  // Adds a measured area over box (page points) for a transform onto the page, when it has one
  // scale and the box an area.
  void addMeasuredArea(const Box2d& box, const OdGeMatrix3d& toPage, const std::string& unit);
};

}  // namespace pdf_export

#pragma once
// Resolution of an entity's drawn properties: colour (ByLayer, ByBlock, index, true colour),
// lineweight (entity, layer, block, the drawing's default) and linetype, plus the layer tests
// (off, frozen, not plottable, frozen in the current viewport). Layer and linetype records are
// read once per export and cached.
#include <unordered_map>
#include <vector>

#include "db_entity.h"
#include "db_object_id.h"
#include "od_db_enums.h"
#include "render/color_mapper.h"
#include "render/plot_style_table.h"

namespace pdf_export {

// Properties an entity inherits from the block reference that draws it.
struct Inherited {
  DrawColor byBlockColor = DrawColor::fromIndex(7);
  int byBlockLineWeight = -3;          // hundredths of a millimetre, or kLnWtByLwDefault
  OdDbObjectId byBlockLinetype;        // null: continuous
  double byBlockLinetypeScale = 1.0;
  OdDbObjectId insertLayer;            // layer of the innermost reference (for layer "0")
};

struct LayerState {
  OdDbObjectId id;
  bool drawn = true;  // not off (unless off layers are drawn), not frozen, plottable
  bool frozen = false;
  DrawColor color = DrawColor::fromIndex(7);
  int lineWeight = -3;
  OdDbObjectId linetype;
  bool isLayerZero = false;
};

struct ResolvedStyle {
  DrawColor color;
  int lineWeight = 0;                  // hundredths of a millimetre, >= 0
  std::vector<double> pattern;         // drawing units, dash > 0, gap < 0, dot 0; empty: solid
  OdDbObjectId layer;                  // the layer that decided visibility and ByLayer values
};

class DrawStyleResolver {
 public:
  // drawOffLayers: entities of off layers are drawn too (into hidden layer groups).
  DrawStyleResolver(OdDbDatabase* database, int defaultLineWeight, bool drawOffLayers = false);

  // The layer that governs the entity (layer "0" inside a block takes the reference's layer).
  const LayerState& layerFor(const OdDbEntity& entity, const Inherited& inherited);
  // Whether the entity is drawn: visible, and its layer drawn and not frozen in the viewport.
  bool isDrawn(const OdDbEntity& entity, const Inherited& inherited,
               const OdDbObjectIdArray* viewportFrozenLayers);
  // Whether a viewport shows its view: visible and its layer not frozen. An off or not plotted
  // layer hides only the viewport's border (see isDrawn).
  bool isViewportShown(const OdDbEntity& viewport, const Inherited& inherited);
  ResolvedStyle resolve(const OdDbEntity& entity, const Inherited& inherited);
  // The largest lineweight (hundredths of a millimetre) of the drawn entities of a block, the
  // references counted by their own; at least the default.
  int widestLineWeight(OdDbObjectId blockId);
  // What a reference passes to the entities of its block.
  Inherited inheritFrom(const OdDbEntity& reference, const Inherited& outer);

  int defaultLineWeight() const { return m_defaultLineWeight; }
  // The layout's colour-dependent plot-style table (null: none); it overrides the colour and
  // lineweight of index-coloured entities. Named tables change nothing yet.
  void setPlotStyleTable(const PlotStyleTable* table) { m_plotStyles = table; }

 private:
  const LayerState& layerState(OdDbObjectId layerId);
  const std::vector<double>& linetypePattern(OdDbObjectId linetypeId, bool& byLayer, bool& byBlock);
  DrawColor resolveColor(const OdCmEntityColor& color, const LayerState& layer,
                         const Inherited& inherited) const;
  int resolveLineWeight(int lineWeight, const LayerState& layer, const Inherited& inherited) const;

  struct LinetypeState {
    bool byLayer = false;
    bool byBlock = false;
    std::vector<double> pattern;
  };

  OdDbDatabase* m_database;
  int m_defaultLineWeight;
  bool m_drawOffLayers;
  std::unordered_map<OdDbObjectId, LayerState> m_layers;
  std::unordered_map<OdDbObjectId, LinetypeState> m_linetypes;
  LayerState m_noLayer;
  OdDbObjectId m_lastLinetypeId;
  const LinetypeState* m_lastLinetype = nullptr;
  OdDbObjectId m_lastLayerId;
  const LayerState* m_lastLayer = nullptr;
  const PlotStyleTable* m_plotStyles = nullptr;
};

}  // namespace pdf_export

/*
 * Resolves each entity's drawn colour, lineweight, dash pattern and visibility from the entity,
 * its governing layer, the block reference that draws it and an optional colour-dependent
 * plot-style table. Layer and linetype records are opened once and kept in maps, with a one-entry
 * shortcut for runs of entities that share a record. Callers pass an Inherited value down the
 * block nesting: inheritFrom turns a reference's own properties into the ByBlock values and
 * governing layer its block's entities see. resolve and isDrawn then read those values together
 * with the cached layer state.
 */
#include "render/draw_style.h"

#include <algorithm>
#include <cmath>

#include "db_block_table.h"
#include "db_layer_table.h"
#include "db_linetype_table.h"

namespace pdf_export {
namespace {

// Sentinel lineweights that name a source instead of a width; resolveLineWeight replaces each of
// them before a width is returned.
constexpr int kLineWeightByLayer = OdDb::kLnWtByLayer;
constexpr int kLineWeightByBlock = OdDb::kLnWtByBlock;
constexpr int kLineWeightByDefault = OdDb::kLnWtByLwDefault;

// Only concrete colours are expected here: a true colour keeps its RGB, an index keeps its number,
// and any other method (ByLayer or ByBlock met on a layer record, for instance) falls back to
// index 7.
DrawColor fromEntityColor(const OdCmEntityColor& color) {
  if (color.isByColor()) return DrawColor::fromRgb(color.rgb());
  if (color.isByACI()) return DrawColor::fromIndex(color.colorIndex());
  return DrawColor::fromIndex(7);
}

}  // namespace

// A negative default lineweight (one of the sentinels) becomes 25 hundredths of a millimetre, so
// m_defaultLineWeight is always a real width that resolveLineWeight can fall back to.
DrawStyleResolver::DrawStyleResolver(OdDbDatabase* database, int defaultLineWeight, bool drawOffLayers)
    : m_database(database),
      m_defaultLineWeight(defaultLineWeight >= 0 ? defaultLineWeight : 25),
      m_drawOffLayers(drawOffLayers) {
  // Entities with a null layer id use this state: drawn, colour 7, no linetype, not layer "0".
  m_noLayer.drawn = true;
}

// Returns a reference into m_layers, which stays valid while entries are added because
// unordered_map never moves its elements; m_lastLayer relies on the same rule.
const LayerState& DrawStyleResolver::layerState(OdDbObjectId layerId) {
  if (layerId.isNull()) return m_noLayer;
  if (layerId == m_lastLayerId) return *m_lastLayer;  // runs of entities share their layer
  auto found = m_layers.find(layerId);
  if (found != m_layers.end()) {
    m_lastLayerId = layerId;
    m_lastLayer = &found->second;
    return found->second;
  }
  // A layer that cannot be opened, or is not a layer record, is cached with default values (drawn,
  // colour 7), so it is never reopened and its entities are still drawn.
  LayerState state;
  state.id = layerId;
  OdDbObjectPtr object = layerId.safeOpenObject();
  if (object && object->isKindOf(OdDbLayerTableRecord::desc())) {
    const auto* layer = static_cast<const OdDbLayerTableRecord*>(object.get());
    // Frozen and not-plottable layers hide their entities even when off layers are drawn;
    // drawOffLayers only overrides the off flag.
    state.drawn = (m_drawOffLayers || !layer->isOff()) && !layer->isFrozen() && layer->isPlottable();
    state.frozen = layer->isFrozen();
    state.color = fromEntityColor(layer->color());
    state.lineWeight = layer->lineWeight();
    state.linetype = layer->linetypeObjectId();
    state.isLayerZero = layer->getName() == OdString(L"0");
  }
  LayerState& stored = m_layers.emplace(layerId, state).first->second;
  m_lastLayerId = layerId;
  m_lastLayer = &stored;
  return stored;
}

// Redirects only when the entity is on layer "0" inside a reference. inheritFrom has already
// resolved insertLayer through any outer layer-"0" references, so one step is enough at every
// depth.
const LayerState& DrawStyleResolver::layerFor(const OdDbEntity& entity, const Inherited& inherited) {
  const LayerState& own = layerState(entity.layerId());
  if (own.isLayerZero && !inherited.insertLayer.isNull()) return layerState(inherited.insertLayer);
  return own;
}

// The viewport's frozen list is tested against the same governing layer that layerFor picks, so a
// layer-"0" entity in a block disappears when the reference's layer is frozen in the viewport.
bool DrawStyleResolver::isDrawn(const OdDbEntity& entity, const Inherited& inherited,
                                const OdDbObjectIdArray* viewportFrozenLayers) {
  if (entity.visibility() != OdDb::kVisible) return false;
  const LayerState& layer = layerFor(entity, inherited);
  if (!layer.drawn) return false;
  if (viewportFrozenLayers && !viewportFrozenLayers->isEmpty()) {
    OdDbObjectId governing = entity.layerId();
    if (layerState(governing).isLayerZero && !inherited.insertLayer.isNull()) {
      governing = inherited.insertLayer;
    }
    if (viewportFrozenLayers->contains(governing)) return false;
  }
  return true;
}

// Only freezing hides the view. Off and not-plotted layers are left to isDrawn, which then hides
// the border alone.
bool DrawStyleResolver::isViewportShown(const OdDbEntity& viewport, const Inherited& inherited) {
  return viewport.visibility() == OdDb::kVisible && !layerFor(viewport, inherited).frozen;
}

// Scans only the block's own entities, with empty Inherited values, so ByBlock lineweights count
// as the default and nested references count their own lineweight, not their blocks' contents. The
// result is never below the default.
int DrawStyleResolver::widestLineWeight(OdDbObjectId blockId) {
  int widest = m_defaultLineWeight;
  OdDbObjectPtr object = blockId.safeOpenObject();
  if (!object || !object->isKindOf(OdDbBlockTableRecord::desc())) return widest;
  const Inherited none;
  for (const OdDbObjectId& id : static_cast<const OdDbBlockTableRecord*>(object.get())->entityIds()) {
    const OdDbObject* item = id.object();
    if (!item || !item->isKindOf(OdDbEntity::desc())) continue;
    const auto& entity = static_cast<const OdDbEntity&>(*item);
    if (!isDrawn(entity, none, nullptr)) continue;
    widest = std::max(widest, resolveLineWeight(entity.lineWeight(), layerFor(entity, none), none));
  }
  return widest;
}

// For example, an entity whose colour is ByBlock inside a reference that resolved to index 1 takes
// index 1; ByLayer takes the governing layer's colour.
DrawColor DrawStyleResolver::resolveColor(const OdCmEntityColor& color, const LayerState& layer,
                                          const Inherited& inherited) const {
  if (color.isByLayer()) return layer.color;
  if (color.isByBlock()) return inherited.byBlockColor;
  if (color.isNone()) return DrawColor::fromIndex(7);
  return fromEntityColor(color);
}

// The steps run in order, so an entity set to ByLayer on a layer set to ByBlock takes the
// reference's value. Any sentinel still left, or any other negative value, becomes the default.
int DrawStyleResolver::resolveLineWeight(int lineWeight, const LayerState& layer,
                                         const Inherited& inherited) const {
  int value = lineWeight;
  if (value == kLineWeightByLayer) value = layer.lineWeight;
  if (value == kLineWeightByBlock) value = inherited.byBlockLineWeight;
  if (value == kLineWeightByLayer || value == kLineWeightByBlock || value == kLineWeightByDefault) {
    value = m_defaultLineWeight;
  }
  return value < 0 ? m_defaultLineWeight : value;
}

// byLayer and byBlock are reset on every call and describe this linetype record only. A null id
// counts as ByLayer, and the returned reference points into the cache (or at the static solid
// pattern).
const std::vector<double>& DrawStyleResolver::linetypePattern(OdDbObjectId linetypeId, bool& byLayer,
                                                              bool& byBlock) {
  static const std::vector<double> kSolid;
  byLayer = byBlock = false;
  if (linetypeId.isNull()) {
    byLayer = true;  // an entity without a linetype follows its layer
    return kSolid;
  }
  if (linetypeId == m_lastLinetypeId) {  // runs of entities share their linetype
    byLayer = m_lastLinetype->byLayer;
    byBlock = m_lastLinetype->byBlock;
    return m_lastLinetype->pattern;
  }
  auto found = m_linetypes.find(linetypeId);
  if (found == m_linetypes.end()) {
    LinetypeState state;
    OdDbObjectPtr object = linetypeId.safeOpenObject();
    if (object && object->isKindOf(OdDbLinetypeTableRecord::desc())) {
      const auto* linetype = static_cast<const OdDbLinetypeTableRecord*>(object.get());
      const OdString& name = linetype->getName();
      // The ByLayer and ByBlock records are recognised by name, ignoring case.
      state.byLayer = name.iCompare(L"ByLayer") == 0;
      state.byBlock = name.iCompare(L"ByBlock") == 0;
      double total = 0.0;
      for (int i = 0; i < linetype->numDashes(); ++i) {
        const double length = linetype->dashLengthAt(i);
        if (!std::isfinite(length)) continue;
        state.pattern.push_back(length);
        total += std::fabs(length);
      }
      // Non-finite dashes are dropped. A pattern whose lengths add up to zero (for example a
      // single 0 dash) is treated as solid, so the page never receives an all-zero dash array.
      if (total <= 0.0) state.pattern.clear();
    }
    found = m_linetypes.emplace(linetypeId, std::move(state)).first;
  }
  m_lastLinetypeId = linetypeId;
  m_lastLinetype = &found->second;
  byLayer = found->second.byLayer;
  byBlock = found->second.byBlock;
  return found->second.pattern;
}

// Colour and lineweight come first and may then be replaced by the plot style. The linetype is
// resolved last, following ByBlock to the reference's linetype or ByLayer to the layer's linetype.
ResolvedStyle DrawStyleResolver::resolve(const OdDbEntity& entity, const Inherited& inherited) {
  const LayerState& layer = layerFor(entity, inherited);
  ResolvedStyle style;
  style.color = resolveColor(entity.entityColor(), layer, inherited);
  style.lineWeight = resolveLineWeight(entity.lineWeight(), layer, inherited);
  // True colours keep their colour: a colour-dependent table is indexed by colour index only.
  const PlotStyle* plotStyle =
      (m_plotStyles && style.color.isIndex) ? m_plotStyles->styleForColorIndex(style.color.index) : nullptr;
  if (plotStyle && !plotStyle->useObjectColor) style.color = DrawColor::fromRgb(plotStyle->rgb);
  if (plotStyle && !plotStyle->useObjectLineweight) {
    // The table states millimetres and styles use hundredths: 0.35 mm becomes 35.
    style.lineWeight = static_cast<int>(std::lround(plotStyle->lineweightMillimetres * 100.0));
  }

  bool byLayer = false, byBlock = false;
  const std::vector<double>* pattern = &linetypePattern(entity.linetypeId(), byLayer, byBlock);
  double scale = entity.linetypeScale();
  // The scales multiply. An entity scale of 2 in a reference whose ByBlock scale is 0.5 gives the
  // block linetype's lengths times 1.
  if (byBlock) {
    // The reference passed a concrete linetype (null: continuous).
    scale *= inherited.byBlockLinetypeScale;
    pattern = nullptr;
    if (!inherited.byBlockLinetype.isNull()) {
      pattern = &linetypePattern(inherited.byBlockLinetype, byLayer, byBlock);
      // A second ByLayer or ByBlock record at this step cannot be followed further and is drawn
      // solid.
      if (byLayer || byBlock) pattern = nullptr;
    }
  } else if (byLayer) {
    pattern = nullptr;
    if (!layer.linetype.isNull()) {
      pattern = &linetypePattern(layer.linetype, byLayer, byBlock);
      if (byLayer || byBlock) pattern = nullptr;
    }
  }
  // A scale that is zero, negative or not finite leaves the pattern empty, so the entity is drawn
  // solid.
  if (pattern && !pattern->empty() && std::isfinite(scale) && scale > 0.0) {
    style.pattern = *pattern;
    for (double& length : style.pattern) length *= scale;
  }
  return style;
}

// The reference's colour, lineweight and linetype are resolved in the outer context, so the
// block's entities see concrete values through their ByBlock settings. A ByBlock linetype on the
// reference passes the outer one through, with both scales multiplied.
Inherited DrawStyleResolver::inheritFrom(const OdDbEntity& reference, const Inherited& outer) {
  const LayerState& layer = layerFor(reference, outer);
  Inherited inner;
  inner.byBlockColor = resolveColor(reference.entityColor(), layer, outer);
  inner.byBlockLineWeight = resolveLineWeight(reference.lineWeight(), layer, outer);
  // The reference's linetype, resolved so that a ByLayer one means its layer's linetype.
  bool byLayer = false, byBlock = false;
  linetypePattern(reference.linetypeId(), byLayer, byBlock);
  if (byBlock) {
    inner.byBlockLinetype = outer.byBlockLinetype;
    inner.byBlockLinetypeScale = outer.byBlockLinetypeScale * reference.linetypeScale();
  } else if (byLayer) {
    inner.byBlockLinetype = layer.linetype;
    inner.byBlockLinetypeScale = reference.linetypeScale();
  } else {
    inner.byBlockLinetype = reference.linetypeId();
    inner.byBlockLinetypeScale = reference.linetypeScale();
  }
  // Layer "0" entities of the block take the reference's governing layer.
  const LayerState& own = layerState(reference.layerId());
  // A reference on layer "0" inside another reference passes on the outer governing layer. Any
  // other reference passes its own layer.
  inner.insertLayer = (own.isLayerZero && !outer.insertLayer.isNull()) ? outer.insertLayer
                                                                        : reference.layerId();
  return inner;
}

}  // namespace pdf_export

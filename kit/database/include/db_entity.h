#pragma once
// The base of drawable objects: layer, colour, linetype, lineweight, visibility and extents.
//
// Extents rules (getGeomExtents): the world axis-parallel box of what the entity draws.
//   - lines, points, solids, faces, polylines: their points (polyline arcs by their true extremes);
//   - circles, arcs, ellipses: their true extremes (not the box of the full circle for an arc);
//   - splines: the curve sampled densely from its control polygon (within the control hull);
//   - text and mtext: the box the context's text measurer gives (the font engine's layout); without
//     one an approximate box: text of height x (characters x height x width factor), rotated,
//     obliqued; mtext its reference width (or estimated length) by its lines' height, at its
//     attachment;
//   - hatches: their boundary loops;
//   - block references: every entity of the block transformed by blockTransform() (tight for
//     rotated and mirrored references), up to kMaxBlockNesting references inside each other, a block
//     that (directly or not) contains itself contributes nothing on the second visit; attribute
//     definitions in the block are left out, the reference's own attributes are included;
//   - viewports: their frame on the paper (centre +- width/2, height/2);
//   - entities kept only for extents (OdDbProxyEntity): their kept points;
//   - entities drawn through simpler parts (leaders, multileaders, multilines, meshes, proxies
//     with graphics): the extents of the parts explode() gives.
// Entities on layers that are off or frozen and invisible entities count like any other.
// Success gives eOk and replaces the box; with nothing measurable the result is eInvalidExtents
// and the box is left as it was.
#include <unordered_map>
#include <vector>

#include "db_object.h"
#include "ge_extents3d.h"
#include "ge_matrix3d.h"
#include "od_cm_color.h"
#include "od_db_enums.h"

class OdDbEntity;
using OdDbEntityPtr = OdSmartPtr<OdDbEntity>;
using OdRxObjectPtrArray = OdArray<OdRxObjectPtr>;

// Measures TEXT, ATTRIB, ATTDEF and MTEXT as they are drawn (a font engine).
class OdDbTextMeasurer {
 public:
  virtual ~OdDbTextMeasurer() = default;
  // The text's box in its own frame and that frame's placement in world coordinates; false when
  // the entity is no text this measurer knows or it cannot be measured (the estimate is used).
  virtual bool measureText(const OdDbEntity& text, OdGeExtents3d& box, OdGeMatrix3d& frameToWorld) = 0;
};

// State of one extents computation: nesting depth, the block records being walked, and a work
// budget. Once references have made it visit more than kVisitBudget entities, every further block
// is measured once, untransformed, and each reference adds that box's transformed corners (looser,
// but a drawing of references to references cannot make the computation run away).
struct OdDbExtentsContext {
  static constexpr int kMaxBlockNesting = 16;
  static constexpr long long kVisitBudget = 1000000;
  int depth = 0;
  long long visits = 0;
  bool loose = false;
  std::vector<const OdDbStub*> openBlocks;
  std::unordered_map<const OdDbStub*, OdGeExtents3d> blockBoxes;  // measured once when loose
  OdDbTextMeasurer* textMeasurer = nullptr;                         // null: text is estimated

  // Adds text's measured box through transform; false when there is no measure for it.
  bool addMeasuredText(const OdDbEntity& text, const OdGeMatrix3d& transform, OdGeExtents3d& box) const;
};

class OdDbEntity : public OdDbObject {
  ODRX_DECLARE_MEMBERS(OdDbEntity);

 public:
  OdDbEntity() = default;

  // The owning block record (the owner id).
  OdDbObjectId blockId() const { return ownerId(); }

  OdDbObjectId layerId() const { return m_layerId; }
  // The layer's name; empty when the entity has no layer or it does not open.
  OdString layer() const;
  // Sets the layer (a null id is accepted and means "no layer"). doSubents and allowHiddenLayer
  // are accepted for compatibility; attributes of a reference keep their own layer.
  OdResult setLayer(OdDbObjectId layerId, bool doSubents = true, bool allowHiddenLayer = false);
  // By name in the entity's database: eOk, eNotInDatabase (no database) or eKeyNotFound.
  OdResult setLayer(const OdString& layerName, bool doSubents = true, bool allowHiddenLayer = false);

  const OdCmEntityColor& entityColor() const { return m_color; }
  OdCmEntityColor color() const { return m_color; }
  OdResult setColor(const OdCmEntityColor& color, bool doSubents = true);
  // The colour index (ByLayer 256, ByBlock 0, 1..255); for a true colour its nearest index.
  OdUInt16 colorIndex() const;
  OdResult setColorIndex(OdUInt16 colorIndex, bool doSubents = true);

  OdDbObjectId linetypeId() const { return m_linetypeId; }
  OdString linetype() const;  // the linetype's name; empty when none
  OdResult setLinetype(OdDbObjectId linetypeId, bool doSubents = true);
  OdResult setLinetype(const OdString& linetypeName, bool doSubents = true);
  double linetypeScale() const { return m_linetypeScale; }
  OdResult setLinetypeScale(double scale, bool doSubents = true);

  OdDb::LineWeight lineWeight() const { return static_cast<OdDb::LineWeight>(m_lineWeight); }
  OdResult setLineWeight(OdDb::LineWeight lineWeight, bool doSubents = true);

  OdDb::Visibility visibility() const { return m_visible ? OdDb::kVisible : OdDb::kInvisible; }
  OdResult setVisibility(OdDb::Visibility visibility, bool doSubents = true);

  // Transparency as an alpha 0 (clear) ..255 (opaque); 255 by default. byLayer: taken from the layer.
  OdUInt8 transparencyAlpha() const { return m_alpha; }
  bool isTransparencyByLayer() const { return m_alphaByLayer; }
  void setTransparency(OdUInt8 alpha, bool byLayer = false) { m_alpha = alpha; m_alphaByLayer = byLayer; }

  // Layer: the database's current layer (CLAYER, else layer 0); colour, linetype and lineweight
  // ByLayer; linetype scale CELTSCALE. A null db uses the entity's own database (none: layer
  // stays, properties ByLayer).
  void setDatabaseDefaults(OdDbDatabase* db = nullptr, bool doSubents = false);

  // Copies layer, colour, linetype, linetype scale, lineweight, visibility and transparency.
  void setPropertiesFrom(const OdDbEntity* entity, bool doSubents = true);

  // Appends the simpler entities that draw this one (lines, polylines, faces, solids, text, block
  // references), not in any database, each with this entity's properties unless the geometry
  // gives a part its own colour. eNotImplemented (nothing appended) for a class drawn as it is.
  virtual OdResult explode(OdRxObjectPtrArray& entitySet) const;

  // See the extents rules above.
  OdResult getGeomExtents(OdGeExtents3d& extents) const;

  // Moves, turns, scales or mirrors the entity in place. eOk, or eNotImplemented for a class that
  // cannot take the transform (for example non-uniform scaling of a circle).
  virtual OdResult transformBy(const OdGeMatrix3d& transform);

  // Extents machinery: adds the entity's geometry, transformed by transform, to box; false when it
  // adds nothing. Classes override this; callers use getGeomExtents.
  virtual bool addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box,
                            OdDbExtentsContext& context) const;

 protected:
  // The extents of the parts explode() gives; false when there are none.
  bool addExplodedExtents(const OdGeMatrix3d& transform, OdGeExtents3d& box, OdDbExtentsContext& context) const;

 private:
  OdDbObjectId m_layerId;
  OdDbObjectId m_linetypeId;
  OdCmEntityColor m_color;
  double m_linetypeScale = 1.0;
  OdInt16 m_lineWeight = OdDb::kLnWtByLayer;
  bool m_visible = true;
  OdUInt8 m_alpha = 255;
  bool m_alphaByLayer = true;
};

// The OdDbCurve family: entities that are one curve.
class OdDbCurve : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbCurve);

 public:
  virtual bool isClosed() const { return false; }
};
using OdDbCurvePtr = OdSmartPtr<OdDbCurve>;

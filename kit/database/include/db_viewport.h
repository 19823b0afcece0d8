#pragma once
// A viewport of a paper layout: a frame on the paper showing model space.
//
// Paper side: centerPoint() (paper coordinates), width() and height(). Model side: the view looks
// from viewTarget() + viewDirection() towards viewTarget(); its display coordinate system (DCS)
// has its origin at the target, its Z axis along the view direction and its X and Y axes the
// arbitrary axes of the view direction (odgeArbitraryAxes); a twist turns the picture counter-
// clockwise by twistAngle(), so DCS = Rz(twist) * plane coordinates. viewCenter() is a DCS point
// and viewHeight() the model height shown across height().
#include "db_entity.h"
#include "ge_matrix3d.h"
#include "ge_point2d.h"
#include "ge_point3d.h"
#include "ge_vector3d.h"

class OdDbViewport : public OdDbEntity {
  ODDB_DECLARE_MEMBERS(OdDbViewport);

 public:
  OdDbViewport() = default;

  const OdGePoint3d& centerPoint() const { return m_centerPoint; }
  void setCenterPoint(const OdGePoint3d& center) { m_centerPoint = center; }
  double width() const { return m_width; }
  void setWidth(double width) { m_width = width; }
  double height() const { return m_height; }
  void setHeight(double height) { m_height = height; }

  const OdGePoint2d& viewCenter() const { return m_viewCenter; }
  void setViewCenter(const OdGePoint2d& center) { m_viewCenter = center; }
  double viewHeight() const { return m_viewHeight; }
  void setViewHeight(double height) { m_viewHeight = height; }
  const OdGeVector3d& viewDirection() const { return m_viewDirection; }
  void setViewDirection(const OdGeVector3d& direction) { m_viewDirection = direction; }
  const OdGePoint3d& viewTarget() const { return m_viewTarget; }
  void setViewTarget(const OdGePoint3d& target) { m_viewTarget = target; }
  double twistAngle() const { return m_twistAngle; }
  void setTwistAngle(double angle) { m_twistAngle = angle; }
  double lensLength() const { return m_lensLength; }
  void setLensLength(double length) { m_lensLength = length; }
  bool isPerspectiveOn() const { return m_perspective; }
  void setPerspective(bool on) { m_perspective = on; }

  bool isOn() const { return m_on; }
  void setOn() { m_on = true; }
  void setOff() { m_on = false; }
  // 1 is the overall viewport of its layout (the paper itself), 2.. the ones drawn on it; 0 unknown.
  int number() const { return m_number; }
  void setNumber(int number) { m_number = number; }
  bool isLocked() const { return m_locked; }
  void setLocked(bool locked) { m_locked = locked; }

  // Front and back clipping planes (distances from the target along the view direction).
  bool isFrontClipOn() const { return m_frontClipOn; }
  bool isBackClipOn() const { return m_backClipOn; }
  void setFrontClip(bool on, double distance) { m_frontClipOn = on; m_frontClip = distance; }
  void setBackClip(bool on, double distance) { m_backClipOn = on; m_backClip = distance; }
  double frontClipDistance() const { return m_frontClip; }
  double backClipDistance() const { return m_backClip; }
  // A paper-space entity whose outline clips the viewport instead of its frame.
  OdDbObjectId nonRectClipEntityId() const { return m_clipEntity; }
  void setNonRectClipEntityId(OdDbObjectId entityId) { m_clipEntity = entityId; }
  bool isNonRectClipOn() const { return m_clipOn; }
  void setNonRectClipOn(bool on) { m_clipOn = on; }

  // Layers frozen in this viewport only.
  void freezeLayersInViewport(const OdDbObjectIdArray& layerIds);
  void thawLayersInViewport(const OdDbObjectIdArray& layerIds);
  void thawAllLayersInViewport() { m_frozenLayers.clear(); }
  bool isLayerFrozenInViewport(OdDbObjectId layerId) const;
  void getFrozenLayerList(OdDbObjectIdArray& layerIds) const { layerIds = m_frozenLayers; }

  // Paper units per model unit (height() / viewHeight(); 0 when viewHeight() is 0).
  double customScale() const;
  // Sets the view height so that customScale() becomes scale (positive).
  void setCustomScale(double scale);
  // Standard scale index as stored in the file (group 75 values of plot settings); 0 = custom.
  int standardScale() const { return m_standardScale; }
  void setStandardScale(int type) { m_standardScale = type; }

  // World to DCS (target at the origin, view direction as Z, twist applied).
  OdGeMatrix3d worldToDcs() const;
  // Model world coordinates to paper coordinates: parallel projection along the view direction,
  // DCS scaled by customScale() about viewCenter() and moved to centerPoint() (z dropped to the
  // centre's z).
  OdGeMatrix3d modelToPaper() const;

  OdResult transformBy(const OdGeMatrix3d& transform) override;
  // The frame: centerPoint() +- (width/2, height/2); nothing for the layout's overall viewport
  // (number 1), which is the paper itself, neither measured nor drawn.
  bool addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box,
                    OdDbExtentsContext& context) const override;

 private:
  OdGePoint3d m_centerPoint;
  OdGePoint2d m_viewCenter;
  OdGePoint3d m_viewTarget;
  OdGeVector3d m_viewDirection = OdGeVector3d::kZAxis;
  OdDbObjectIdArray m_frozenLayers;
  OdDbObjectId m_clipEntity;
  double m_width = 0.0;
  double m_height = 0.0;
  double m_viewHeight = 0.0;
  double m_twistAngle = 0.0;
  double m_lensLength = 50.0;
  double m_frontClip = 0.0;
  double m_backClip = 0.0;
  int m_number = 0;
  int m_standardScale = 0;
  bool m_on = false;
  bool m_locked = false;
  bool m_perspective = false;
  bool m_frontClipOn = false;
  bool m_backClipOn = false;
  bool m_clipOn = false;
};
using OdDbViewportPtr = OdSmartPtr<OdDbViewport>;

#pragma once
// Multi-line text. contents() keeps the inline formatting codes as stored (\P paragraph breaks,
// \f font, \H height, {...} groups...); text() gives the plain text with codes removed and \P as
// line breaks. location() is the world attachment point; the text runs along direction() in the
// plane of normal().
#include "db_entity.h"
#include "ge_point3d.h"
#include "ge_vector3d.h"

class OdDbMText : public OdDbEntity {
  ODDB_DECLARE_MEMBERS(OdDbMText);

 public:
  enum AttachmentPoint {
    kTopLeft = 1, kTopCenter = 2, kTopRight = 3,
    kMiddleLeft = 4, kMiddleCenter = 5, kMiddleRight = 6,
    kBottomLeft = 7, kBottomCenter = 8, kBottomRight = 9,
  };
  enum FlowDirection { kLtoR = 1, kRtoL = 2, kTtoB = 3, kBtoT = 4, kByStyle = 5 };
  enum LineSpacingStyle { kAtLeast = 1, kExactly = 2 };

  OdDbMText() = default;

  const OdGePoint3d& location() const { return m_location; }
  void setLocation(const OdGePoint3d& location) { m_location = location; }
  const OdGeVector3d& normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal) { m_normal = normal; }
  // World direction of the text lines (unit length). By default the world X axis laid into the
  // plane (for normal -Z too), or the plane's arbitrary X axis when the world X axis stands on
  // the plane.
  OdGeVector3d direction() const;
  void setDirection(const OdGeVector3d& direction) { m_direction = direction; m_hasDirection = true; }
  // Angle of direction() from the default direction, about the normal. setRotation replaces the
  // direction.
  double rotation() const;
  void setRotation(double angle);
  // Reference rectangle width (0: no wrapping).
  double width() const { return m_width; }
  void setWidth(double width) { m_width = width; }
  double textHeight() const { return m_textHeight; }
  void setTextHeight(double height) { m_textHeight = height; }
  AttachmentPoint attachment() const { return m_attachment; }
  void setAttachment(AttachmentPoint attachment) { m_attachment = attachment; }
  FlowDirection flowDirection() const { return m_flowDirection; }
  void setFlowDirection(FlowDirection direction) { m_flowDirection = direction; }
  double lineSpacingFactor() const { return m_lineSpacingFactor; }
  void setLineSpacingFactor(double factor) { m_lineSpacingFactor = factor; }
  LineSpacingStyle lineSpacingStyle() const { return m_lineSpacingStyle; }
  void setLineSpacingStyle(LineSpacingStyle style) { m_lineSpacingStyle = style; }
  const OdString& contents() const { return m_contents; }
  void setContents(const OdString& contents) { m_contents = contents; }
  OdString text() const;
  OdDbObjectId textStyle() const { return m_textStyle; }
  void setTextStyle(OdDbObjectId styleId) { m_textStyle = styleId; }
  // Size of the laid-out text as recorded in the file (0 when unknown).
  double actualWidth() const { return m_actualWidth; }
  double actualHeight() const { return m_actualHeight; }
  void setActualSize(double width, double height) { m_actualWidth = width; m_actualHeight = height; }

  OdResult transformBy(const OdGeMatrix3d& transform) override;
  // Box: width (reference width, else recorded actual width, else the longest line's estimated
  // length) by height (recorded actual height, else lines x height x 5/3 x spacing factor),
  // placed by the attachment point and turned to direction().
  bool addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box,
                    OdDbExtentsContext& context) const override;

 private:
  OdString m_contents;
  OdGePoint3d m_location;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  OdGeVector3d m_direction = OdGeVector3d::kXAxis;
  OdDbObjectId m_textStyle;
  double m_width = 0.0;
  double m_textHeight = 0.0;
  double m_lineSpacingFactor = 1.0;
  double m_actualWidth = 0.0;
  double m_actualHeight = 0.0;
  AttachmentPoint m_attachment = kTopLeft;
  FlowDirection m_flowDirection = kLtoR;
  LineSpacingStyle m_lineSpacingStyle = kAtLeast;
  bool m_hasDirection = false;
};
using OdDbMTextPtr = OdSmartPtr<OdDbMText>;

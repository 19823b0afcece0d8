#pragma once
// Single-line text and the attribute classes built on it.
//
// position() is the world insertion point (left end of the baseline); alignmentPoint() is the
// world point the text is aligned to when the alignment is not left/baseline (for kTextAlign and
// kTextFit it is the right end of the baseline). Text lies in the plane of its normal; rotation is
// the angle of its baseline from the plane's arbitrary X axis; oblique is the slant of the
// characters from vertical (radians).
#include "db_entity.h"
#include "ge_point3d.h"
#include "ge_vector3d.h"

namespace OdDb {
enum TextHorzMode { kTextLeft = 0, kTextCenter = 1, kTextRight = 2, kTextAlign = 3, kTextMid = 4, kTextFit = 5 };
enum TextVertMode { kTextBase = 0, kTextBottom = 1, kTextVertMid = 2, kTextTop = 3 };
}  // namespace OdDb

class OdDbText : public OdDbEntity {
  ODDB_DECLARE_MEMBERS(OdDbText);

 public:
  OdDbText() = default;

  const OdGePoint3d& position() const { return m_position; }
  void setPosition(const OdGePoint3d& position) { m_position = position; }
  const OdGePoint3d& alignmentPoint() const { return m_alignmentPoint; }
  void setAlignmentPoint(const OdGePoint3d& point) { m_alignmentPoint = point; }
  // Left/baseline alignment: position() is the reference point.
  bool isDefaultAlignment() const {
    return m_horizontalMode == OdDb::kTextLeft && m_verticalMode == OdDb::kTextBase;
  }
  double height() const { return m_height; }
  void setHeight(double height) { m_height = height; }
  double widthFactor() const { return m_widthFactor; }
  void setWidthFactor(double factor) { m_widthFactor = factor; }
  double rotation() const { return m_rotation; }
  void setRotation(double angle) { m_rotation = angle; }
  double oblique() const { return m_oblique; }
  void setOblique(double angle) { m_oblique = angle; }
  OdDb::TextHorzMode horizontalMode() const { return m_horizontalMode; }
  void setHorizontalMode(OdDb::TextHorzMode mode) { m_horizontalMode = mode; }
  OdDb::TextVertMode verticalMode() const { return m_verticalMode; }
  void setVerticalMode(OdDb::TextVertMode mode) { m_verticalMode = mode; }
  // Drawn backwards (mirrored in X, group 71 bit 2) or upside down (mirrored in Y, bit 4).
  bool isMirroredInX() const { return m_mirroredInX; }
  void mirrorInX(bool mirrored) { m_mirroredInX = mirrored; }
  bool isMirroredInY() const { return m_mirroredInY; }
  void mirrorInY(bool mirrored) { m_mirroredInY = mirrored; }
  // The text as stored (control codes such as %%d kept; a reader decodes \U+XXXX).
  const OdString& textString() const { return m_text; }
  void setTextString(const OdString& text) { m_text = text; }
  OdDbObjectId textStyle() const { return m_textStyle; }
  void setTextStyle(OdDbObjectId styleId) { m_textStyle = styleId; }
  const OdGeVector3d& normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal) { m_normal = normal; }
  double thickness() const { return m_thickness; }
  void setThickness(double thickness) { m_thickness = thickness; }

  // Moves position and alignment point; rotation, height and normal follow the transform
  // (non-uniform scaling scales the height by the Y axis and the width factor by X/Y).
  OdResult transformBy(const OdGeMatrix3d& transform) override;
  // Approximate box: characters x height x width factor wide, height high, placed by the
  // alignment, rotated and slanted (see db_entity.h).
  bool addExtentsTo(const OdGeMatrix3d& transform, OdGeExtents3d& box,
                    OdDbExtentsContext& context) const override;

 private:
  OdString m_text;
  OdGePoint3d m_position;
  OdGePoint3d m_alignmentPoint;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  OdDbObjectId m_textStyle;
  double m_height = 0.0;
  double m_widthFactor = 1.0;
  double m_rotation = 0.0;
  double m_oblique = 0.0;
  double m_thickness = 0.0;
  OdDb::TextHorzMode m_horizontalMode = OdDb::kTextLeft;
  OdDb::TextVertMode m_verticalMode = OdDb::kTextBase;
  bool m_mirroredInX = false;
  bool m_mirroredInY = false;
};

// Flags shared by attributes and their definitions (group 70).
class OdDbAttributeFlags {
 public:
  bool isInvisible() const { return (m_flags & 1) != 0; }
  void setInvisible(bool on) { setFlag(1, on); }
  bool isConstant() const { return (m_flags & 2) != 0; }
  void setConstant(bool on) { setFlag(2, on); }
  bool isVerifiable() const { return (m_flags & 4) != 0; }
  void setVerifiable(bool on) { setFlag(4, on); }
  bool isPreset() const { return (m_flags & 8) != 0; }
  void setPreset(bool on) { setFlag(8, on); }

 private:
  void setFlag(int bit, bool on) { m_flags = on ? (m_flags | bit) : (m_flags & ~bit); }
  int m_flags = 0;
};

// The definition of an attribute inside a block record (not drawn by references; left out of
// their extents).
class OdDbAttributeDefinition : public OdDbText, public OdDbAttributeFlags {
  ODDB_DECLARE_MEMBERS(OdDbAttributeDefinition);

 public:
  const OdString& tag() const { return m_tag; }
  void setTag(const OdString& tag) { m_tag = tag; }
  const OdString& prompt() const { return m_prompt; }
  void setPrompt(const OdString& prompt) { m_prompt = prompt; }
  int fieldLength() const { return m_fieldLength; }
  void setFieldLength(int length) { m_fieldLength = length; }

 private:
  OdString m_tag;
  OdString m_prompt;
  int m_fieldLength = 0;
};

// An attribute value owned by a block reference (world coordinates like any text).
class OdDbAttribute : public OdDbText, public OdDbAttributeFlags {
  ODDB_DECLARE_MEMBERS(OdDbAttribute);

 public:
  const OdString& tag() const { return m_tag; }
  void setTag(const OdString& tag) { m_tag = tag; }
  int fieldLength() const { return m_fieldLength; }
  void setFieldLength(int length) { m_fieldLength = length; }

 private:
  OdString m_tag;
  int m_fieldLength = 0;
};

using OdDbTextPtr = OdSmartPtr<OdDbText>;
using OdDbAttributeDefinitionPtr = OdSmartPtr<OdDbAttributeDefinition>;
using OdDbAttributePtr = OdSmartPtr<OdDbAttribute>;

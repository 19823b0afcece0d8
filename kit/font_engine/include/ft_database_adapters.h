#pragma once
// Adapters from the drawing database to the font engine's plain inputs. Header-only, so the
// engine itself does not link the database; code that includes this links TD_DbCore.
#include <algorithm>

#include "db_host_app_services.h"
#include "db_mtext.h"
#include "db_text.h"
#include "db_text_style_table.h"
#include "ft_font_services.h"
#include "ft_text_layout.h"

namespace TD_FONT {

// Forwards the engine's questions to the host services with the drawing as the database
// argument. Null services answer nothing. Kit errors the services raise pass to the caller.
class HostAppFontServices : public FontFileServices {
 public:
  HostAppFontServices(OdDbBaseHostAppServices* services, OdRxObject* database)
      : m_services(services), m_database(database) {}

  OdString findFile(const OdString& fileName, FontFileHint hint) override {
    if (!m_services) return OdString();
    return m_services->findFile(fileName, m_database,
                                static_cast<OdDbBaseHostAppServices::FindFileHint>(static_cast<int>(hint)));
  }
  OdString getSubstituteFont(const OdString& fontName, FontType type) override {
    if (!m_services) return OdString();
    return m_services->getSubstituteFont(fontName, static_cast<OdTagFontType>(static_cast<int>(type)));
  }

 private:
  OdDbBaseHostAppServices* m_services;
  OdRxObject* m_database;
};

// The name the engine resolves for a style: its font file, else its TrueType face name; empty
// (the built-in fallback) for a null style. A font file named without an extension is a shape
// font ("txt" is "txt.shx"), while a face name without one is TrueType, so the file gets ".shx".
inline OdString styleFontName(const OdDbTextStyleTableRecord* style) {
  if (!style) return OdString();
  const OdString& fileName = style->fileName();
  if (!fileName.isEmpty()) {
    int slash = std::max(fileName.reverseFind(L'/'), fileName.reverseFind(L'\\'));
    bool hasExtension = fileName.reverseFind(L'.') > slash;
    return hasExtension ? fileName : fileName + OdString(L".shx");
  }
  OdString typeface;
  bool bold = false;
  bool italic = false;
  int charset = 0;
  int pitchAndFamily = 0;
  style->font(typeface, bold, italic, charset, pitchAndFamily);
  return typeface;
}

// A height that can be drawn: the entity's, else the style's fixed height, else its last used.
inline double textHeightOf(double entityHeight, const OdDbTextStyleTableRecord* style) {
  if (entityHeight > 0.0) return entityHeight;
  if (style && style->textSize() > 0.0) return style->textSize();
  if (style && style->priorSize() > 0.0) return style->priorSize();
  return 0.0;
}

// TEXT, ATTRIB and ATTDEF (both attribute classes derive from OdDbText). style may be null.
inline SingleLineTextInput singleLineTextInput(const OdDbText& text, const OdDbTextStyleTableRecord* style) {
  SingleLineTextInput input;
  input.text = text.textString();
  input.fontFileName = styleFontName(style);
  input.bigFontFileName = style ? style->bigFontFileName() : OdString();
  input.height = textHeightOf(text.height(), style);
  input.widthFactor = text.widthFactor() > 0.0 ? text.widthFactor() : (style ? style->xScale() : 1.0);
  input.obliqueAngle = text.oblique();
  input.rotation = text.rotation();
  input.position = text.position();
  input.alignmentPoint = text.alignmentPoint();
  input.normal = text.normal();
  input.horizontalMode = static_cast<TextHorizontalMode>(static_cast<int>(text.horizontalMode()));
  input.verticalMode = static_cast<TextVerticalMode>(static_cast<int>(text.verticalMode()));
  input.backward = text.isMirroredInX();
  input.upsideDown = text.isMirroredInY();
  return input;
}

// MTEXT; the style gives the font, width factor and oblique angle. style may be null.
inline MTextInput mtextInput(const OdDbMText& mtext, const OdDbTextStyleTableRecord* style) {
  MTextInput input;
  input.contents = mtext.contents();
  input.fontFileName = styleFontName(style);
  input.bigFontFileName = style ? style->bigFontFileName() : OdString();
  input.height = textHeightOf(mtext.textHeight(), style);
  input.widthFactor = style && style->xScale() > 0.0 ? style->xScale() : 1.0;
  input.obliqueAngle = style ? style->obliquingAngle() : 0.0;
  input.location = mtext.location();
  input.normal = mtext.normal();
  input.direction = mtext.direction();
  input.rotation = mtext.rotation();
  input.referenceWidth = mtext.width();
  input.attachment = static_cast<int>(mtext.attachment());
  input.lineSpacingFactor = mtext.lineSpacingFactor();
  return input;
}

}  // namespace TD_FONT

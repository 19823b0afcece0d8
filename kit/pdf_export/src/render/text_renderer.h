#pragma once
// Text as glyph outlines: TEXT, ATTRIB, ATTDEF and MTEXT are laid out by the font engine and
// every glyph is written once per face as a form XObject, then placed by a matrix wherever it
// appears (so a drawing with many texts stays small). Glyphs of shape fonts are strokes drawn
// with the entity's pen (its colour and lineweight), as a plotter draws them: placed forms as
// well while the text's transform keeps the round pen round, else stroked in place. It measures
// text for extents the same way.
#include <map>
#include <tuple>
#include <string>
#include <utility>

#include "db_mtext.h"
#include "db_text.h"
#include "db_text_style_table.h"
#include "ft_text_layout.h"
#include "ge_matrix3d.h"
#include "render/color_mapper.h"
#include "render/page_canvas.h"
#include "writer/pdf_document.h"

namespace pdf_export {

class TextRenderer : public OdDbTextMeasurer {
 public:
  TextRenderer(TD_FONT::FontEngine& engine, pdf_writer::PdfDocument& document, PageCanvas*& canvas,
               const ColorMapper& colors, bool compress);

  // Draws the text (textOverride replaces its string when not null).
  void drawText(const OdDbText& text, const OdString* textOverride, const OdGeMatrix3d& toPage,
                const DrawColor& color, const StrokeStyle& lineStyle);
  void drawMText(const OdDbMText& text, const OdGeMatrix3d& toPage, const DrawColor& color,
                 const StrokeStyle& lineStyle);

  // The box the font engine lays the text out in (TEXT, ATTRIB, ATTDEF, MTEXT).
  bool measureText(const OdDbEntity& text, OdGeExtents3d& box, OdGeMatrix3d& frameToWorld) override;

  std::size_t glyphFormsWritten() const { return m_forms.size(); }

 private:
  // The style record (null when the id does not open as a text style), looked up once.
  const OdDbTextStyleTableRecord* styleRecord(OdDbObjectId styleId);
  void drawLayout(const TD_FONT::TextLayoutResult& layout, const OdGeMatrix3d& toPage,
                  const DrawColor& color, const StrokeStyle& lineStyle);
  void strokeGlyph(const TD_FONT::GlyphOutline& outline, const OdGeMatrix3d& toPage, const StrokeStyle& style);
  // The form drawing the glyph, or an empty name for a glyph without contours. A stroked glyph
  // may be given a shape, whose form draws it stretched by stretch and slanted by slant
  // (x' = stretch x + slant y), both multiples of kShapeStep.
  const std::string& glyphForm(TD_FONT::FontFace* face, unsigned glyphId, double stretch = 1.0, double slant = 0.0);

  TD_FONT::FontEngine& m_engine;
  TD_FONT::TextLayouter m_layouter;
  pdf_writer::PdfDocument& m_document;
  PageCanvas*& m_canvas;
  const ColorMapper& m_colors;
  bool m_compress;
  struct FormKey {
    TD_FONT::FontFace* face;
    unsigned glyphId;
    long long stretch, slant;  // in steps of kShapeStep
    bool operator<(const FormKey& other) const {
      return std::tie(face, glyphId, stretch, slant) < std::tie(other.face, other.glyphId, other.stretch, other.slant);
    }
  };
  std::map<FormKey, std::string> m_forms;
  std::map<OdDbObjectId, const OdDbTextStyleTableRecord*> m_styles;
  TD_FONT::TextLayoutResult m_measured;  // reused by measureText
  PagePath m_strokes;                     // reused by strokeGlyph
};

}  // namespace pdf_export

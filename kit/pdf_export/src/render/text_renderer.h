#pragma once
// TEXT, ATTRIB, ATTDEF and MTEXT, laid out by the font engine, drawn in one of two ways:
// - as real text in an embedded TrueType font (when asked, for TrueType text whose face can be
//   embedded): glyphs shown at the places the layout gives them, so the text looks as its
//   outlines would and viewers can select, copy and search it;
// - as glyph outlines: every glyph written once per face as a form XObject, then placed by a
//   matrix wherever it appears (so a drawing with many texts stays small). Glyphs of shape
//   fonts are strokes drawn with the entity's pen (its colour and lineweight), as a plotter
//   draws them: placed forms as well while the text's transform keeps the round pen round,
//   else stroked in place. Shape-font text, a face that cannot be embedded and a face's missing
//   glyph are always drawn this way; when searchable text is asked for them, invisible text is
//   laid over the outlines.
// It measures text for extents the same way.
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "db_mtext.h"
#include "db_text.h"
#include "db_text_style_table.h"
#include "ft_text_layout.h"
#include "ge_matrix3d.h"
#include "render/color_mapper.h"
#include "render/embedded_fonts.h"
#include "render/page_canvas.h"
#include "writer/pdf_document.h"

namespace pdf_export {

// How text is written. Embedding applies to TrueType text only; each searchable kind lays
// invisible text over the text of that kind drawn as outlines.
struct TextOptions {
  bool embedFonts = false;    // TrueType text as text in embedded fonts
  bool subsetFonts = false;   // with embedFonts: each font only with the glyphs shown
  bool searchableShx = false; // shape-font text
  bool searchableTrueType = false;
};

class TextRenderer : public OdDbTextMeasurer {
 public:
  TextRenderer(TD_FONT::FontEngine& engine, pdf_writer::PdfDocument& document, PageCanvas*& canvas,
               const ColorMapper& colors, bool compress, const TextOptions& options = TextOptions());
  ~TextRenderer() override;

  // Draws the text (textOverride replaces its string when not null).
  void drawText(const OdDbText& text, const OdString* textOverride, const OdGeMatrix3d& toPage,
                const DrawColor& color, const StrokeStyle& lineStyle);
  void drawMText(const OdDbMText& text, const OdGeMatrix3d& toPage, const DrawColor& color,
                 const StrokeStyle& lineStyle);

  // The box the font engine lays the text out in (TEXT, ATTRIB, ATTDEF, MTEXT).
  bool measureText(const OdDbEntity& text, OdGeExtents3d& box, OdGeMatrix3d& frameToWorld) override;

  std::size_t glyphFormsWritten() const { return m_forms.size(); }

  // Gives the document the fonts the pages used; call once, after the last page, before the
  // document is written.
  void finishFonts();

 private:
  // The style record (null when the id does not open as a text style), looked up once.
  const OdDbTextStyleTableRecord* styleRecord(OdDbObjectId styleId);
  class GlyphRuns;
  void drawLayout(const TD_FONT::TextLayoutResult& layout, bool shapeFontText, const OdGeMatrix3d& toPage,
                  const DrawColor& color, const StrokeStyle& lineStyle);
  void strokeGlyph(const TD_FONT::GlyphOutline& outline, const OdGeMatrix3d& toPage, const StrokeStyle& style);
  // Invisible glyphs of the characters a glyph drawn as outlines stands for.
  void placeSearchableGlyph(GlyphRuns& runs, const TD_FONT::TextLayoutResult& layout,
                            const TD_FONT::GlyphPlacement& glyph, const OdGeMatrix3d& toPage);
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
  TextOptions m_options;
  EmbeddedFonts m_fonts;
  std::map<OdDbObjectId, const OdDbTextStyleTableRecord*> m_styles;
  TD_FONT::TextLayoutResult m_measured;  // reused by measureText
  PagePath m_strokes;                     // reused by strokeGlyph
  std::vector<const TD_FONT::GlyphPlacement*> m_searchable;  // reused by drawLayout
};

}  // namespace pdf_export

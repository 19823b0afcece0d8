#pragma once
// The TrueType fonts a document embeds: one font per face (not per text), reserved when a page
// first shows one of its glyphs. Glyph ids of the face serve as the font's codes; the font
// remembers the characters each glyph stands for (its ToUnicode map, so copying and searching
// give the drawing's text). finish() writes every font's program, whole or cut down to the
// glyphs shown.
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "ft_font_face.h"
#include "writer/pdf_document.h"

namespace pdf_export {

class EmbeddedFonts {
 public:
  // subset: each font carries only the glyphs the document shows.
  EmbeddedFonts(pdf_writer::PdfDocument& document, bool subset);
  EmbeddedFonts(const EmbeddedFonts&) = delete;
  EmbeddedFonts& operator=(const EmbeddedFonts&) = delete;

  // The resource name of face's font, reserved on first use; null when the face cannot be
  // embedded (see FontFace::isEmbeddable) or is null.
  const std::string* fontOf(TD_FONT::FontFace* face);
  // Text space units (ems) per glyph space unit of face.
  static double emsPerGlyphUnit(const TD_FONT::FontFace& face) {
    return face.capHeightInFontUnits() / face.unitsPerEm();
  }
  // Notes that face's font shows glyphId for the characters (the first characters noted for a
  // glyph stay) and returns the glyph's width in thousandths of the em, as the font will state
  // it. fontOf(face) must have given a name.
  double useGlyph(TD_FONT::FontFace* face, unsigned glyphId, const char32_t* characters, std::size_t count);

  // Gives the document every reserved font. Raises std::runtime_error when a font's program
  // cannot be written (its text is on the pages already).
  void finish();
  std::size_t fontCount() const { return m_fonts.size(); }

 private:
  struct Glyph {
    std::u32string characters;  // may be empty
    double width = 0.0;         // as the font states it
  };
  struct Font {
    std::string name;
    std::map<unsigned, Glyph> glyphs;  // by glyph id
  };
  pdf_writer::EmbeddedFont describe(TD_FONT::FontFace& face, const Font& font) const;

  pdf_writer::PdfDocument& m_document;
  bool m_subset;
  std::unordered_map<TD_FONT::FontFace*, Font> m_fonts;
  std::vector<TD_FONT::FontFace*> m_order;  // faces in the order their fonts were reserved
  std::unordered_map<TD_FONT::FontFace*, bool> m_embeddable;
  // Glyphs of one text mostly come from one face: its font is looked up once.
  TD_FONT::FontFace* m_lastFace = nullptr;
  Font* m_lastFont = nullptr;
};

}  // namespace pdf_export

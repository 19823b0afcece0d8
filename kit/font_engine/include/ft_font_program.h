#pragma once
// A face's font program as a document embeds it: a standalone TrueType font (one face, even of
// a collection), the whole font or only the glyphs a document shows.
#include <cstdint>
#include <string>
#include <vector>

#include "ft_font_face.h"

namespace TD_FONT {

struct FontProgram {
  std::string bytes;  // the font file; empty when the face could not be written
  // For a subset: the new id of each old glyph id (index), 0 for glyphs left out. Empty when
  // the program keeps the face's own glyph ids.
  std::vector<std::uint16_t> newGlyphIds;
};

// subset: only glyphIds (with the missing glyph and the parts of composite glyphs), renumbered
// densely, without hinting instructions (a document scales glyphs to any size, where hinting
// would move them off their outlines). Otherwise every glyph, ids kept. face must be embeddable.
FontProgram buildFontProgram(const FontFace& face, const std::vector<unsigned>& glyphIds, bool subset);

}  // namespace TD_FONT

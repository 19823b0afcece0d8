/*
 * Collects, per font face, the glyphs that pages show, and writes one embedded font for each face
 * when finish is called. fontOf must reserve a face's resource name before useGlyph records glyphs
 * for it. useGlyph stores each glyph's rounded width and its first characters, which describe
 * later turns into the font's width and character tables. finish walks the faces in reservation
 * order, builds each font program (subset, else whole), hands it to the document and empties the
 * collection.
 */
#include "render/embedded_fonts.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "ft_font_program.h"

namespace pdf_export {
namespace {

// Widths are stated (and followed on the page) to a thousandth of a thousandth of the em.
double glyphWidth(const TD_FONT::FontFace& face, unsigned glyphId) {
  // Rounded to three decimals of a thousandth of the em. For example, an advance of 1229 units in
  // a 2048-unit em gives 600.09765625, stored as 600.098.
  const double thousandths = face.glyphAdvanceInFontUnits(glyphId) * 1000.0 / face.unitsPerEm();
  return std::round(thousandths * 1000.0) / 1000.0;
}

// A PostScript name as a PDF name keeps: letters, digits and a few marks; empty becomes "Font".
std::string cleanName(const std::string& name) {
  // For example "My Font#1" becomes "MyFont1". A name with no kept character becomes "Font".
  std::string result;
  for (char ch : name) {
    const bool kept = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
                      ch == '-' || ch == '_' || ch == '.';
    if (kept) result.push_back(ch);
  }
  return result.empty() ? std::string("Font") : result;
}

}  // namespace

EmbeddedFonts::EmbeddedFonts(pdf_writer::PdfDocument& document, bool subset)
    : m_document(document), m_subset(subset) {}

// Embeddability is asked once per face and kept even after finish. A face's name is reserved only
// on its first embeddable use, and the face is then appended to m_order.
const std::string* EmbeddedFonts::fontOf(TD_FONT::FontFace* face) {
  if (!face) return nullptr;
  auto known = m_embeddable.find(face);
  if (known == m_embeddable.end()) known = m_embeddable.emplace(face, face->isEmbeddable()).first;
  if (!known->second) return nullptr;
  auto found = m_fonts.find(face);
  if (found == m_fonts.end()) {
    found = m_fonts.emplace(face, Font()).first;
    found->second.name = m_document.reserveFont();
    m_order.push_back(face);
  }
  return &found->second.name;
}

double EmbeddedFonts::useGlyph(TD_FONT::FontFace* face, unsigned glyphId, const char32_t* characters,
                               std::size_t count) {
  // m_lastFont stays valid while other faces are added, because unordered_map elements do not
  // move. at() throws for a face fontOf never reserved.
  if (face != m_lastFace) {
    m_lastFont = &m_fonts.at(face);
    m_lastFace = face;
  }
  auto glyph = m_lastFont->glyphs.find(glyphId);
  if (glyph == m_lastFont->glyphs.end()) {
    Glyph added;
    added.width = glyphWidth(*face, glyphId);
    glyph = m_lastFont->glyphs.emplace(glyphId, std::move(added)).first;
  }
  // Only the first non-empty characters stick, so a glyph shared by two characters keeps the first
  // one noted for it.
  if (glyph->second.characters.empty() && count > 0) glyph->second.characters.assign(characters, count);
  return glyph->second.width;
}

// Glyph ids come out of the std::map in ascending order, so the glyph list, widths and characters
// are ordered the same way on every run.
pdf_writer::EmbeddedFont EmbeddedFonts::describe(TD_FONT::FontFace& face, const Font& font) const {
  std::vector<unsigned> glyphIds;
  glyphIds.reserve(font.glyphs.size());
  for (const auto& glyph : font.glyphs) glyphIds.push_back(glyph.first);
  TD_FONT::FontProgram program = TD_FONT::buildFontProgram(face, glyphIds, m_subset);
  // A subset the subsetter cannot make: the whole font, which shows the same glyphs.
  if (program.bytes.empty() && m_subset) program = TD_FONT::buildFontProgram(face, glyphIds, false);
  if (program.bytes.empty()) {
    throw std::runtime_error("the font program of " + face.filePath() + " cannot be written");
  }
  const TD_FONT::FontDescription description = face.description();
  const double toThousandths = 1000.0 / description.unitsPerEm;
  pdf_writer::EmbeddedFont result;
  const std::string name = cleanName(description.postScriptName);
  // The subset tag is computed from the program's bytes, so a whole font taken as a fallback still
  // gets a tagged name when subsetting was asked for.
  result.baseName = m_subset ? pdf_writer::subsetTag(program.bytes) + "+" + name : name;
  result.cidToGlyph = std::move(program.newGlyphIds);
  result.program = std::move(program.bytes);
  // Font units are scaled to thousandths of the em, the unit the widths use.
  result.minX = description.minX * toThousandths;
  result.minY = description.minY * toThousandths;
  result.maxX = description.maxX * toThousandths;
  result.maxY = description.maxY * toThousandths;
  result.ascent = description.ascent * toThousandths;
  result.descent = description.descent * toThousandths;
  result.capHeight = description.capHeight * toThousandths;
  result.italicAngle = description.italicAngle;
  result.fixedPitch = description.fixedPitch;
  result.italic = description.italic;
  for (const auto& glyph : font.glyphs) {
    result.widths.emplace_back(glyph.first, glyph.second.width);
    if (!glyph.second.characters.empty()) result.characters.emplace_back(glyph.first, glyph.second.characters);
  }
  return result;
}

// The fonts are cleared and the shortcut reset so no pointer to a freed Font survives. The
// embeddability answers are kept.
void EmbeddedFonts::finish() {
  // In the order the fonts were reserved, so one drawing always gives the same file.
  for (TD_FONT::FontFace* face : m_order) {
    const Font& font = m_fonts.at(face);
    m_document.defineFont(font.name, describe(*face, font));
  }
  m_fonts.clear();
  m_order.clear();
  m_lastFace = nullptr;
  m_lastFont = nullptr;
}

}  // namespace pdf_export

/*
 * Builds TextLine values: glyphs in line units, each with its own position, scale and slant, plus
 * the line's text and decoration segments, and both a full and a trimmed width. TextLineBuilder
 * appends runs by picking a face per character, shaping each same-face segment and advancing a
 * pen; it also builds stacked fractions from two smaller sub-lines. layoutParagraphs makes one
 * line per paragraph, or wraps each paragraph by cutting it into unbreakable pieces and packing
 * whole words greedily. Trimmed width ends at the last visible glyph, so trailing spaces count for
 * advance but not for alignment or overflow.
 */
#include "ft_text_line.h"

#include <algorithm>
#include <cmath>

namespace TD_FONT {

namespace {

// Decoration heights in units of the text height.
constexpr double kUnderlineY = -0.2;
constexpr double kOverlineY = 1.25;
constexpr double kStrikeY = 0.5;
// Stacked text: parts at 70% of the height, either side of a middle line at 45% of it, kept
// apart by 15% (half that without a bar).
constexpr double kStackSize = 0.7;
constexpr double kStackMiddle = 0.45;
constexpr double kStackGap = 0.15;

// Tab and ideographic space count as spaces too, both for trimming and for ending words.
bool isTrailingSpace(char32_t ch) { return ch == U' ' || ch == U'\t' || ch == 0x3000; }

// Ideographs and kana can break a line between any two characters.
bool isIdeographic(char32_t ch) {
  return (ch >= 0x2E80 && ch <= 0x9FFF) || (ch >= 0xAC00 && ch <= 0xD7AF) || (ch >= 0xF900 && ch <= 0xFAFF) ||
         (ch >= 0xFF00 && ch <= 0xFFEF) || (ch >= 0x20000 && ch <= 0x2FFFF);
}

// Italic asked of a face that is not: slanted as FreeType slants (a shear of about 0.21).
constexpr double kItalicSlant = 0.2126;

RunStyle styleOf(const MTextFormat& format, const FontFace* face) {
  RunStyle style;
  style.height = format.height;
  style.widthFactor = format.widthFactor;
  style.obliqueAngle = format.obliqueAngle;
  if (format.italic && face && !face->isItalic()) {
    // Slants are added as shears: oblique 0 gives atan(0.2126), about 0.21 radians.
    style.obliqueAngle = std::atan(std::tan(format.obliqueAngle) + kItalicSlant);
  }
  style.tracking = format.tracking;
  style.color = format.color;
  style.underline = format.underline;
  style.overline = format.overline;
  style.strikethrough = format.strikethrough;
  return style;
}

// A named font that does not resolve falls back to the style face; bold is then applied to
// whichever face was chosen.
FontFace* runFace(FontEngine& engine, FontFace* styleFace, const MTextFormat& format) {
  FontFace* face = styleFace;
  if (!format.fontName.isEmpty()) {
    FontFace* named = engine.resolveFont(format.fontName).face;
    if (named) face = named;
  }
  return format.bold ? engine.boldFace(face) : face;
}

// A piece of a paragraph that wrapping keeps whole: a word with its trailing spaces, or one
// ideograph. breakAfter is false when the word goes on in the next run.
struct Piece {
  TextLine line;
  bool breakAfter = true;
};

// Cuts one paragraph into pieces, each already built as its own TextLine. A piece's breakAfter
// says whether a line may end after it.
std::vector<Piece> splitIntoPieces(FontEngine& engine, FontFace* styleFace, FontFace* bigFontFace,
                                   const MTextParagraph& paragraph) {
  std::vector<Piece> pieces;
  for (const MTextRun& run : paragraph.runs) {
    FontFace* face = runFace(engine, styleFace, run.format);
    RunStyle style = styleOf(run.format, face);
    if (run.stacked) {
      // A stack stays with the text around it.
      Piece piece;
      piece.breakAfter = false;
      TextLineBuilder(engine, piece.line, bigFontFace)
          .addStack(face, run.stackTop, run.stackBottom, run.stackDivider, style);
      pieces.push_back(std::move(piece));
      continue;
    }
    std::u32string current;
    auto finish = [&](bool breakAfter) {
      if (current.empty()) return;
      Piece piece;
      piece.breakAfter = breakAfter;
      TextLineBuilder(engine, piece.line, bigFontFace).addRun(face, current, style);
      pieces.push_back(std::move(piece));
      current.clear();
    };
    for (std::size_t i = 0; i < run.text.size(); ++i) {
      char32_t ch = run.text[i];
      // Pending text is flushed first, then the ideograph stands alone, unless spaces follow;
      // those spaces then join it.
      if (isIdeographic(ch)) {
        finish(true);
        current.push_back(ch);
        bool spaceFollows = i + 1 < run.text.size() && isTrailingSpace(run.text[i + 1]);
        if (!spaceFollows) finish(true);
        continue;
      }
      current.push_back(ch);
      // A word ends after its last trailing space: "ab  cd" gives "ab  " with a break and "cd"
      // without one, so a word split across runs is kept together.
      bool wordEnds = isTrailingSpace(ch) && (i + 1 == run.text.size() || !isTrailingSpace(run.text[i + 1]));
      if (wordEnds) finish(true);
    }
    // Leftover text at the end of a run has no break, so it joins the next run's first piece.
    finish(false);
  }
  // A paragraph's end is always a break opportunity.
  if (!pieces.empty()) pieces.back().breakAfter = true;
  return pieces;
}

// Starts with one empty line, so an empty paragraph still yields a line. A word wider than
// wrapWidth goes alone on its line, never split.
std::vector<TextLine> wrapParagraph(FontEngine& engine, FontFace* styleFace, FontFace* bigFontFace,
                                    const MTextParagraph& paragraph, double wrapWidth) {
  std::vector<Piece> pieces = splitIntoPieces(engine, styleFace, bigFontFace, paragraph);
  std::vector<TextLine> lines(1);
  std::size_t index = 0;
  while (index < pieces.size()) {
    // The word: pieces up to the next break opportunity.
    std::size_t end = index;
    while (end < pieces.size() && !pieces[end].breakAfter) ++end;
    if (end < pieces.size()) ++end;
    TextLine word;
    for (std::size_t i = index; i < end; ++i) word.append(pieces[i].line, word.width);
    TextLine& line = lines.back();
    bool overflows = line.width + word.trimmedWidth > wrapWidth;
    if (!line.glyphs.empty() && overflows) lines.emplace_back();
    lines.back().append(word, lines.back().width);
    index = end;
  }
  return lines;
}

}  // namespace

// Maps outline point (u,v) to (scaleX·u + slant·scaleY·v + x, scaleY·v + y). With both scales 2
// and slant 0.5, (0,1) goes to (x+1, y+2).
OdGeMatrix3d LineGlyph::localMatrix() const {
  OdGeMatrix3d matrix;
  matrix.entry[0][0] = scaleX;
  matrix.entry[0][1] = slant * scaleY;
  matrix.entry[0][3] = x;
  matrix.entry[1][1] = scaleY;
  matrix.entry[1][3] = y;
  return matrix;
}

void TextLine::clear() {
  glyphs.clear();
  text.clear();
  decorations.clear();
  width = trimmedWidth = height = 0.0;
}

// Glyphs and decorations are shifted by the offset, and text starts by the text already present.
// trimmedWidth only moves when other has visible content, and width only grows.
void TextLine::append(const TextLine& other, double offsetX, double offsetY) {
  const auto textOffset = static_cast<std::uint32_t>(text.size());
  text += other.text;
  for (LineGlyph glyph : other.glyphs) {
    glyph.x += offsetX;
    glyph.y += offsetY;
    glyph.textStart += textOffset;
    glyphs.push_back(glyph);
  }
  for (LineDecoration decoration : other.decorations) {
    decoration.startX += offsetX;
    decoration.endX += offsetX;
    decoration.y += offsetY;
    decorations.push_back(decoration);
  }
  if (other.trimmedWidth > 0.0) trimmedWidth = offsetX + other.trimmedWidth;
  width = std::max(width, offsetX + other.width);
  height = std::max(height, other.height);
}

// Line height rises even for empty text. Consecutive characters served by the same face form one
// segment, so shaping sees whole sequences.
void TextLineBuilder::addRun(FontFace* preferred, const std::u32string& text, const RunStyle& style) {
  m_line.height = std::max(m_line.height, style.height);
  if (text.empty()) return;
  double start = m_line.width;
  std::u32string segment;
  FontFace* segmentFace = nullptr;
  auto add = [&](char32_t ch) {
    FontFace* face = faceFor(preferred, ch);
    if (face != segmentFace && !segment.empty()) {
      addSegment(segmentFace, segment, style);
      segment.clear();
    }
    segmentFace = face;
    segment.push_back(ch);
  };
  for (char32_t ch : text) {
    // Control characters have no glyph; a tab takes the room of four spaces.
    if (ch == U'\t') {
      for (int i = 0; i < 4; ++i) add(U' ');
      continue;
    }
    if (ch < 0x20 || ch == 0x7F) continue;
    add(ch);
  }
  // Skipped when every character was a dropped control character.
  if (segmentFace) addSegment(segmentFace, segment, style);

  const double end = m_line.width;
  auto decorate = [&](bool on, double y) {
    if (!on || end <= start) return;
    // Decorations span the run's advance and scale with its height: with height 2, the underline
    // sits at -0.4.
    m_line.decorations.push_back(LineDecoration{start, end, y * style.height, style.color});
  };
  decorate(style.underline, kUnderlineY);
  decorate(style.overline, kOverlineY);
  decorate(style.strikethrough, kStrikeY);
}

// With a bar at height 1, the parts are 0.7 high, the top baseline sits at 0.6 and the bottom
// baseline at -0.4. '^' means no bar: the parts are left-aligned and the gap is halved.
void TextLineBuilder::addStack(FontFace* preferred, const std::u32string& top, const std::u32string& bottom,
                               char32_t divider, const RunStyle& style) {
  RunStyle small = style;
  small.height = style.height * kStackSize;
  small.underline = small.overline = small.strikethrough = false;
  TextLine topLine;
  TextLine bottomLine;
  TextLineBuilder(m_engine, topLine, m_bigFontFace).addRun(preferred, top, small);
  TextLineBuilder(m_engine, bottomLine, m_bigFontFace).addRun(preferred, bottom, small);
  const double width = std::max(topLine.trimmedWidth, bottomLine.trimmedWidth);
  const bool bar = divider != U'^';
  // Parts of a fraction are centred over each other; tolerances line up on the left.
  const double topX = bar ? (width - topLine.trimmedWidth) / 2.0 : 0.0;
  const double bottomX = bar ? (width - bottomLine.trimmedWidth) / 2.0 : 0.0;
  const double gap = (bar ? kStackGap : kStackGap / 2.0) * style.height;
  const double middle = kStackMiddle * style.height;
  const double start = m_line.width;
  // Saved because append raises the height to the smaller parts' height; the stack counts at full
  // style height instead.
  const double height = m_line.height;
  m_line.append(topLine, start + topX, middle + gap);
  m_line.append(bottomLine, start + bottomX, middle - gap - small.height);
  if (bar && width > 0.0) m_line.decorations.push_back(LineDecoration{start, start + width, middle, style.color});
  // Set explicitly so trailing spaces in a part, which append counted in width, do not widen the
  // stack.
  m_line.width = start + width;
  if (width > 0.0) m_line.trimmedWidth = m_line.width;
  m_line.height = std::max(height, style.height);
}

// Tried in order: preferred face, then big font, then the engine's per-character fallback.
FontFace* TextLineBuilder::faceFor(FontFace* preferred, char32_t character) const {
  if (preferred && preferred->hasCharacter(character)) return preferred;
  if (m_bigFontFace && m_bigFontFace->hasCharacter(character)) return m_bigFontFace;
  return m_engine.faceForCharacter(preferred, character);
}

// Shaped advances and offsets are multiplied by height times width factor horizontally and by
// height vertically; tracking scales each advance.
void TextLineBuilder::addSegment(FontFace* face, const std::u32string& text, const RunStyle& style) {
  const ShapedRun& run = face->shape(text);
  const double scaleX = style.height * style.widthFactor;
  const double scaleY = style.height;
  const double slant = std::tan(style.obliqueAngle);
  double pen = m_line.width;
  const auto textOffset = static_cast<std::uint32_t>(m_line.text.size());
  m_line.text += text;
  // Each cluster's characters run to the next cluster's start (clusters come in visual order,
  // so a right-to-left run has them descending); the cluster's first glyph stands for them.
  std::vector<unsigned> starts;
  starts.reserve(run.glyphs.size());
  for (const ShapedGlyph& shaped : run.glyphs) starts.push_back(shaped.cluster);
  std::sort(starts.begin(), starts.end());
  starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
  unsigned previousCluster = ~0u;
  for (const ShapedGlyph& shaped : run.glyphs) {
    LineGlyph glyph;
    glyph.face = face;
    glyph.glyphId = shaped.glyphId;
    glyph.x = pen + shaped.xOffset * scaleX;
    glyph.y = shaped.yOffset * scaleY;
    glyph.scaleX = scaleX;
    glyph.scaleY = scaleY;
    glyph.slant = slant;
    glyph.color = style.color;
    // Only the first of consecutive glyphs in a cluster gets a text range, running to the next
    // larger cluster start or the text's end. A ligature with one cluster 0 over "ffi" covers 3
    // characters.
    if (shaped.cluster != previousCluster && shaped.cluster < text.size()) {
      const auto next = std::upper_bound(starts.begin(), starts.end(), shaped.cluster);
      const std::size_t end = next == starts.end() ? text.size() : std::min<std::size_t>(*next, text.size());
      glyph.textStart = textOffset + shaped.cluster;
      glyph.textLength = static_cast<std::uint32_t>(end - shaped.cluster);
    }
    previousCluster = shaped.cluster;
    // Absurd inline sizes can overflow; the line ends where its numbers stop being finite.
    double next = pen + shaped.xAdvance * scaleX * style.tracking;
    if (!std::isfinite(next) || !std::isfinite(glyph.x + glyph.y + scaleX * slant)) break;
    pen = next;
    bool visible = shaped.cluster < text.size() && !isTrailingSpace(text[shaped.cluster]);
    // Only visible characters move trimmedWidth, so it stops before trailing spaces.
    if (visible) m_line.trimmedWidth = pen;
    // Glyphs with empty outlines, such as spaces, advance the pen but are not stored.
    if (!face->glyphOutline(shaped.glyphId).isEmpty()) m_line.glyphs.push_back(glyph);
  }
  m_line.width = pen;
}

// Without wrapping, every paragraph, even an empty one, gives one line holding its runs and stacks
// in order.
std::vector<TextLine> layoutParagraphs(FontEngine& engine, FontFace* styleFace, FontFace* bigFontFace,
                                       const std::vector<MTextParagraph>& paragraphs, double wrapWidth) {
  std::vector<TextLine> lines;
  for (const MTextParagraph& paragraph : paragraphs) {
    if (wrapWidth > 0.0) {
      for (TextLine& line : wrapParagraph(engine, styleFace, bigFontFace, paragraph, wrapWidth))
        lines.push_back(std::move(line));
      continue;
    }
    TextLine line;
    TextLineBuilder builder(engine, line, bigFontFace);
    for (const MTextRun& run : paragraph.runs) {
      FontFace* face = runFace(engine, styleFace, run.format);
      if (run.stacked) {
        builder.addStack(face, run.stackTop, run.stackBottom, run.stackDivider, styleOf(run.format, face));
        continue;
      }
      builder.addRun(face, run.text, styleOf(run.format, face));
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace TD_FONT

/*
 * Turns single-line text and multi-line formatted text into world-space glyph placements and
 * decoration segments in a TextLayoutResult. For a single line, the text is split into runs
 * wherever underline or overline changes, and the runs are built into a reusable scratch TextLine.
 * The alignment modes then give an anchor, rotation, shift and scale, which become a line-to-text
 * and a text-to-world matrix. For formatted text, the parsed paragraphs become lines, which are
 * stacked downward from the block top and shifted by the attachment point. Both paths clear the
 * result first, so an early return leaves it empty with an identity transform.
 */
#include "ft_text_layout.h"

#include <algorithm>
#include <cmath>

#include "ft_text_line.h"

namespace TD_FONT {

namespace {

// Baseline-to-baseline step per unit of line height at spacing factor 1; a line of height 3 moves
// the next baseline down by 5.
constexpr double kMTextLineSpacing = 5.0 / 3.0;

// Rejects NaN, infinities, zero and negatives, so any layout with such a height returns an empty
// result.
bool isUsableHeight(double height) { return std::isfinite(height) && height > 0.0; }

bool isFiniteFactor(double value) { return std::isfinite(value) && value > 0.0; }

// The plane's X axis rotated by angle, its Y axis and its normal, in world coordinates.
OdGeMatrix3d planeRotation(const OdGeVector3d& normal, double angle) {
  // A non-finite angle counts as zero, so the composed matrix stays finite.
  OdGeMatrix3d rotation = OdGeMatrix3d::rotation(std::isfinite(angle) ? angle : 0.0, OdGeVector3d::kZAxis);
  return OdGeMatrix3d::planeToWorld(normal) * rotation;
}

// Only the X and Y diagonal is set; Z and translation stay identity, and -1 on either axis mirrors
// the text for backward or upside-down display.
OdGeMatrix3d scaling2d(double sx, double sy) {
  OdGeMatrix3d matrix;
  matrix.entry[0][0] = sx;
  matrix.entry[1][1] = sy;
  return matrix;
}

// Every field is reset, so callers can reuse one result object and still get no stale glyphs after
// an early return.
void clear(TextLayoutResult& result) {
  result.glyphs.clear();
  result.text.clear();
  result.lines.clear();
  result.boxMinX = result.boxMinY = result.boxMaxX = result.boxMaxY = 0.0;
  result.textToWorld.setToIdentity();
}

// Line text is appended to result.text and each glyph's textStart is offset by the text already
// there, so ranges index the concatenated text: a second line's glyph at 0 after a first line "ab"
// gets 2. Decoration ends are mapped as points at z=0.
void emit(const TextLine& line, const OdGeMatrix3d& lineToWorld, TextLayoutResult& result) {
  const auto textOffset = static_cast<std::uint32_t>(result.text.size());
  result.text += line.text;
  for (const LineGlyph& glyph : line.glyphs) {
    GlyphPlacement placement;
    placement.face = glyph.face;
    placement.textStart = textOffset + glyph.textStart;
    placement.textLength = glyph.textLength;
    placement.glyphId = glyph.glyphId;
    placement.color = glyph.color;
    placement.transform = lineToWorld * glyph.localMatrix();
    result.glyphs.push_back(placement);
  }
  for (const LineDecoration& decoration : line.decorations) {
    TextDecorationLine worldLine;
    worldLine.start = lineToWorld * OdGePoint3d(decoration.startX, decoration.y, 0.0);
    worldLine.end = lineToWorld * OdGePoint3d(decoration.endX, decoration.y, 0.0);
    worldLine.color = decoration.color;
    result.lines.push_back(worldLine);
  }
}

// Where and how a single line goes: the anchor, the baseline's angle, the shift of the line's
// start from the anchor, and the scales of aligned and fit text.
struct SingleLinePlacement {
  OdGePoint3d anchor;
  double rotation = 0.0;
  double shiftX = 0.0;
  double shiftY = 0.0;
  double scaleX = 1.0;
  double scaleY = 1.0;
};

// Out-of-range values cast into the enum fall back to left, and those outside 0–3 fall back to
// baseline below, so later comparisons only ever see known modes.
TextHorizontalMode knownHorizontalMode(TextHorizontalMode mode) {
  int value = static_cast<int>(mode);
  return value >= 0 && value <= 5 ? mode : TextHorizontalMode::kLeft;
}

TextVerticalMode knownVerticalMode(TextVerticalMode mode) {
  int value = static_cast<int>(mode);
  return value >= 0 && value <= 3 ? mode : TextVerticalMode::kBaseline;
}

// width is the line's advance width and bottom is descender times height. Left/baseline anchors at
// position; every other mode anchors at alignmentPoint, except aligned and fit, which stretch the
// text between the two points.
SingleLinePlacement placeSingleLine(const SingleLineTextInput& input, double width, double bottom) {
  const TextHorizontalMode horizontal = knownHorizontalMode(input.horizontalMode);
  const TextVerticalMode vertical = knownVerticalMode(input.verticalMode);
  const double height = input.height;
  SingleLinePlacement placement;
  placement.rotation = input.rotation;
  placement.anchor = input.alignmentPoint;
  if (horizontal == TextHorizontalMode::kLeft && vertical == TextVerticalMode::kBaseline) {
    placement.anchor = input.position;
    return placement;
  }
  if (horizontal == TextHorizontalMode::kAligned || horizontal == TextHorizontalMode::kFit) {
    // The baseline runs from position to alignmentPoint; a degenerate one leaves the text left.
    placement.anchor = input.position;
    OdGeVector3d baseline =
        OdGeMatrix3d::worldToPlane(input.normal) * (input.alignmentPoint - input.position);
    double length = std::hypot(baseline.x, baseline.y);
    if (length <= 1e-10 || width <= 0.0) return placement;
    placement.rotation = std::atan2(baseline.y, baseline.x);
    placement.scaleX = length / width;
    if (horizontal == TextHorizontalMode::kAligned) placement.scaleY = placement.scaleX;
    return placement;
  }
  if (horizontal == TextHorizontalMode::kCenter || horizontal == TextHorizontalMode::kMiddle)
    placement.shiftX = -width / 2.0;
  if (horizontal == TextHorizontalMode::kRight) placement.shiftX = -width;
  // Middle centres vertically between bottom and top and ignores the vertical mode: height 1 with
  // bottom -0.2 gives shiftY -0.4.
  if (horizontal == TextHorizontalMode::kMiddle) {
    placement.shiftY = -(bottom + height) / 2.0;
    return placement;
  }
  switch (vertical) {
    case TextVerticalMode::kBottom: placement.shiftY = -bottom; break;
    case TextVerticalMode::kMiddle: placement.shiftY = -height / 2.0; break;
    case TextVerticalMode::kTop: placement.shiftY = -height; break;
    case TextVerticalMode::kBaseline: break;
  }
  return placement;
}

// Baselines of the lines below the block's top (negative). Absurd heights can overflow: the
// block then ends with the last line that has a finite place, and lines is cut to match.
std::vector<double> stackLines(std::vector<TextLine>& lines, double defaultHeight, double spacing) {
  std::vector<double> baselines;
  baselines.reserve(lines.size());
  double baseline = 0.0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Lines with no height of their own, such as empty paragraphs, use the default height.
    double lineHeight = lines[i].height > 0.0 ? lines[i].height : defaultHeight;
    double next = baseline - (i == 0 ? lineHeight : spacing * kMTextLineSpacing * lineHeight);
    if (!std::isfinite(next)) {
      lines.resize(i);
      break;
    }
    baseline = next;
    baselines.push_back(baseline);
  }
  return baselines;
}

// Text coordinates (x along direction, y up in the plane) to world.
OdGeMatrix3d mtextToWorld(const MTextInput& input) {
  OdGeVector3d zAxis = input.normal.isZeroLength() ? OdGeVector3d::kZAxis : input.normal.normal();
  if (input.direction.isZeroLength()) {
    return OdGeMatrix3d::translation(input.location.asVector()) * planeRotation(zAxis, input.rotation);
  }
  OdGeVector3d xAxis = input.direction - zAxis * input.direction.dotProduct(zAxis);
  // A direction parallel to the normal projects to zero, so any perpendicular serves as X rather
  // than leaving a degenerate frame.
  if (xAxis.isZeroLength()) xAxis = zAxis.perpVector();
  xAxis.normalize();
  OdGeMatrix3d matrix;
  // Y is Z cross X, which keeps the frame right-handed and orthonormal.
  matrix.setCoordSystem(input.location, xAxis, zAxis.crossProduct(xAxis), zAxis);
  return matrix;
}

}  // namespace

// Buffers kept between calls so repeated single-line layouts reuse storage; each call overwrites
// them.
struct TextLayouter::Scratch {
  std::vector<SingleLineCharacter> characters;
  std::u32string segment;
  TextLine line;
};

TextLayouter::TextLayouter(FontEngine& engine) : m_engine(engine), m_scratch(std::make_unique<Scratch>()) {}
TextLayouter::~TextLayouter() = default;

// Convenience forms return a fresh result; the overloads taking a result reference let callers
// keep its storage.
TextLayoutResult TextLayouter::layoutText(const SingleLineTextInput& input) {
  TextLayoutResult result;
  layoutText(input, result);
  return result;
}

TextLayoutResult TextLayouter::layoutMText(const MTextInput& input) {
  TextLayoutResult result;
  layoutMText(input, result);
  return result;
}

void TextLayouter::layoutText(const SingleLineTextInput& input, TextLayoutResult& result) {
  clear(result);
  if (!isUsableHeight(input.height) || input.text.isEmpty()) return;
  FontFace* face = m_engine.resolveFont(input.fontFileName).face;
  if (!face) return;
  const TextLine& line = buildSingleLine(input, face);
  if (line.glyphs.empty()) return;

  // The descender is scaled by the height to give the line's bottom in text units.
  const SingleLinePlacement placement = placeSingleLine(input, line.width, face->descender() * input.height);
  // Mirroring applies first, then the in-plane rotation, then the move to the anchor. In
  // lineToText the shift is applied in unscaled line units before the aligned or fit scale.
  const OdGeMatrix3d textToWorld = OdGeMatrix3d::translation(placement.anchor.asVector()) *
                                   planeRotation(input.normal, placement.rotation) *
                                   scaling2d(input.backward ? -1.0 : 1.0, input.upsideDown ? -1.0 : 1.0);
  const OdGeMatrix3d lineToText =
      scaling2d(placement.scaleX, placement.scaleY) *
      OdGeMatrix3d::translation(OdGeVector3d(placement.shiftX, placement.shiftY, 0.0));
  emit(line, textToWorld * lineToText, result);
  result.textToWorld = textToWorld;
  // The box is in text coordinates, the space textToWorld maps from, spanning descender to height
  // after shift and scale.
  result.boxMinX = placement.shiftX * placement.scaleX;
  result.boxMaxX = (placement.shiftX + line.width) * placement.scaleX;
  result.boxMinY = (placement.shiftY + face->descender() * input.height) * placement.scaleY;
  result.boxMaxY = (placement.shiftY + input.height) * placement.scaleY;
}

// Returns a reference to the scratch line, valid only until the next call. A non-positive or
// non-finite width factor becomes 1, and a non-finite oblique angle becomes 0.
const TextLine& TextLayouter::buildSingleLine(const SingleLineTextInput& input, FontFace* face) {
  RunStyle style;
  style.height = input.height;
  style.widthFactor = isFiniteFactor(input.widthFactor) ? input.widthFactor : 1.0;
  style.obliqueAngle = std::isfinite(input.obliqueAngle) ? input.obliqueAngle : 0.0;
  TextLine& line = m_scratch->line;
  line.clear();
  TextLineBuilder builder(m_engine, line, bigFontFace(input.bigFontFileName));
  // Runs end where underline or overline switch.
  std::u32string& run = m_scratch->segment;
  run.clear();
  decodeSingleLineText(input.text, m_scratch->characters);
  for (const SingleLineCharacter& character : m_scratch->characters) {
    if (character.underline != style.underline || character.overline != style.overline) {
      // The first switch may flush an empty run; addRun then only raises the line height, so
      // nothing visible is added.
      builder.addRun(face, run, style);
      run.clear();
      style.underline = character.underline;
      style.overline = character.overline;
    }
    run.push_back(character.character);
  }
  builder.addRun(face, run, style);
  return line;
}

FontFace* TextLayouter::bigFontFace(const OdString& bigFontFileName) {
  // An empty name means no big font, so glyph lookup falls straight from the main face to engine
  // fallback.
  return bigFontFileName.isEmpty() ? nullptr : m_engine.resolveBigFont(bigFontFileName).face;
}

void TextLayouter::layoutMText(const MTextInput& input, TextLayoutResult& result) {
  clear(result);
  if (!isUsableHeight(input.height) || input.contents.isEmpty()) return;
  FontFace* styleFace = m_engine.resolveFont(input.fontFileName).face;
  if (!styleFace) return;

  MTextFormat initial;
  initial.height = input.height;
  initial.widthFactor = isFiniteFactor(input.widthFactor) ? input.widthFactor : 1.0;
  initial.obliqueAngle = std::isfinite(input.obliqueAngle) ? input.obliqueAngle : 0.0;
  // A width of zero turns wrapping off; each paragraph then becomes exactly one line.
  double wrapWidth =
      std::isfinite(input.referenceWidth) && input.referenceWidth > 0.0 ? input.referenceWidth : 0.0;
  std::vector<TextLine> lines = layoutParagraphs(m_engine, styleFace, bigFontFace(input.bigFontFileName),
                                                 parseMTextContents(input.contents, initial), wrapWidth);
  double spacing = isFiniteFactor(input.lineSpacingFactor) ? input.lineSpacingFactor : 1.0;
  std::vector<double> baselines = stackLines(lines, input.height, spacing);
  // stackLines may have cut every line when heights overflow.
  if (lines.empty()) return;
  // The block ends at the last baseline, so the box's bottom runs through it, not through that
  // line's descenders.
  const double blockHeight = -baselines.back();

  // Attachments outside 1–9 act as 1. Attachment 6, for example, gives column 2 and row 1:
  // right-aligned and raised by half the block height.
  int attachment = input.attachment >= 1 && input.attachment <= 9 ? input.attachment : 1;
  int column = (attachment - 1) % 3;  // 0 left, 1 centre, 2 right
  int row = (attachment - 1) / 3;     // 0 top, 1 middle, 2 bottom
  double shiftY = row == 0 ? 0.0 : (row == 1 ? blockHeight / 2.0 : blockHeight);
  const OdGeMatrix3d textToWorld = mtextToWorld(input);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Alignment uses trimmed width, so trailing spaces never push a line left: column 1 shifts by
    // half of it, column 2 by all of it.
    double shiftX = -lines[i].trimmedWidth * (column / 2.0);
    OdGeMatrix3d lineToText = OdGeMatrix3d::translation(OdGeVector3d(shiftX, baselines[i] + shiftY, 0.0));
    emit(lines[i], textToWorld * lineToText, result);
    double right = shiftX + lines[i].trimmedWidth;
    // The box's X range is the union of the shifted lines, started from the first line.
    result.boxMinX = i == 0 ? shiftX : std::min(result.boxMinX, shiftX);
    result.boxMaxX = i == 0 ? right : std::max(result.boxMaxX, right);
  }
  result.boxMinY = -blockHeight + shiftY;
  result.boxMaxY = shiftY;
  result.textToWorld = textToWorld;
}

}  // namespace TD_FONT

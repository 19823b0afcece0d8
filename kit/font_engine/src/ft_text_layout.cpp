#include "ft_text_layout.h"

#include <algorithm>
#include <cmath>

#include "ft_text_line.h"

namespace TD_FONT {

namespace {

constexpr double kMTextLineSpacing = 5.0 / 3.0;

bool isUsableHeight(double height) { return std::isfinite(height) && height > 0.0; }

bool isFiniteFactor(double value) { return std::isfinite(value) && value > 0.0; }

// The plane's X axis rotated by angle, its Y axis and its normal, in world coordinates.
OdGeMatrix3d planeRotation(const OdGeVector3d& normal, double angle) {
  OdGeMatrix3d rotation = OdGeMatrix3d::rotation(std::isfinite(angle) ? angle : 0.0, OdGeVector3d::kZAxis);
  return OdGeMatrix3d::planeToWorld(normal) * rotation;
}

OdGeMatrix3d scaling2d(double sx, double sy) {
  OdGeMatrix3d matrix;
  matrix.entry[0][0] = sx;
  matrix.entry[1][1] = sy;
  return matrix;
}

void clear(TextLayoutResult& result) {
  result.glyphs.clear();
  result.lines.clear();
  result.boxMinX = result.boxMinY = result.boxMaxX = result.boxMaxY = 0.0;
  result.textToWorld.setToIdentity();
}

void emit(const TextLine& line, const OdGeMatrix3d& lineToWorld, TextLayoutResult& result) {
  for (const LineGlyph& glyph : line.glyphs) {
    GlyphPlacement placement;
    placement.face = glyph.face;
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

}  // namespace

struct TextLayouter::Scratch {
  std::vector<SingleLineCharacter> characters;
  std::u32string segment;
  TextLine line;
};

TextLayouter::TextLayouter(FontEngine& engine) : m_engine(engine), m_scratch(std::make_unique<Scratch>()) {}
TextLayouter::~TextLayouter() = default;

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

  RunStyle style;
  style.height = input.height;
  style.widthFactor = isFiniteFactor(input.widthFactor) ? input.widthFactor : 1.0;
  style.obliqueAngle = std::isfinite(input.obliqueAngle) ? input.obliqueAngle : 0.0;
  TextLine& line = m_scratch->line;
  line.clear();
  FontFace* bigFontFace = input.bigFontFileName.isEmpty() ? nullptr : m_engine.resolveBigFont(input.bigFontFileName).face;
  TextLineBuilder builder(m_engine, line, bigFontFace);
  std::u32string& segment = m_scratch->segment;
  segment.clear();
  bool underline = false;
  bool overline = false;
  auto flush = [&]() {
    style.underline = underline;
    style.overline = overline;
    builder.addRun(face, segment, style);
    segment.clear();
  };
  decodeSingleLineText(input.text, m_scratch->characters);
  for (const SingleLineCharacter& character : m_scratch->characters) {
    if (character.underline != underline || character.overline != overline) {
      flush();
      underline = character.underline;
      overline = character.overline;
    }
    segment.push_back(character.character);
  }
  flush();
  if (line.glyphs.empty()) return;

  const double width = line.width;
  const double height = input.height;
  const double bottom = face->descender() * height;
  double anchorShiftX = 0.0;
  double anchorShiftY = 0.0;
  double scaleX = 1.0;
  double scaleY = 1.0;
  double rotation = input.rotation;
  OdGePoint3d anchor = input.alignmentPoint;
  switch (input.horizontalMode) {
    case TextHorizontalMode::kCenter: anchorShiftX = -width / 2.0; break;
    case TextHorizontalMode::kRight: anchorShiftX = -width; break;
    case TextHorizontalMode::kMiddle: anchorShiftX = -width / 2.0; break;
    case TextHorizontalMode::kAligned:
    case TextHorizontalMode::kFit: {
      anchor = input.position;
      OdGeVector3d baseline = OdGeMatrix3d::worldToPlane(input.normal) * (input.alignmentPoint - input.position);
      double length = std::hypot(baseline.x, baseline.y);
      if (length <= 1e-10 || width <= 0.0) break;
      rotation = std::atan2(baseline.y, baseline.x);
      scaleX = length / width;
      if (input.horizontalMode == TextHorizontalMode::kAligned) scaleY = scaleX;
      break;
    }
    case TextHorizontalMode::kLeft:
      break;
  }
  bool alignedOrFit = input.horizontalMode == TextHorizontalMode::kAligned ||
                      input.horizontalMode == TextHorizontalMode::kFit;
  if (input.horizontalMode == TextHorizontalMode::kMiddle) {
    anchorShiftY = -(bottom + height) / 2.0;
  } else if (!alignedOrFit) {
    switch (input.verticalMode) {
      case TextVerticalMode::kBottom: anchorShiftY = -bottom; break;
      case TextVerticalMode::kMiddle: anchorShiftY = -height / 2.0; break;
      case TextVerticalMode::kTop: anchorShiftY = -height; break;
      case TextVerticalMode::kBaseline: break;
    }
  }
  if (input.horizontalMode == TextHorizontalMode::kLeft && input.verticalMode == TextVerticalMode::kBaseline) {
    anchor = input.position;
  }

  OdGeMatrix3d textToWorld = OdGeMatrix3d::translation(anchor.asVector()) *
                             planeRotation(input.normal, rotation) *
                             scaling2d(input.backward ? -1.0 : 1.0, input.upsideDown ? -1.0 : 1.0);
  OdGeMatrix3d lineToText = scaling2d(scaleX, scaleY) *
                            OdGeMatrix3d::translation(OdGeVector3d(anchorShiftX, anchorShiftY, 0.0));
  emit(line, textToWorld * lineToText, result);
  result.textToWorld = textToWorld;
  result.boxMinX = anchorShiftX * scaleX;
  result.boxMaxX = (anchorShiftX + width) * scaleX;
  result.boxMinY = (anchorShiftY + bottom) * scaleY;
  result.boxMaxY = (anchorShiftY + height) * scaleY;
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
  double wrapWidth = std::isfinite(input.referenceWidth) && input.referenceWidth > 0.0 ? input.referenceWidth : 0.0;
  FontFace* bigFontFace = input.bigFontFileName.isEmpty() ? nullptr : m_engine.resolveBigFont(input.bigFontFileName).face;
  std::vector<TextLine> lines =
      layoutParagraphs(m_engine, styleFace, bigFontFace, parseMTextContents(input.contents, initial), wrapWidth);
  if (lines.empty()) return;

  double spacing = isFiniteFactor(input.lineSpacingFactor) ? input.lineSpacingFactor : 1.0;
  std::vector<double> baselines(lines.size());
  double baseline = 0.0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    double lineHeight = lines[i].height > 0.0 ? lines[i].height : input.height;
    double next = baseline - (i == 0 ? lineHeight : spacing * kMTextLineSpacing * lineHeight);
    // Absurd heights can overflow: the block ends with the last line that has a finite place.
    if (!std::isfinite(next)) {
      lines.resize(i);
      baselines.resize(i);
      break;
    }
    baseline = next;
    baselines[i] = baseline;
  }
  if (lines.empty()) return;
  const double blockHeight = -baseline;

  int attachment = input.attachment >= 1 && input.attachment <= 9 ? input.attachment : 1;
  int column = (attachment - 1) % 3;  // 0 left, 1 centre, 2 right
  int row = (attachment - 1) / 3;     // 0 top, 1 middle, 2 bottom
  double shiftY = row == 0 ? 0.0 : (row == 1 ? blockHeight / 2.0 : blockHeight);

  OdGeVector3d zAxis = input.normal.isZeroLength() ? OdGeVector3d::kZAxis : input.normal.normal();
  OdGeMatrix3d textToWorld;
  if (input.direction.isZeroLength()) {
    textToWorld = OdGeMatrix3d::translation(input.location.asVector()) * planeRotation(zAxis, input.rotation);
  } else {
    OdGeVector3d xAxis = input.direction - zAxis * input.direction.dotProduct(zAxis);
    if (xAxis.isZeroLength()) xAxis = zAxis.perpVector();
    xAxis.normalize();
    textToWorld.setCoordSystem(input.location, xAxis, zAxis.crossProduct(xAxis), zAxis);
  }

  bool first = true;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    double shiftX = -lines[i].trimmedWidth * (column / 2.0);
    OdGeMatrix3d lineToText = OdGeMatrix3d::translation(OdGeVector3d(shiftX, baselines[i] + shiftY, 0.0));
    emit(lines[i], textToWorld * lineToText, result);
    double left = shiftX;
    double right = shiftX + lines[i].trimmedWidth;
    if (first || left < result.boxMinX) result.boxMinX = left;
    if (first || right > result.boxMaxX) result.boxMaxX = right;
    first = false;
  }
  result.boxMinY = -blockHeight + shiftY;
  result.boxMaxY = shiftY;
  result.textToWorld = textToWorld;
}

}  // namespace TD_FONT

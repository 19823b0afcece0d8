#include "render/text_renderer.h"

#include <cmath>

#include "db_text_style_table.h"
#include "ft_database_adapters.h"
#include "writer/byte_sink.h"
#include "writer/content_stream.h"

namespace pdf_export {
namespace {

// Glyph outlines are written in thousandths of the glyph unit, so two decimals are plenty.
constexpr double kGlyphScale = 1000.0;
// Shapes of stroked glyph forms (stretch and slant) are rounded to this step.
constexpr double kShapeStep = 1e-4;
// Room around a stroked glyph's form for its pen: a hundred text heights.
constexpr double kStrokedFormMargin = 100.0 * kGlyphScale;

// Splits a glyph transform's linear part L into a rotation and uniform scale (mirrored or not)
// after a shape K = [stretch slant; 0 1], rounded to kShapeStep: m becomes L K^-1, which keeps a
// round pen round, and the glyph's form is drawn in the shape. False when L is degenerate.
bool splitOffShape(OdGeMatrix3d& m, double& stretch, double& slant) {
  const double ex = m(0, 0), ey = m(1, 0), fx = m(0, 1), fy = m(1, 1);  // columns: images of x and y
  const double length = std::hypot(ex, ey);
  if (!(length > 0.0) || !std::isfinite(length)) return false;
  const double ux = ex / length, uy = ey / length;
  double scale = -uy * fx + ux * fy;  // the y image across the x direction
  const double along = ux * fx + uy * fy;
  if (!(std::fabs(scale) > 1e-12 * length)) return false;
  scale = std::fabs(scale);
  stretch = std::round(length / scale / kShapeStep) * kShapeStep;
  slant = std::round(along / scale / kShapeStep) * kShapeStep;
  if (!(stretch > 0.0) || !std::isfinite(slant)) return false;
  // L K^-1, with K^-1 = [1/stretch  -slant/stretch; 0 1].
  for (int row = 0; row < 3; ++row) {
    const double x = m(row, 0), y = m(row, 1);
    m(row, 0) = x / stretch;
    m(row, 1) = y - x * slant / stretch;
  }
  return true;
}

DrawColor textColor(const TD_FONT::TextColor& color, const DrawColor& entityColor) {
  switch (color.kind) {
    case TD_FONT::TextColor::Kind::kIndex:
      if (color.index >= 1 && color.index <= 255) return DrawColor::fromIndex(color.index);
      return entityColor;  // by layer / by block: the entity's own colour
    case TD_FONT::TextColor::Kind::kTrueColor:
      return DrawColor::fromRgb(color.rgb);
    default:
      return entityColor;
  }
}

}  // namespace

TextRenderer::TextRenderer(TD_FONT::FontEngine& engine, pdf_writer::PdfDocument& document,
                           PageCanvas*& canvas, const ColorMapper& colors, bool compress)
    : m_engine(engine), m_layouter(engine), m_document(document), m_canvas(canvas), m_colors(colors),
      m_compress(compress) {}

const OdDbTextStyleTableRecord* TextRenderer::styleRecord(OdDbObjectId styleId) {
  auto found = m_styles.find(styleId);
  if (found != m_styles.end()) return found->second;
  const OdDbObject* object = styleId.object();
  const OdDbTextStyleTableRecord* style =
      (object && object->isKindOf(OdDbTextStyleTableRecord::desc()))
          ? static_cast<const OdDbTextStyleTableRecord*>(object)
          : nullptr;
  m_styles.emplace(styleId, style);
  return style;
}

const std::string& TextRenderer::glyphForm(TD_FONT::FontFace* face, unsigned glyphId, double stretch, double slant) {
  const FormKey key{face, glyphId, std::llround(stretch / kShapeStep), std::llround(slant / kShapeStep)};
  auto found = m_forms.find(key);
  if (found != m_forms.end()) return found->second;
  const TD_FONT::GlyphOutline* source = &face->glyphOutline(glyphId);
  TD_FONT::GlyphOutline shaped;
  if (stretch != 1.0 || slant != 0.0) {
    shaped = *source;
    for (TD_FONT::PathCommand& command : shaped.commands) {
      for (OdGePoint2d& point : command.points) point = OdGePoint2d(stretch * point.x + slant * point.y, point.y);
    }
    TD_FONT::computeOutlineBounds(shaped);
    source = &shaped;
  }
  const TD_FONT::GlyphOutline& outline = *source;
  std::string name;
  if (!outline.isEmpty()) {
    auto sink = pdf_writer::makeSink(m_compress);
    {
      pdf_writer::ContentStream stream(*sink);
      OdGePoint2d pen;
      for (const TD_FONT::PathCommand& command : outline.commands) {
        const OdGePoint2d* p = command.points;
        switch (command.kind) {
          case TD_FONT::PathCommandKind::kMoveTo:
            stream.moveTo(p[0].x * kGlyphScale, p[0].y * kGlyphScale);
            pen = p[0];
            break;
          case TD_FONT::PathCommandKind::kLineTo:
            stream.lineTo(p[0].x * kGlyphScale, p[0].y * kGlyphScale);
            pen = p[0];
            break;
          case TD_FONT::PathCommandKind::kQuadTo: {
            const double c1x = pen.x + 2.0 / 3.0 * (p[0].x - pen.x), c1y = pen.y + 2.0 / 3.0 * (p[0].y - pen.y);
            const double c2x = p[1].x + 2.0 / 3.0 * (p[0].x - p[1].x), c2y = p[1].y + 2.0 / 3.0 * (p[0].y - p[1].y);
            stream.curveTo(c1x * kGlyphScale, c1y * kGlyphScale, c2x * kGlyphScale, c2y * kGlyphScale,
                           p[1].x * kGlyphScale, p[1].y * kGlyphScale);
            pen = p[1];
            break;
          }
          case TD_FONT::PathCommandKind::kCubicTo:
            stream.curveTo(p[0].x * kGlyphScale, p[0].y * kGlyphScale, p[1].x * kGlyphScale,
                           p[1].y * kGlyphScale, p[2].x * kGlyphScale, p[2].y * kGlyphScale);
            pen = p[2];
            break;
          case TD_FONT::PathCommandKind::kClose:
            stream.closePath();
            break;
        }
      }
      if (outline.stroked) {
        stream.stroke();
      } else {
        stream.fill(pdf_writer::FillRule::kNonZero);
      }
      stream.flush();
    }
    const bool compressed = sink->compressed();
    // A stroked glyph's box leaves room for any pen (its width is the placing run's).
    const double margin = outline.stroked ? kStrokedFormMargin : 1.0;
    name = m_document.addForm(outline.minX * kGlyphScale - margin, outline.minY * kGlyphScale - margin,
                              outline.maxX * kGlyphScale + margin, outline.maxY * kGlyphScale + margin,
                              pdf_writer::StreamData{sink->finish(), compressed});
  }
  return m_forms.emplace(key, std::move(name)).first->second;
}

void TextRenderer::strokeGlyph(const TD_FONT::GlyphOutline& outline, const OdGeMatrix3d& toPage,
                               const StrokeStyle& style) {
  PagePath& path = m_strokes;
  path.clear();
  auto onPage = [&](const OdGePoint2d& p) {
    return PagePoint{toPage(0, 0) * p.x + toPage(0, 1) * p.y + toPage(0, 3),
                     toPage(1, 0) * p.x + toPage(1, 1) * p.y + toPage(1, 3)};
  };
  for (const TD_FONT::PathCommand& command : outline.commands) {
    switch (command.kind) {
      case TD_FONT::PathCommandKind::kMoveTo: path.moveTo(onPage(command.points[0])); break;
      case TD_FONT::PathCommandKind::kLineTo: path.lineTo(onPage(command.points[0])); break;
      case TD_FONT::PathCommandKind::kCubicTo:
        path.curveTo(onPage(command.points[0]), onPage(command.points[1]), onPage(command.points[2]));
        break;
      default: break;  // shape strokes are lines and arcs only
    }
  }
  for (const PagePoint& point : path.points()) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return;
  }
  if (!path.empty()) m_canvas->stroke(path, style);
}

void TextRenderer::drawLayout(const TD_FONT::TextLayoutResult& layout, const OdGeMatrix3d& toPage,
                              const DrawColor& color, const StrokeStyle& lineStyle) {
  PageCanvas& canvas = *m_canvas;
  // Glyphs that share their linear transform and colour form one run: one matrix, then a short
  // translation per glyph. Positions are rounded once in run units so no error accumulates.
  // Strokes of shape fonts are forms too: each form is drawn in the text's own stretch and slant,
  // so the form is placed by a rotation and uniform scale and the round pen stays round in it.
  // Dashed text is stroked in place.
  bool inRun = false;
  bool runStroked = false;
  pdf_writer::Matrix run;
  pdf_writer::Rgb runColor;
  double runPenWidth = 0.0;
  double inverse[4] = {0, 0, 0, 0};
  double emittedX = 0.0, emittedY = 0.0;
  for (const TD_FONT::GlyphPlacement& glyph : layout.glyphs) {
    if (!glyph.face) continue;
    const TD_FONT::GlyphOutline& outline = glyph.face->glyphOutline(glyph.glyphId);
    OdGeMatrix3d m = toPage * glyph.transform;
    const bool stroked = outline.stroked;
    double stretch = 1.0, slant = 0.0;
    if (stroked && (!lineStyle.dashes.empty() || !splitOffShape(m, stretch, slant))) {
      if (inRun) canvas.endFormRun();
      inRun = false;
      StrokeStyle style = lineStyle;
      style.color = m_colors.map(textColor(glyph.color, color));
      strokeGlyph(outline, m, style);
      continue;
    }
    const std::string& form = glyphForm(glyph.face, glyph.glyphId, stretch, slant);
    if (form.empty()) continue;
    pdf_writer::Matrix matrix;
    matrix.a = m(0, 0) / kGlyphScale;
    matrix.b = m(1, 0) / kGlyphScale;
    matrix.c = m(0, 1) / kGlyphScale;
    matrix.d = m(1, 1) / kGlyphScale;
    matrix.e = m(0, 3);
    matrix.f = m(1, 3);
    if (!std::isfinite(matrix.a + matrix.b + matrix.c + matrix.d + matrix.e + matrix.f)) continue;
    const double determinant = matrix.a * matrix.d - matrix.b * matrix.c;
    if (std::fabs(determinant) < 1e-18) continue;  // seen edge-on
    const pdf_writer::Rgb glyphColor = m_colors.map(textColor(glyph.color, color));
    const double size = std::fabs(matrix.a) + std::fabs(matrix.b) + std::fabs(matrix.c) + std::fabs(matrix.d);
    const bool sameLinear = inRun && glyphColor == runColor && runStroked == stroked &&
                            (!stroked || runPenWidth == lineStyle.width) &&
                            std::fabs(matrix.a - run.a) + std::fabs(matrix.b - run.b) +
                                    std::fabs(matrix.c - run.c) + std::fabs(matrix.d - run.d) <=
                                1e-9 * size;
    if (!sameLinear) {
      if (inRun) canvas.endFormRun();
      run = matrix;
      runColor = glyphColor;
      inverse[0] = matrix.d / determinant;
      inverse[1] = -matrix.c / determinant;
      inverse[2] = -matrix.b / determinant;
      inverse[3] = matrix.a / determinant;
      emittedX = emittedY = 0.0;
      runStroked = stroked;
      runPenWidth = lineStyle.width;
      if (stroked) {
        StrokeStyle style = lineStyle;
        style.color = runColor;
        canvas.beginStrokedFormRun(run, style, lineStyle.width / std::sqrt(std::fabs(determinant)));
      } else {
        canvas.beginFormRun(run, runColor);
      }
      inRun = true;
    }
    // The glyph's origin in run units, rounded as the stream writes it.
    const double offsetE = matrix.e - run.e, offsetF = matrix.f - run.f;
    const double x = std::round((inverse[0] * offsetE + inverse[1] * offsetF) * 100.0) / 100.0;
    const double y = std::round((inverse[2] * offsetE + inverse[3] * offsetF) * 100.0) / 100.0;
    canvas.placeFormInRun(form, x - emittedX, y - emittedY);
    emittedX = x;
    emittedY = y;
  }
  if (inRun) canvas.endFormRun();
  for (const TD_FONT::TextDecorationLine& line : layout.lines) {
    StrokeStyle style = lineStyle;
    style.color = m_colors.map(textColor(line.color, color));
    const OdGePoint3d a = line.start, b = line.end;
    canvas.strokeSegment(PagePoint{toPage(0, 0) * a.x + toPage(0, 1) * a.y + toPage(0, 2) * a.z + toPage(0, 3),
                                   toPage(1, 0) * a.x + toPage(1, 1) * a.y + toPage(1, 2) * a.z + toPage(1, 3)},
                         PagePoint{toPage(0, 0) * b.x + toPage(0, 1) * b.y + toPage(0, 2) * b.z + toPage(0, 3),
                                   toPage(1, 0) * b.x + toPage(1, 1) * b.y + toPage(1, 2) * b.z + toPage(1, 3)},
                         style);
  }
}

void TextRenderer::drawText(const OdDbText& text, const OdString* textOverride, const OdGeMatrix3d& toPage,
                            const DrawColor& color, const StrokeStyle& lineStyle) {
  TD_FONT::SingleLineTextInput input = TD_FONT::singleLineTextInput(text, styleRecord(text.textStyle()));
  if (textOverride) input.text = *textOverride;
  drawLayout(m_layouter.layoutText(input), toPage, color, lineStyle);
}

void TextRenderer::drawMText(const OdDbMText& text, const OdGeMatrix3d& toPage, const DrawColor& color,
                             const StrokeStyle& lineStyle) {
  const TD_FONT::MTextInput input = TD_FONT::mtextInput(text, styleRecord(text.textStyle()));
  drawLayout(m_layouter.layoutMText(input), toPage, color, lineStyle);
}

bool TextRenderer::measureText(const OdDbEntity& text, OdGeExtents3d& box, OdGeMatrix3d& frameToWorld) {
  if (text.isKindOf(OdDbMText::desc())) {
    const auto& mtext = static_cast<const OdDbMText&>(text);
    m_layouter.layoutMText(TD_FONT::mtextInput(mtext, styleRecord(mtext.textStyle())), m_measured);
  } else if (text.isKindOf(OdDbText::desc())) {
    const auto& line = static_cast<const OdDbText&>(text);
    m_layouter.layoutText(TD_FONT::singleLineTextInput(line, styleRecord(line.textStyle())), m_measured);
  } else {
    return false;
  }
  if (!(m_measured.boxMaxX > m_measured.boxMinX) || !(m_measured.boxMaxY > m_measured.boxMinY)) return false;
  box.set(OdGePoint3d(m_measured.boxMinX, m_measured.boxMinY, 0.0), OdGePoint3d(m_measured.boxMaxX, m_measured.boxMaxY, 0.0));
  frameToWorld = m_measured.textToWorld;
  return true;
}

}  // namespace pdf_export

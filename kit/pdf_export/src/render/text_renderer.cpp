#include "render/text_renderer.h"

#include <cmath>

#include "db_text_style_table.h"
#include "ft_database_adapters.h"
#include "render/path_builder.h"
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

// Walks an outline as moves, lines and cubic curves, a quadratic curve raised to the cubic
// that draws it exactly: path.moveTo(p), lineTo(p), curveTo(c1, c2, p) and close().
template <class Path>
void traceOutline(const TD_FONT::GlyphOutline& outline, Path& path) {
  OdGePoint2d pen;
  for (const TD_FONT::PathCommand& command : outline.commands) {
    const OdGePoint2d* p = command.points;
    switch (command.kind) {
      case TD_FONT::PathCommandKind::kMoveTo:
        path.moveTo(p[0]);
        pen = p[0];
        break;
      case TD_FONT::PathCommandKind::kLineTo:
        path.lineTo(p[0]);
        pen = p[0];
        break;
      case TD_FONT::PathCommandKind::kQuadTo:
        path.curveTo(OdGePoint2d(pen.x + 2.0 / 3.0 * (p[0].x - pen.x), pen.y + 2.0 / 3.0 * (p[0].y - pen.y)),
                     OdGePoint2d(p[1].x + 2.0 / 3.0 * (p[0].x - p[1].x), p[1].y + 2.0 / 3.0 * (p[0].y - p[1].y)),
                     p[1]);
        pen = p[1];
        break;
      case TD_FONT::PathCommandKind::kCubicTo:
        path.curveTo(p[0], p[1], p[2]);
        pen = p[2];
        break;
      case TD_FONT::PathCommandKind::kClose:
        path.close();
        break;
    }
  }
}

// An outline written into a glyph form, in thousandths of the glyph unit.
struct FormPath {
  pdf_writer::ContentStream& stream;
  void moveTo(const OdGePoint2d& p) { stream.moveTo(p.x * kGlyphScale, p.y * kGlyphScale); }
  void lineTo(const OdGePoint2d& p) { stream.lineTo(p.x * kGlyphScale, p.y * kGlyphScale); }
  void curveTo(const OdGePoint2d& c1, const OdGePoint2d& c2, const OdGePoint2d& p) {
    stream.curveTo(c1.x * kGlyphScale, c1.y * kGlyphScale, c2.x * kGlyphScale, c2.y * kGlyphScale,
                   p.x * kGlyphScale, p.y * kGlyphScale);
  }
  void close() { stream.closePath(); }
};

// A stroked outline on the page: its strokes are open, so a close adds nothing.
struct StrokePath {
  PathBuilder& builder;
  static OdGePoint3d at(const OdGePoint2d& p) { return OdGePoint3d(p.x, p.y, 0.0); }
  void moveTo(const OdGePoint2d& p) { builder.moveTo(at(p)); }
  void lineTo(const OdGePoint2d& p) { builder.lineTo(at(p)); }
  void curveTo(const OdGePoint2d& c1, const OdGePoint2d& c2, const OdGePoint2d& p) {
    builder.curveTo(at(c1), at(c2), at(p));
  }
  void close() {}
};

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

// A style's font that is a shape font (styleFontName gives shape fonts their ".shx").
bool isShapeFontName(const OdString& fontName) {
  const int length = fontName.getLength();
  if (length < 4) return false;
  OdString extension = fontName.right(4);
  extension.makeLower();
  return extension == OdString(L".shx");
}

}  // namespace

TextRenderer::TextRenderer(TD_FONT::FontEngine& engine, pdf_writer::PdfDocument& document,
                           PageCanvas*& canvas, const ColorMapper& colors, bool compress, const TextOptions& options)
    : m_engine(engine), m_layouter(engine), m_document(document), m_canvas(canvas), m_colors(colors),
      m_compress(compress), m_options(options), m_fonts(document, options.subsetFonts) {}

TextRenderer::~TextRenderer() = default;

void TextRenderer::finishFonts() { m_fonts.finish(); }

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
      FormPath path{stream};
      traceOutline(outline, path);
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
  PathBuilder builder(toPage, path);
  StrokePath strokes{builder};
  traceOutline(outline, strokes);
  for (const PagePoint& point : path.points()) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return;
  }
  if (!path.empty()) m_canvas->stroke(path, style);
}

// Glyphs drawn one way (forms, or text in one font, visible or not) that share their linear
// transform and colour form one run: the matrix is written once, then each glyph is placed by
// its offset from the run's origin in run units, rounded once so no error accumulates.
class TextRenderer::GlyphRuns {
 public:
  explicit GlyphRuns(PageCanvas& canvas) : m_canvas(canvas) {}
  GlyphRuns(const GlyphRuns&) = delete;
  GlyphRuns& operator=(const GlyphRuns&) = delete;

  // A glyph form; matrix maps the form's units to the page. A shape font's form strokes with
  // pen (its width in page points), else it fills.
  void placeForm(const std::string& form, const pdf_writer::Matrix& matrix, const Rgb& color,
                 const StrokeStyle* pen) {
    const double penWidth = pen ? pen->width : -1.0;
    if (!continues(Kind::kForm, nullptr, false, matrix, color) || penWidth != m_penWidth) {
      m_penWidth = penWidth;
      m_pen = pen;
      begin(Kind::kForm, nullptr, false, matrix, color);
    }
    double x = 0.0, y = 0.0;
    runPosition(matrix, x, y);
    x = std::round(x * 100.0) / 100.0;
    y = std::round(y * 100.0) / 100.0;
    m_canvas.placeFormInRun(form, x - m_emittedX, y - m_emittedY);
    m_emittedX = x;
    m_emittedY = y;
  }

  // A glyph of an embedded font with its origin at the matrix's; matrix maps text space to
  // the page; width is the glyph's width as the font states it (thousandths of the em).
  void showGlyph(const std::string& font, bool invisible, unsigned code, double width,
                 const pdf_writer::Matrix& matrix, const Rgb& color) {
    if (!continues(Kind::kText, &font, invisible, matrix, color)) begin(Kind::kText, &font, invisible, matrix, color);
    double x = 0.0, y = 0.0;
    runPosition(matrix, x, y);
    m_canvas.showGlyph(code, x, y, width);
  }

  void end() {
    if (m_kind == Kind::kForm) m_canvas.endFormRun();
    // A text object stays open: the next text in its font and transform goes on in it.
    m_kind = Kind::kNone;
  }

 private:
  enum class Kind { kNone, kForm, kText };

  bool continues(Kind kind, const std::string* font, bool invisible, const pdf_writer::Matrix& matrix,
                 const Rgb& color) const {
    if (kind != m_kind || font != m_font || invisible != m_invisible) return false;
    if (!invisible && color != m_color) return false;
    return sameLinearPart(matrix, m_run);
  }

  void begin(Kind kind, const std::string* font, bool invisible, const pdf_writer::Matrix& matrix, const Rgb& color) {
    end();
    m_kind = kind;
    m_font = font;
    m_invisible = invisible;
    m_run = matrix;
    m_color = color;
    const double determinant = matrix.a * matrix.d - matrix.b * matrix.c;
    m_inverse[0] = matrix.d / determinant;
    m_inverse[1] = -matrix.c / determinant;
    m_inverse[2] = -matrix.b / determinant;
    m_inverse[3] = matrix.a / determinant;
    m_emittedX = m_emittedY = 0.0;
    if (kind == Kind::kForm && m_pen) {
      StrokeStyle style = *m_pen;
      style.color = color;
      m_canvas.beginStrokedFormRun(matrix, style, m_pen->width / std::sqrt(std::fabs(determinant)));
    } else if (kind == Kind::kForm) {
      m_canvas.beginFormRun(matrix, color);
    }
    if (kind == Kind::kText) m_canvas.beginText(*font, matrix, color, invisible);
  }

  // The origin of matrix in run units.
  void runPosition(const pdf_writer::Matrix& matrix, double& x, double& y) const {
    const double offsetE = matrix.e - m_run.e, offsetF = matrix.f - m_run.f;
    x = m_inverse[0] * offsetE + m_inverse[1] * offsetF;
    y = m_inverse[2] * offsetE + m_inverse[3] * offsetF;
  }

  PageCanvas& m_canvas;
  Kind m_kind = Kind::kNone;
  const std::string* m_font = nullptr;
  bool m_invisible = false;
  pdf_writer::Matrix m_run;
  Rgb m_color;
  double m_inverse[4] = {0, 0, 0, 0};
  double m_emittedX = 0.0, m_emittedY = 0.0;
  const StrokeStyle* m_pen = nullptr;  // the pen of a run of stroked forms
  double m_penWidth = -1.0;            // its width; -1 for filled forms
};

namespace {

// The page matrix of glyph space scaled by `scale` (form units or ems per glyph unit); false
// when it is not finite or the glyph is seen edge-on.
bool pageMatrix(const OdGeMatrix3d& m, double scale, pdf_writer::Matrix& matrix) {
  const double determinant = m(0, 0) * m(1, 1) - m(1, 0) * m(0, 1);
  if (!std::isfinite(determinant) || std::fabs(determinant) < 1e-12) return false;
  matrix.a = m(0, 0) * scale;
  matrix.b = m(1, 0) * scale;
  matrix.c = m(0, 1) * scale;
  matrix.d = m(1, 1) * scale;
  matrix.e = m(0, 3);
  matrix.f = m(1, 3);
  return std::isfinite(matrix.a + matrix.b + matrix.c + matrix.d + matrix.e + matrix.f);
}

}  // namespace

void TextRenderer::placeSearchableGlyph(GlyphRuns& runs, const TD_FONT::TextLayoutResult& layout,
                                        const TD_FONT::GlyphPlacement& glyph, const OdGeMatrix3d& toPage) {
  if (glyph.textLength == 0 || glyph.textStart + glyph.textLength > layout.text.size()) return;
  const char32_t* characters = layout.text.data() + glyph.textStart;
  const OdGeMatrix3d m = toPage * glyph.transform;
  // The glyph itself where its face can be embedded; else the characters in the fallback face.
  if (glyph.face && glyph.glyphId != 0) {
    if (const std::string* font = m_fonts.fontOf(glyph.face)) {
      pdf_writer::Matrix matrix;
      if (!pageMatrix(m, 1.0 / EmbeddedFonts::emsPerGlyphUnit(*glyph.face), matrix)) return;
      const double width = m_fonts.useGlyph(glyph.face, glyph.glyphId, characters, glyph.textLength);
      runs.showGlyph(*font, true, glyph.glyphId, width, matrix, Rgb());
      return;
    }
  }
  // Each character in the first fallback face that has it, stretched along the baseline so the
  // characters take the glyph's own advance: the gaps between glyphs stay as wide as the drawn
  // text's, and viewers keep its words together.
  struct Substitute {
    TD_FONT::FontFace* face;
    const std::string* font;
    unsigned glyphId;
    std::uint32_t index;
  };
  std::vector<Substitute> substitutes;
  double substituteAdvance = 0.0;  // glyph space
  for (std::uint32_t i = 0; i < glyph.textLength; ++i) {
    TD_FONT::FontFace* face = m_engine.faceForCharacter(nullptr, characters[i]);
    const std::string* font = m_fonts.fontOf(face);
    const unsigned glyphId = face ? face->glyphIndex(characters[i]) : 0;
    if (!font || glyphId == 0) continue;
    substitutes.push_back(Substitute{face, font, glyphId, i});
    substituteAdvance += face->glyphAdvance(glyphId);
  }
  const double ownAdvance = glyph.face ? glyph.face->glyphAdvance(glyph.glyphId) : 0.0;
  const double stretch = ownAdvance > 0.0 && substituteAdvance > 0.0 ? ownAdvance / substituteAdvance : 1.0;
  OdGeMatrix3d stretched = m;
  for (unsigned row = 0; row < 3; ++row) stretched(row, 0) *= stretch;
  double advance = 0.0;  // glyph space of the substitutes, along the baseline
  for (const Substitute& substitute : substitutes) {
    pdf_writer::Matrix matrix;
    if (!pageMatrix(stretched * OdGeMatrix3d::translation(OdGeVector3d(advance, 0.0, 0.0)),
                    1.0 / EmbeddedFonts::emsPerGlyphUnit(*substitute.face), matrix)) {
      return;
    }
    const double width =
        m_fonts.useGlyph(substitute.face, substitute.glyphId, characters + substitute.index, 1);
    runs.showGlyph(*substitute.font, true, substitute.glyphId, width, matrix, Rgb());
    advance += substitute.face->glyphAdvance(substitute.glyphId);
  }
}

void TextRenderer::drawLayout(const TD_FONT::TextLayoutResult& layout, bool shapeFontText, const OdGeMatrix3d& toPage,
                              const DrawColor& color, const StrokeStyle& lineStyle) {
  PageCanvas& canvas = *m_canvas;
  const bool embed = m_options.embedFonts && !shapeFontText;
  // Outlines of embedded text (missing glyphs, faces that cannot be embedded) stay searchable
  // too, so the text copies whole.
  const bool searchable = shapeFontText ? m_options.searchableShx : (m_options.searchableTrueType || embed);
  GlyphRuns runs(canvas);
  for (const TD_FONT::GlyphPlacement& glyph : layout.glyphs) {
    if (!glyph.face) continue;
    OdGeMatrix3d m = toPage * glyph.transform;
    const pdf_writer::Rgb glyphColor = m_colors.map(textColor(glyph.color, color));
    // Strokes of shape fonts are forms too: each form is drawn in the text's own stretch and
    // slant, so the form is placed by a rotation and uniform scale and the round pen stays round
    // in it. Dashed text is stroked in place.
    // A shape font's outlines are its strokes, a TrueType face's are filled.
    const bool stroked = glyph.face->isShapeFont();
    double stretch = 1.0, slant = 0.0;
    if (stroked && (!lineStyle.dashes.empty() || !splitOffShape(m, stretch, slant))) {
      runs.end();
      StrokeStyle style = lineStyle;
      style.color = glyphColor;
      strokeGlyph(glyph.face->glyphOutline(glyph.glyphId), m, style);
      if (searchable) m_searchable.push_back(&glyph);
      continue;
    }
    const std::string* font = (embed && !stroked && glyph.glyphId != 0) ? m_fonts.fontOf(glyph.face) : nullptr;
    if (font) {
      pdf_writer::Matrix matrix;
      if (!pageMatrix(m, 1.0 / EmbeddedFonts::emsPerGlyphUnit(*glyph.face), matrix)) continue;
      const bool hasText = glyph.textLength > 0 && glyph.textStart + glyph.textLength <= layout.text.size();
      const double width = m_fonts.useGlyph(glyph.face, glyph.glyphId,
                                            hasText ? layout.text.data() + glyph.textStart : nullptr,
                                            hasText ? glyph.textLength : 0);
      runs.showGlyph(*font, false, glyph.glyphId, width, matrix, glyphColor);
      continue;
    }
    const std::string& form = glyphForm(glyph.face, glyph.glyphId, stretch, slant);
    pdf_writer::Matrix matrix;
    if (form.empty() || !pageMatrix(m, 1.0 / kGlyphScale, matrix)) continue;
    runs.placeForm(form, matrix, glyphColor, stroked ? &lineStyle : nullptr);
    if (searchable) m_searchable.push_back(&glyph);
  }
  // Invisible text after the outlines, so neither breaks the other's runs.
  for (const TD_FONT::GlyphPlacement* glyph : m_searchable) placeSearchableGlyph(runs, layout, *glyph, toPage);
  m_searchable.clear();
  runs.end();
  const PathBuilder onPage(toPage, m_strokes);
  for (const TD_FONT::TextDecorationLine& line : layout.lines) {
    StrokeStyle style = lineStyle;
    style.color = m_colors.map(textColor(line.color, color));
    canvas.strokeSegment(onPage.toPage(line.start), onPage.toPage(line.end), style);
  }
}

void TextRenderer::drawText(const OdDbText& text, const OdString* textOverride, const OdGeMatrix3d& toPage,
                            const DrawColor& color, const StrokeStyle& lineStyle) {
  TD_FONT::SingleLineTextInput input = TD_FONT::singleLineTextInput(text, styleRecord(text.textStyle()));
  if (textOverride) input.text = *textOverride;
  drawLayout(m_layouter.layoutText(input), isShapeFontName(input.fontFileName), toPage, color, lineStyle);
}

void TextRenderer::drawMText(const OdDbMText& text, const OdGeMatrix3d& toPage, const DrawColor& color,
                             const StrokeStyle& lineStyle) {
  const TD_FONT::MTextInput input = TD_FONT::mtextInput(text, styleRecord(text.textStyle()));
  drawLayout(m_layouter.layoutMText(input), isShapeFontName(input.fontFileName), toPage, color, lineStyle);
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

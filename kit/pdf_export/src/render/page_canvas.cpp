#include "render/page_canvas.h"

#include <cmath>

namespace pdf_export {
namespace {

// A stroke path is painted once it holds this many operators; viewers render long paths slowly.
constexpr std::size_t kMaximumPendingOps = 4000;
// Points closer than this (page points) are the same point for path continuation.
constexpr double kSamePoint = 0.004;

bool samePoint(const PagePoint& a, const PagePoint& b) {
  return std::fabs(a.x - b.x) < kSamePoint && std::fabs(a.y - b.y) < kSamePoint;
}

}  // namespace

bool sameLinearPart(const pdf_writer::Matrix& matrix, const pdf_writer::Matrix& other) {
  const double size = std::fabs(matrix.a) + std::fabs(matrix.b) + std::fabs(matrix.c) + std::fabs(matrix.d);
  return std::fabs(matrix.a - other.a) + std::fabs(matrix.b - other.b) + std::fabs(matrix.c - other.c) +
             std::fabs(matrix.d - other.d) <=
         1e-9 * size;
}

PageCanvas::PageCanvas(pdf_writer::ContentStream& stream, pdf_writer::PdfDocument* document)
    : m_stream(stream), m_document(document) {
  m_stream.setLineCap(pdf_writer::LineCap::kRound);
  m_stream.setLineJoin(pdf_writer::LineJoin::kRound);
}

void PageCanvas::applyStrokeStyle(const StrokeStyle& style) {
  m_stream.setStrokeColor(style.color);
  m_stream.setLineWidth(style.width);
  m_stream.setDash(style.dashes, 0.0);
}

void PageCanvas::beginStroke(const StrokeStyle& style) {
  if (m_pending && m_pendingStyle == style && m_pendingOps < kMaximumPendingOps) return;
  flush();
  applyStrokeStyle(style);
  m_pendingStyle = style;
  m_pending = true;
  m_hasPen = false;
}

void PageCanvas::flush() {
  closeText();
  if (!m_pending) return;
  m_stream.stroke();
  m_pending = false;
  m_hasPen = false;
  m_pendingOps = 0;
}

void PageCanvas::writePath(const PagePath& path) {
  const auto& points = path.points();
  std::size_t index = 0;
  for (PagePath::Op op : path.ops()) {
    switch (op) {
      case PagePath::Op::kMove: {
        const PagePoint& p = points[index++];
        // Continuing where the pen is saves the moveto (dashes then run on, as in one polyline).
        if (!(m_hasPen && m_pending && samePoint(p, m_pen))) m_stream.moveTo(p.x, p.y);
        m_pen = p;
        m_hasPen = true;
        break;
      }
      case PagePath::Op::kLine: {
        const PagePoint& p = points[index++];
        m_stream.lineTo(p.x, p.y);
        m_pen = p;
        ++m_segments;
        break;
      }
      case PagePath::Op::kCurve: {
        const PagePoint& c1 = points[index];
        const PagePoint& c2 = points[index + 1];
        const PagePoint& p = points[index + 2];
        index += 3;
        m_stream.curveTo(c1.x, c1.y, c2.x, c2.y, p.x, p.y);
        m_pen = p;
        ++m_segments;
        break;
      }
      case PagePath::Op::kClose:
        m_stream.closePath();
        m_hasPen = false;  // the pen returns to the subpath start, which we do not track
        break;
    }
    ++m_pendingOps;
  }
}

void PageCanvas::stroke(const PagePath& path, const StrokeStyle& style) {
  if (path.empty()) return;
  beginStroke(style);
  writePath(path);
}

void PageCanvas::strokeSegment(const PagePoint& from, const PagePoint& to, const StrokeStyle& style) {
  beginStroke(style);
  if (!(m_hasPen && samePoint(from, m_pen))) m_stream.moveTo(from.x, from.y);
  m_stream.lineTo(to.x, to.y);
  m_pen = to;
  m_hasPen = true;
  m_pendingOps += 2;
  ++m_segments;
}

void PageCanvas::writePathToPaint(const PagePath& path) {
  // Every move is written: nothing continues a pending stroke.
  const bool pending = m_pending;
  m_pending = false;
  writePath(path);
  m_pending = pending;
  m_hasPen = false;
  m_pendingOps = 0;
}

void PageCanvas::fill(const PagePath& path, FillRule rule, const Rgb& color) {
  if (path.empty()) return;
  flush();
  m_stream.setFillColor(color);
  writePathToPaint(path);
  m_stream.fill(rule);
}

bool PageCanvas::fillWithShading(const PagePath& path, FillRule rule, const pdf_writer::Shading& shading) {
  if (!m_document || path.empty()) return false;
  const std::string name = m_document->addShading(shading);
  flush();
  m_stream.save();
  writePathToPaint(path);
  m_stream.clip(rule);
  m_stream.writeRaw("/" + name + " sh\n");
  m_stream.restore();
  return true;
}

void PageCanvas::dot(const PagePoint& p, double diameter, const Rgb& color) {
  // A zero-length round-capped stroke is the classic dot, but some viewers drop it; a small
  // filled square is drawn by all of them.
  flush();
  m_stream.setFillColor(color);
  const double half = diameter / 2.0;
  m_stream.rectangle(p.x - half, p.y - half, diameter, diameter);
  m_stream.fill(FillRule::kNonZero);
}

void PageCanvas::placeForm(const std::string& name, const pdf_writer::Matrix& matrix, const Rgb& color) {
  flush();
  m_stream.setFillColor(color);
  m_stream.save();
  m_stream.concat(matrix);
  m_stream.paintXObject(name);
  m_stream.restore();
}

void PageCanvas::beginFormRun(const pdf_writer::Matrix& matrix, const Rgb& color) {
  flush();
  m_stream.setFillColor(color);
  m_stream.save();
  m_stream.concat(matrix);
}

void PageCanvas::beginStrokedFormRun(const pdf_writer::Matrix& matrix, const StrokeStyle& style, double lineWidth) {
  flush();
  m_stream.save();
  m_stream.setStrokeColor(style.color);
  m_stream.setDash({}, 0.0);
  // The width is taken in the space current when the forms stroke: the run's.
  m_stream.setLineWidth(lineWidth);
  m_stream.concat(matrix);
}

void PageCanvas::placeFormInRun(const std::string& name, double dx, double dy) {
  if (dx != 0.0 || dy != 0.0) {
    m_stream.writeRaw("1 0 0 1 ", 8);
    m_stream.writeNumber(dx);
    m_stream.writeNumber(dy);
    m_stream.writeRaw("cm ", 3);
  }
  m_stream.paintXObject(name);
}

void PageCanvas::endFormRun() { m_stream.restore(); }

namespace {
// Text positions are written in ems to within 0.02 pt on the page (an error of at most 0.01 pt,
// as page coordinates have): the decimals of the em that give that at the text's size.
int textDecimals(const pdf_writer::Matrix& matrix) {
  const double emPoints = std::sqrt(std::fabs(matrix.a * matrix.d - matrix.b * matrix.c));
  const double decimals = std::ceil(std::log10(emPoints * 50.0));
  return decimals < 0.0 ? 0 : (decimals > 8.0 ? 8 : static_cast<int>(decimals));
}
}  // namespace

bool PageCanvas::continuesText(const std::string& font, const pdf_writer::Matrix& matrix, bool invisible) const {
  if (!m_text.open || invisible != m_text.invisible || font != m_text.font) return false;
  return sameLinearPart(matrix, m_text.matrix);
}

void PageCanvas::beginText(const std::string& font, const pdf_writer::Matrix& matrix, const Rgb& color,
                           bool invisible) {
  if (continuesText(font, matrix, invisible)) {
    // Texts one after another in one font and transform share a text object: each starts with
    // a move from the last, and only a colour that changes is set.
    if (!invisible) m_stream.setFillColor(color);
    const pdf_writer::Matrix& open = m_text.matrix;
    const double determinant = open.a * open.d - open.b * open.c;
    const double offsetE = matrix.e - open.e, offsetF = matrix.f - open.f;
    m_text.originX = (open.d * offsetE - open.c * offsetF) / determinant;
    m_text.originY = (open.a * offsetF - open.b * offsetE) / determinant;
    return;
  }
  flush();
  m_text = TextState();
  m_text.open = true;
  m_text.font = font;
  m_text.matrix = matrix;
  m_text.invisible = invisible;
  m_text.decimals = textDecimals(matrix);
  m_text.step = std::pow(10.0, -m_text.decimals);
  // The render mode belongs to the graphics state: invisible text keeps it inside q / Q.
  if (invisible) {
    m_stream.save();
  } else {
    m_stream.setFillColor(color);
  }
  m_stream.writeRaw("BT /", 4);
  m_stream.writeRaw(font);
  m_stream.writeRaw(invisible ? " 1 Tf 3 Tr " : " 1 Tf ", invisible ? 11 : 6);
  m_stream.setTextMatrix(matrix);
}

void PageCanvas::showGlyph(unsigned code, double x, double y, double width) {
  x += m_text.originX;
  y += m_text.originY;
  const double lineY = std::round(y / m_text.step) * m_text.step;
  if (!m_text.inArray || lineY != m_text.lineY) {
    closeTextArray();
    const double lineX = std::round(x / m_text.step) * m_text.step;
    if (lineX != m_text.lineX || lineY != m_text.lineY) {
      m_stream.writeNumber(lineX - m_text.lineX, m_text.decimals);
      m_stream.writeNumber(lineY - m_text.lineY, m_text.decimals);
      m_stream.writeRaw("Td", 2);
    }
    m_text.lineX = lineX;
    m_text.lineY = lineY;
    m_text.penX = lineX;
    // The line moves whole by its start's rounding (under half a step), so the same text gives
    // the same adjustments wherever it stands.
    m_text.shiftX = lineX - x;
    m_stream.writeRaw("[", 1);
    m_text.inArray = true;
  }
  // A TJ number moves the pen back by thousandths of the em; the pen follows what the viewer
  // computes from the rounded numbers, so no error builds up along the line.
  const int adjustmentDecimals = m_text.decimals > 3 ? m_text.decimals - 3 : 0;
  const double adjustmentStep = m_text.step * 1000.0 > 1.0 ? 1.0 : m_text.step * 1000.0;
  const double adjustment =
      std::round((m_text.penX - (x + m_text.shiftX)) * 1000.0 / adjustmentStep) * adjustmentStep;
  if (adjustment != 0.0) {
    if (m_text.inString) m_stream.writeRaw(")", 1);
    m_text.inString = false;
    m_stream.writeNumber(adjustment, adjustmentDecimals);
    m_stream.dropSpace();  // a string follows: its "(" delimits the number
    m_text.penX -= adjustment / 1000.0;
  }
  // Glyphs with nothing between them share one string. Each code is its two bytes in a literal
  // string: half the bytes of hex digits, and they compress better. The string's delimiters and
  // the backslash are escaped, and a carriage return too (a reader takes a bare CR LF as one byte).
  char bytes[10];
  std::size_t length = 0;
  if (!m_text.inString) bytes[length++] = '(';
  for (const unsigned byte : {(code >> 8) & 0xFFu, code & 0xFFu}) {
    if (byte == '(' || byte == ')' || byte == '\\') {
      bytes[length++] = '\\';
    } else if (byte == '\r') {
      bytes[length++] = '\\';
      bytes[length++] = 'r';
      continue;
    }
    bytes[length++] = static_cast<char>(byte);
  }
  m_stream.writeRaw(bytes, length);
  m_text.inString = true;
  m_text.penX += width / 1000.0;
}

void PageCanvas::closeTextArray() {
  if (!m_text.inArray) return;
  m_stream.writeRaw(m_text.inString ? ")]TJ " : "]TJ ", m_text.inString ? 5 : 4);
  m_text.inArray = m_text.inString = false;
}

void PageCanvas::closeText() {
  if (!m_text.open) return;
  closeTextArray();
  m_stream.writeRaw("ET\n", 3);
  if (m_text.invisible) m_stream.restore();
  m_text = TextState();
}

void PageCanvas::setGroup(const std::string* group) {
  if (group ? *group == m_group : m_group.empty()) return;
  closeGroup();
  if (!group || group->empty()) return;
  flush();  // a pending path is painted outside the sequence
  m_stream.writeRaw("/OC /" + *group + " BDC\n");
  m_group = *group;
}

void PageCanvas::closeGroup() {
  if (m_group.empty()) return;
  flush();
  m_stream.writeRaw("EMC\n", 4);
  m_group.clear();
}

void PageCanvas::pushClipRectangle(double minX, double minY, double maxX, double maxY) {
  closeGroup();
  flush();
  m_stream.save();
  m_stream.rectangle(minX, minY, maxX - minX, maxY - minY);
  m_stream.clip(FillRule::kNonZero);
}

void PageCanvas::pushClip(const PagePath& path, FillRule rule) {
  closeGroup();
  flush();
  m_stream.save();
  writePath(path);
  m_hasPen = false;
  m_pendingOps = 0;
  m_stream.clip(rule);
}

void PageCanvas::popClip() {
  closeGroup();
  flush();
  m_stream.restore();
}

}  // namespace pdf_export

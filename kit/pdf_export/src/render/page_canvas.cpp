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

#pragma once
// Drawing on one page in page points: strokes with a style, fills, dots and placed forms.
// Consecutive strokes of one style are merged into one path (a segment that starts where the
// previous one ended continues the subpath), so state operators are not repeated and the
// stream stays short.
#include <cstddef>
#include <string>
#include <vector>

#include "writer/content_stream.h"
#include "writer/pdf_document.h"

namespace pdf_export {

using pdf_writer::FillRule;
using pdf_writer::Rgb;

struct PagePoint {
  double x = 0.0;
  double y = 0.0;
};

// A path in page points: subpaths of lines and cubic curves.
class PagePath {
 public:
  enum class Op : unsigned char { kMove, kLine, kCurve, kClose };

  void moveTo(const PagePoint& p) { m_ops.push_back(Op::kMove); m_points.push_back(p); }
  void lineTo(const PagePoint& p) { m_ops.push_back(Op::kLine); m_points.push_back(p); }
  void curveTo(const PagePoint& c1, const PagePoint& c2, const PagePoint& end) {
    m_ops.push_back(Op::kCurve);
    m_points.push_back(c1);
    m_points.push_back(c2);
    m_points.push_back(end);
  }
  void close() { m_ops.push_back(Op::kClose); }
  void clear() { m_ops.clear(); m_points.clear(); }
  bool empty() const { return m_ops.empty(); }

  const std::vector<Op>& ops() const { return m_ops; }
  const std::vector<PagePoint>& points() const { return m_points; }

 private:
  std::vector<Op> m_ops;
  std::vector<PagePoint> m_points;
};

// Whether two matrices share their linear part (a b c d) to within a billionth of matrix's
// size: glyphs placed through either can share one run or text object.
bool sameLinearPart(const pdf_writer::Matrix& matrix, const pdf_writer::Matrix& other);

struct StrokeStyle {
  Rgb color;
  double width = 0.0;         // points, > 0
  std::vector<double> dashes; // points, on/off; empty: solid
  friend bool operator==(const StrokeStyle& a, const StrokeStyle& b) {
    return a.color == b.color && a.width == b.width && a.dashes == b.dashes;
  }
};

class PageCanvas {
 public:
  // document (may be null) holds the resources the canvas adds (shadings).
  explicit PageCanvas(pdf_writer::ContentStream& stream, pdf_writer::PdfDocument* document = nullptr);

  // Strokes path with style; merged with the pending stroke when the style is the same.
  void stroke(const PagePath& path, const StrokeStyle& style);
  // A straight segment (the fast road of lines and polylines).
  void strokeSegment(const PagePoint& from, const PagePoint& to, const StrokeStyle& style);
  void fill(const PagePath& path, FillRule rule, const Rgb& color);
  // Paints shading inside path; false (nothing drawn) when the canvas has no document.
  bool fillWithShading(const PagePath& path, FillRule rule, const pdf_writer::Shading& shading);
  // A dot of the given diameter (points) centred on p.
  void dot(const PagePoint& p, double diameter, const Rgb& color);
  // Paints form `name` through matrix with fill colour `color` (glyphs fill with it).
  void placeForm(const std::string& name, const pdf_writer::Matrix& matrix, const Rgb& color);
  // A run of forms sharing one linear transform (the glyphs of one text): the matrix is written
  // once, then each form is moved by a translation in the run's own units from the previous one.
  void beginFormRun(const pdf_writer::Matrix& matrix, const Rgb& color);
  // The same for forms that stroke (the glyphs of shape fonts): their strokes take style's
  // colour, solid, lineWidth wide in the run's own units.
  void beginStrokedFormRun(const pdf_writer::Matrix& matrix, const StrokeStyle& style, double lineWidth);
  void placeFormInRun(const std::string& name, double dx, double dy);
  void endFormRun();

  // Text in an embedded font (resource `font`, two-byte codes). matrix maps text space (one
  // unit: the em) to the page. Each glyph is shown with its origin at (x, y) in text space and
  // advances the viewer's pen by width (thousandths of the em, as the font's widths say): the
  // canvas corrects the pen before each glyph, so glyphs land where the layout put them.
  // Invisible text (render mode 3) is found and selected by viewers but paints nothing.
  // The text object stays open for the next text in the same font and transform; anything
  // else drawn (and flush()) closes it.
  void beginText(const std::string& font, const pdf_writer::Matrix& matrix, const Rgb& color, bool invisible);
  void showGlyph(unsigned code, double x, double y, double width);

  // Optional content: what is drawn from here on belongs to the group of resource name `group`
  // (null: to none). Runs of drawing in one group share one marked-content sequence; the
  // sequence is closed before every clip change and by closeGroup(), so it nests with q / Q.
  void setGroup(const std::string* group);
  void closeGroup();

  // Clip: everything drawn until popClip() is limited to the rectangle / path.
  void pushClipRectangle(double minX, double minY, double maxX, double maxY);
  void pushClip(const PagePath& path, FillRule rule);
  void popClip();

  // Writes the pending stroke and closes an open text object.
  void flush();
  std::size_t segmentsWritten() const { return m_segments; }
  // Bytes of content written so far (the pending stroke not included).
  std::uint64_t bytesWritten() const { return m_stream.bytesWritten(); }

 private:
  void writePath(const PagePath& path);
  // The path of a fill or clip, written whole after the pending stroke.
  void writePathToPaint(const PagePath& path);
  void beginStroke(const StrokeStyle& style);
  void applyStrokeStyle(const StrokeStyle& style);

  pdf_writer::ContentStream& m_stream;
  pdf_writer::PdfDocument* m_document;
  bool m_pending = false;
  StrokeStyle m_pendingStyle;
  PagePoint m_pen;
  bool m_hasPen = false;
  std::size_t m_pendingOps = 0;
  std::size_t m_segments = 0;
  std::string m_group;  // the open marked-content sequence's group; empty: none open
  bool continuesText(const std::string& font, const pdf_writer::Matrix& matrix, bool invisible) const;
  void closeText();
  void closeTextArray();

  // The open text object: its font and matrix, the origin of the current text, the start of
  // its current line and the viewer's pen (text space).
  struct TextState {
    bool open = false;
    std::string font;
    pdf_writer::Matrix matrix;
    bool invisible = false;
    bool inArray = false;   // a TJ array is open
    bool inString = false;  // and in it a string of glyph codes
    int decimals = 3;    // of positions in ems
    double step = 1e-3;  // the em's fraction they are rounded to
    double originX = 0.0, originY = 0.0;
    double lineX = 0.0, lineY = 0.0, penX = 0.0;
    double shiftX = 0.0;  // the current line's move by rounding
  } m_text;
};

}  // namespace pdf_export

#pragma once
// The operators of a PDF content stream, written compactly: numbers in short fixed form,
// graphics state (colours, width, caps, joins, dashes) written only when it changes, and the
// bytes handed to a sink in blocks so large pages stream into the compressor.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "writer/byte_sink.h"

namespace pdf_writer {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Rgb& a, const Rgb& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
  }
  friend bool operator!=(const Rgb& a, const Rgb& b) { return !(a == b); }
};

// Affine matrix [a b c d e f] as PDF writes it: x' = a x + c y + e, y' = b x + d y + f.
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};

enum class LineCap { kButt = 0, kRound = 1, kSquare = 2 };
enum class LineJoin { kMiter = 0, kRound = 1, kBevel = 2 };
enum class FillRule { kNonZero, kEvenOdd };

class ContentStream {
 public:
  // Coordinates are written with kCoordinateDecimals fractional digits of a point
  // (0.01 pt = 0.0035 mm).
  static constexpr int kCoordinateDecimals = 2;

  explicit ContentStream(ByteSink& sink);
  // Writes through block, a buffer the caller keeps from stream to stream (the pages of a
  // document): its allocation is most of a blank page's cost. It is handed back when the stream
  // ends; its contents mean nothing.
  ContentStream(ByteSink& sink, std::vector<char>& block);
  ~ContentStream();
  ContentStream(const ContentStream&) = delete;
  ContentStream& operator=(const ContentStream&) = delete;

  // Graphics state; each setter writes its operator only when the value differs from the state
  // in effect.
  void setStrokeColor(const Rgb& color);
  void setFillColor(const Rgb& color);
  void setLineWidth(double width);
  void setLineCap(LineCap cap);
  void setLineJoin(LineJoin join);
  // Dash lengths alternate on/off in points; an empty array is a solid line.
  void setDash(const std::vector<double>& lengths, double phase);

  // Path construction.
  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void curveTo(double x1, double y1, double x2, double y2, double x3, double y3);
  void rectangle(double x, double y, double width, double height);
  void closePath();

  // Path painting.
  void stroke();
  void fill(FillRule rule);
  void fillAndStroke(FillRule rule);
  void endPath();
  // Intersects the clip with the current path and ends it ("W n" / "W* n").
  void clip(FillRule rule);

  // q / Q: the cached state follows the save stack.
  void save();
  void restore();
  void concat(const Matrix& matrix);
  // Tm: the text matrix of the text object in progress.
  void setTextMatrix(const Matrix& matrix);
  // Paints the named XObject (name without the slash).
  void paintXObject(const std::string& name);
  // Raw operator text, for operators this class does not model (e.g. text objects).
  void writeRaw(const char* text, std::size_t length);
  void writeRaw(const std::string& text) { writeRaw(text.data(), text.size()); }
  void writeNumber(double value, int decimals = kCoordinateDecimals);
  // Takes back the space written after the last number (before a delimiter such as "<").
  void dropSpace() {
    if (m_used > 0 && m_block[m_used - 1] == ' ') --m_used;
  }

  // Hands the remaining bytes to the sink. Further writes are not allowed.
  void flush();
  std::uint64_t bytesWritten() const { return m_total + m_used; }

 private:
  struct State {
    bool hasStroke = false;
    bool hasFill = false;
    Rgb stroke;
    Rgb fill;
    double lineWidth = 1.0;
    LineCap cap = LineCap::kButt;
    LineJoin join = LineJoin::kMiter;
    std::vector<double> dash;
    double dashPhase = 0.0;
  };

  // Bytes go straight into a block (no per-call library copies); the block is handed to the
  // sink when an operator ends past kBlockSize. Room for one operator is always left.
  void reserve(std::size_t length) {
    if (m_used + length > m_block.size()) makeRoom(length);
  }
  // Grows the block (it starts small: most pages of a many-page document are short) up to its
  // full size, then drains it.
  void makeRoom(std::size_t length);
  void put(char ch) {
    reserve(1);
    m_block[m_used++] = ch;
  }
  void put(const char* text, std::size_t length) {
    reserve(length);
    char* out = &m_block[m_used];
    for (std::size_t i = 0; i < length; ++i) out[i] = text[i];
    m_used += length;
  }
  void putNumber(double value, int decimals);
  void putPoint(double x, double y);
  void putMatrix(const Matrix& matrix);
  void putColor(const Rgb& color, bool stroke);
  void endOperator(const char* op, std::size_t length);
  void drain();

  ByteSink& m_sink;
  std::vector<char> m_block;
  std::vector<char>* m_lender = nullptr;
  std::size_t m_used = 0;
  std::uint64_t m_total = 0;
  State m_state;
  std::vector<State> m_saved;
};

}  // namespace pdf_writer

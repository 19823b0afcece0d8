/*
 * Builds a content stream's text in m_block, formatting numbers in place, and hands filled blocks
 * to the sink. Each operator's operands are put first; endOperator() then appends the operator and
 * a newline, and drains once the block reaches kBlockSize. Graphics-state setters compare against
 * m_state, which save() and restore() push and pop along with q and Q, so a setting already in
 * effect writes nothing. flush() closes open saves and drains the rest, and the destructor hands a
 * lent block back to its owner.
 */
#include "writer/content_stream.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "writer/pdf_number.h"

namespace pdf_writer {
namespace {

constexpr std::size_t kBlockSize = 256 * 1024;
constexpr std::size_t kOperatorRoom = 4096;  // more than any modelled operator needs
// The first block holds twice one operator's room; makeRoom doubles it as needed up to kBlockSize
// + kOperatorRoom.
constexpr std::size_t kFirstBlockSize = 2 * kOperatorRoom;
constexpr int kWidthDecimals = 3;
constexpr int kColorDecimals = 3;

}  // namespace

ContentStream::ContentStream(ByteSink& sink) : m_sink(sink), m_block(kFirstBlockSize) {}

// The caller's vector is swapped in rather than copied, and swapped back in the destructor; a lent
// block smaller than kFirstBlockSize is enlarged.
ContentStream::ContentStream(ByteSink& sink, std::vector<char>& block) : m_sink(sink), m_lender(&block) {
  m_block.swap(block);
  if (m_block.size() < kFirstBlockSize) m_block.resize(kFirstBlockSize);
}

ContentStream::~ContentStream() {
  if (m_lender) m_lender->swap(m_block);
}

// Example: with a block of 8192, m_used 8000 and length 300, the size doubles to 16384. Once the
// size reaches 266240 (kBlockSize + kOperatorRoom) and the request still does not fit, the block
// is drained so that m_used restarts at 0.
void ContentStream::makeRoom(std::size_t length) {
  std::size_t size = m_block.size();
  while (m_used + length > size && size < kBlockSize + kOperatorRoom) {
    size = std::min(size * 2, kBlockSize + kOperatorRoom);
  }
  if (m_used + length > size) {
    drain();
    // After draining, a single request longer than the full block, such as a large writeRaw, gets
    // a block of its own length.
    size = std::max(size, length);
  }
  if (size > m_block.size()) m_block.resize(size);
}

void ContentStream::putNumber(double value, int decimals) {
  // formatNumber writes straight into the block, so 32 bytes are reserved first.
  reserve(32);
  m_used += formatNumber(value, decimals, &m_block[m_used]);
}

void ContentStream::writeNumber(double value, int decimals) {
  putNumber(value, decimals);
  put(' ');
}

void ContentStream::putPoint(double x, double y) {
  // Two numbers and two spaces are written under one reservation, without a capacity check per
  // character.
  reserve(64);
  char* text = &m_block[m_used];
  std::size_t length = formatNumber(x, kCoordinateDecimals, text);
  text[length++] = ' ';
  length += formatNumber(y, kCoordinateDecimals, text + length);
  text[length++] = ' ';
  m_used += length;
}

void ContentStream::endOperator(const char* op, std::size_t length) {
  put(op, length);
  put('\n');
  // Draining happens only between operators and only past kBlockSize; the kOperatorRoom kept above
  // that usually lets the next operator fit without a mid-operator drain.
  if (m_used >= kBlockSize) drain();
}

void ContentStream::drain() {
  if (m_used == 0) return;
  m_sink.write(m_block.data(), m_used);
  m_total += m_used;
  m_used = 0;
}

void ContentStream::putColor(const Rgb& color, bool stroke) {
  // A grey is one number instead of three.
  if (color.red == color.green && color.green == color.blue) {
    // For example, a red value of 128 gives 128/255 ≈ 0.50196, formatted with three decimals,
    // followed by a single g or G.
    putNumber(color.red / 255.0, kColorDecimals);
    put(' ');
    endOperator(stroke ? "G" : "g", 1);
    return;
  }
  putNumber(color.red / 255.0, kColorDecimals);
  put(' ');
  putNumber(color.green / 255.0, kColorDecimals);
  put(' ');
  putNumber(color.blue / 255.0, kColorDecimals);
  put(' ');
  endOperator(stroke ? "RG" : "rg", 2);
}

void ContentStream::setStrokeColor(const Rgb& color) {
  // hasStroke is false until the first call, so the first colour is always written, even black.
  if (m_state.hasStroke && m_state.stroke == color) return;
  m_state.hasStroke = true;
  m_state.stroke = color;
  putColor(color, true);
}

void ContentStream::setFillColor(const Rgb& color) {
  if (m_state.hasFill && m_state.fill == color) return;
  m_state.hasFill = true;
  m_state.fill = color;
  putColor(color, false);
}

void ContentStream::setLineWidth(double width) {
  // The negated test also catches NaN; both NaN and negative widths become 0.
  if (!(width >= 0.0)) width = 0.0;
  // Differences below 0.0005, half of the last written decimal, count as no change. The cached 1.0
  // matches the PDF default width.
  if (std::fabs(width - m_state.lineWidth) < 0.5e-3) return;
  m_state.lineWidth = width;
  putNumber(width, kWidthDecimals);
  put(' ');
  endOperator("w", 1);
}

void ContentStream::setLineCap(LineCap cap) {
  if (cap == m_state.cap) return;
  m_state.cap = cap;
  // The enum values 0 to 2 are the PDF operands themselves, written as one digit.
  put(static_cast<char>('0' + static_cast<int>(cap)));
  put(' ');
  endOperator("J", 1);
}

void ContentStream::setLineJoin(LineJoin join) {
  if (join == m_state.join) return;
  m_state.join = join;
  put(static_cast<char>('0' + static_cast<int>(join)));
  put(' ');
  endOperator("j", 1);
}

void ContentStream::setDash(const std::vector<double>& lengths, double phase) {
  // Two solid patterns are equal whatever their phase, because a solid pattern is written with
  // phase 0.
  if (lengths == m_state.dash && (lengths.empty() || phase == m_state.dashPhase)) return;
  m_state.dash = lengths;
  m_state.dashPhase = phase;
  put('[');
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    if (i != 0) put(' ');
    putNumber(lengths[i], kCoordinateDecimals);
  }
  put("] ", 2);
  putNumber(lengths.empty() ? 0.0 : phase, kCoordinateDecimals);
  put(' ');
  endOperator("d", 1);
}

void ContentStream::moveTo(double x, double y) {
  putPoint(x, y);
  endOperator("m", 1);
}

void ContentStream::lineTo(double x, double y) {
  putPoint(x, y);
  endOperator("l", 1);
}

void ContentStream::curveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
  putPoint(x1, y1);
  putPoint(x2, y2);
  putPoint(x3, y3);
  endOperator("c", 1);
}

void ContentStream::rectangle(double x, double y, double width, double height) {
  putPoint(x, y);
  // The second pair of re is width and height, formatted like coordinates.
  putPoint(width, height);
  endOperator("re", 2);
}

void ContentStream::closePath() { endOperator("h", 1); }
void ContentStream::stroke() { endOperator("S", 1); }
void ContentStream::endPath() { endOperator("n", 1); }

void ContentStream::fill(FillRule rule) {
  if (rule == FillRule::kEvenOdd) {
    endOperator("f*", 2);
  } else {
    endOperator("f", 1);
  }
}

void ContentStream::fillAndStroke(FillRule rule) {
  if (rule == FillRule::kEvenOdd) {
    endOperator("B*", 2);
  } else {
    endOperator("B", 1);
  }
}

void ContentStream::clip(FillRule rule) {
  if (rule == FillRule::kEvenOdd) {
    // W only marks the clip; the n that follows ends the path without painting it.
    endOperator("W* n", 4);
  } else {
    endOperator("W n", 3);
  }
}

void ContentStream::save() {
  // The state is pushed before q so that restore() brings back exactly the cached values that Q
  // restores in a viewer.
  m_saved.push_back(m_state);
  endOperator("q", 1);
}

void ContentStream::restore() {
  if (m_saved.empty()) return;  // an unbalanced Q would corrupt the page
  m_state = m_saved.back();
  m_saved.pop_back();
  endOperator("Q", 1);
}

void ContentStream::putMatrix(const Matrix& m) {
  reserve(200);
  char* text = &m_block[m_used];
  std::size_t length = 0;
  const double values[] = {m.a, m.b, m.c, m.d};
  for (double value : values) {
    // Entries a to d get six decimals for small scale and rotation terms; the translations e and f
    // get two more than coordinates.
    length += formatNumber(value, 6, text + length);
    text[length++] = ' ';
  }
  length += formatNumber(m.e, kCoordinateDecimals + 2, text + length);
  text[length++] = ' ';
  length += formatNumber(m.f, kCoordinateDecimals + 2, text + length);
  text[length++] = ' ';
  m_used += length;
}

void ContentStream::concat(const Matrix& m) {
  putMatrix(m);
  endOperator("cm", 2);
}

void ContentStream::setTextMatrix(const Matrix& m) {
  putMatrix(m);
  endOperator("Tm", 2);
}

void ContentStream::paintXObject(const std::string& name) {
  put('/');
  put(name.data(), name.size());
  put(' ');
  endOperator("Do", 2);
}

void ContentStream::writeRaw(const char* text, std::size_t length) {
  put(text, length);
  // Raw text bypasses endOperator, so it drains here on its own.
  if (m_used >= kBlockSize) drain();
}

void ContentStream::flush() {
  while (!m_saved.empty()) restore();
  drain();
}

}  // namespace pdf_writer

#include "ft_shape_font.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace TD_FONT {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kOctant = kPi / 4.0;
// The signature line ends with CR LF and an end-of-file byte; real ones are about 25 bytes.
constexpr std::size_t kMaxSignatureBytes = 64;
// Real shapes stay within a few hundred units of their origin; a pen beyond this has run away.
constexpr double kMaxCoordinate = 1e6;
// Positions a shape may push; the format allows four, a few more cost nothing.
constexpr std::size_t kMaxPushedPositions = 16;

// The 16 vector directions: east, then counter-clockwise in steps of half a unit on the square.
constexpr double kDirections[16][2] = {{1, 0},  {1, 0.5},   {1, 1},   {0.5, 1},   {0, 1},   {-0.5, 1},
                                       {-1, 1}, {-1, 0.5},  {-1, 0},  {-1, -0.5}, {-1, -1}, {-0.5, -1},
                                       {0, -1}, {0.5, -1},  {1, -1},  {1, -0.5}};

unsigned readUint16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<unsigned>(bytes[at]) | static_cast<unsigned>(bytes[at + 1]) << 8;
}
std::uint32_t readUint32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(readUint16(bytes, at)) | static_cast<std::uint32_t>(readUint16(bytes, at + 2)) << 16;
}
bool fits(const std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t length) {
  return at <= bytes.size() && length <= bytes.size() - at;
}

// Reads a shape's code bytes; reading past the end gives -1 and keeps giving it.
struct CodeCursor {
  const std::uint8_t* bytes = nullptr;
  std::size_t length = 0;
  std::size_t at = 0;

  int next() { return at < length ? bytes[at++] : -1; }
  int nextSigned() {
    int value = next();
    return value < 0 ? 0 : static_cast<int>(static_cast<std::int8_t>(value));
  }
  bool ended() const { return at >= length; }
};

}  // namespace

// Runs shape code into strokes. Positions are in font units; each code runs with a current
// scale (codes 3 and 4) and, inside a big font's placed primitives, a stretch per axis.
struct ShapeFont::Runner {
  const ShapeFont& font;
  GlyphOutline& out;
  double x = 0.0, y = 0.0;
  bool penDown = true;
  bool contourOpen = false;
  std::vector<std::pair<double, double>> pushed;
  int commands = 0;
  bool stopped = false;  // a bound was broken: the run ends and the shape is damaged

  Runner(const ShapeFont& shapeFont, GlyphOutline& outline) : font(shapeFont), out(outline) {}

  struct Frame {
    double scale = 1.0;
    double stretchX = 1.0;
    double stretchY = 1.0;
  };

  void emit(PathCommandKind kind, std::initializer_list<std::pair<double, double>> points) {
    PathCommand command;
    command.kind = kind;
    int index = 0;
    for (const auto& point : points) command.points[index++] = OdGePoint2d(point.first, point.second);
    out.commands.push_back(command);
    if (out.commands.size() >= kMaxStrokePoints) stopped = true;
  }

  static bool withinReach(double px, double py) { return std::fabs(px) <= kMaxCoordinate && std::fabs(py) <= kMaxCoordinate; }

  void beginStroke() {
    if (contourOpen) return;
    emit(PathCommandKind::kMoveTo, {{x, y}});
    ++out.contourCount;
    contourOpen = true;
  }

  // Moves the pen by a displacement in shape units, drawing when the pen is down.
  void moveBy(const Frame& frame, double dx, double dy) {
    const double toX = x + dx * frame.scale * frame.stretchX;
    const double toY = y + dy * frame.scale * frame.stretchY;
    if (!withinReach(toX, toY)) {
      stopped = true;
      return;
    }
    if (penDown && (toX != x || toY != y)) {
      beginStroke();
      emit(PathCommandKind::kLineTo, {{toX, toY}});
    } else if (!penDown) {
      contourOpen = false;
    }
    x = toX;
    y = toY;
  }

  // An arc of radius (shape units) from the pen, which lies on it at startAngle, sweeping
  // sweep radians (positive counter-clockwise); drawn as cubic pieces of at most a quarter turn.
  void arc(const Frame& frame, double radius, double startAngle, double sweep) {
    const double sx = frame.scale * frame.stretchX, sy = frame.scale * frame.stretchY;
    const double centerX = x - radius * std::cos(startAngle) * sx;
    const double centerY = y - radius * std::sin(startAngle) * sy;
    auto at = [&](double angle, double along) {
      return std::make_pair(centerX + radius * (std::cos(angle) - along * std::sin(angle)) * sx,
                            centerY + radius * (std::sin(angle) + along * std::cos(angle)) * sy);
    };
    const auto end = at(startAngle + sweep, 0.0);
    if (!withinReach(end.first, end.second) || !withinReach(centerX, centerY)) {
      stopped = true;
      return;
    }
    if (penDown && radius > 0.0 && sweep != 0.0) {
      beginStroke();
      const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (kPi / 2.0) - 1e-9)));
      const double step = sweep / pieces;
      const double handle = 4.0 / 3.0 * std::tan(step / 4.0);
      for (int i = 0; i < pieces; ++i) {
        const double a0 = startAngle + step * i, a1 = a0 + step;
        emit(PathCommandKind::kCubicTo, {at(a0, handle), at(a1, -handle), i + 1 == pieces ? end : at(a1, 0.0)});
      }
    } else if (!penDown) {
      contourOpen = false;
    }
    x = end.first;
    y = end.second;
  }

  // An arc from the pen to the pen moved by (dx, dy), bulging by bulge/127 of half the chord
  // (positive counter-clockwise); no bulge is a straight line.
  void bulgeArc(const Frame& frame, int dx, int dy, int bulgeByte) {
    if (bulgeByte == 0 || (dx == 0 && dy == 0)) {
      moveBy(frame, dx, dy);
      return;
    }
    const double bulge = bulgeByte / 127.0;
    const double chord = std::hypot(dx, dy);
    // The centre lies on the chord's left normal (for a positive bulge) at this distance from its middle.
    const double offset = chord / 2.0 * (1.0 - bulge * bulge) / (2.0 * bulge);
    const double centerX = dx / 2.0 - dy / chord * offset;
    const double centerY = dy / 2.0 + dx / chord * offset;
    const double radius = std::hypot(centerX, centerY);
    arc(frame, radius, std::atan2(-centerY, -centerX), 4.0 * std::atan(bulge));
  }

  // Octant byte: sign for clockwise, start octant in bits 4-6, octants spanned in bits 0-2 (0: 8).
  static void octants(int octantByte, bool& clockwise, int& start, int& count) {
    clockwise = octantByte < 0;
    const int magnitude = std::abs(octantByte);
    start = (magnitude >> 4) & 7;
    count = magnitude & 7;
    if (count == 0) count = 8;
  }

  // Runs one command; false when the shape ends (its end code, its bytes, or a budget).
  bool step(CodeCursor& code, Frame& frame, int depth, bool apply) {
    if (stopped || ++commands > kMaxCommands) {
      stopped = true;
      return false;
    }
    const int command = code.next();
    if (command <= 0) return false;
    if (command >= 0x10) {
      if (apply) moveBy(frame, kDirections[command & 15][0] * (command >> 4), kDirections[command & 15][1] * (command >> 4));
      return true;
    }
    switch (command) {
      case 1:
        if (apply) penDown = true;
        return true;
      case 2:
        if (apply) {
          penDown = false;
          contourOpen = false;
        }
        return true;
      case 3:
      case 4: {
        const int factor = code.next();
        if (!apply || factor <= 0) return factor >= 0;
        frame.scale = command == 3 ? frame.scale / factor : frame.scale * factor;
        return true;
      }
      case 5:
        if (apply && pushed.size() < kMaxPushedPositions) pushed.emplace_back(x, y);
        return true;
      case 6:
        if (apply && !pushed.empty()) {
          x = pushed.back().first;
          y = pushed.back().second;
          pushed.pop_back();
          contourOpen = false;
        }
        return true;
      case 7:
        return subshape(code, frame, depth, apply);
      case 8: {
        const int dx = code.nextSigned(), dy = code.nextSigned();
        if (apply) moveBy(frame, dx, dy);
        return true;
      }
      case 9:
      case 13:
        // Displacements (or bulged ones) until a (0,0) pair.
        while (!code.ended() && !stopped) {
          const int dx = code.nextSigned(), dy = code.nextSigned();
          if (dx == 0 && dy == 0) break;
          const int bulge = command == 13 ? code.nextSigned() : 0;
          if (apply) bulgeArc(frame, dx, dy, bulge);
          if (++commands > kMaxCommands) stopped = true;
        }
        return !stopped;
      case 10: {
        const int radius = std::max(0, code.next());
        const int octantByte = code.nextSigned();
        if (!apply) return true;
        bool clockwise = false;
        int start = 0, count = 0;
        octants(octantByte, clockwise, start, count);
        arc(frame, radius, start * kOctant, (clockwise ? -count : count) * kOctant);
        return true;
      }
      case 11: {
        const int startOffset = std::max(0, code.next()), endOffset = std::max(0, code.next());
        const int radius = std::max(0, code.next()) * 256 + std::max(0, code.next());
        const int octantByte = code.nextSigned();
        if (!apply) return true;
        bool clockwise = false;
        int start = 0, count = 0;
        octants(octantByte, clockwise, start, count);
        // Offsets are 256ths of an octant from the first octant's boundary and the last one's.
        const double sign = clockwise ? -1.0 : 1.0;
        const double from = (start + sign * startOffset / 256.0) * kOctant;
        const double to = (start + sign * (count - 1) + sign * endOffset / 256.0) * kOctant;
        double sweep = to - from;
        if (sign * sweep <= 0.0) sweep += sign * 2.0 * kPi;
        arc(frame, radius, from, sweep);
        return true;
      }
      case 12: {
        const int dx = code.nextSigned(), dy = code.nextSigned(), bulge = code.nextSigned();
        if (apply) bulgeArc(frame, dx, dy, bulge);
        return true;
      }
      case 14: {
        // The next command is for vertical text only; text here is laid out horizontally.
        Frame ignored = frame;
        step(code, ignored, depth, false);
        return !stopped;
      }
      default:
        return true;  // 15: no meaning; taken as nothing
    }
  }

  bool subshape(CodeCursor& code, Frame& frame, int depth, bool apply) {
    unsigned number = 0;
    bool placed = false;  // a big font's primitive, placed and stretched
    int baseX = 0, baseY = 0, width = 0, height = 0;
    switch (font.m_kind) {
      case ShapeFontKind::kNormal:
        number = static_cast<unsigned>(std::max(0, code.next()));
        break;
      case ShapeFontKind::kUnicode: {
        const int high = code.next(), low = code.next();
        number = static_cast<unsigned>(std::max(0, high)) << 8 | static_cast<unsigned>(std::max(0, low));
        break;
      }
      case ShapeFontKind::kBig: {
        const int first = code.next();
        if (first == 0) {
          const int high = code.next(), low = code.next();
          number = static_cast<unsigned>(std::max(0, high)) << 8 | static_cast<unsigned>(std::max(0, low));
          baseX = std::max(0, code.next());
          baseY = std::max(0, code.next());
          width = std::max(0, code.next());
          height = std::max(0, code.next());
          placed = true;
        } else {
          number = static_cast<unsigned>(std::max(0, first)) << 8 | static_cast<unsigned>(std::max(0, code.next()));
        }
        break;
      }
    }
    if (!apply) return true;
    if (depth + 1 > kMaxSubshapeDepth) {
      stopped = true;  // deeper than any real font nests: a cycle
      return false;
    }
    if (!placed) {
      runShape(number, frame, depth + 1);
      return !stopped;
    }
    // A primitive drawn in a width x height box at the base point, its font's height scaled to it.
    const double startX = x, startY = y;
    moveWithoutDrawing(frame, baseX, baseY);
    Frame primitive = frame;
    primitive.stretchX *= width / font.m_above;
    primitive.stretchY *= height / font.m_above;
    runShape(number, primitive, depth + 1);
    x = startX;
    y = startY;
    contourOpen = false;
    return !stopped;
  }

  void moveWithoutDrawing(const Frame& frame, double dx, double dy) {
    const bool wasDown = penDown;
    penDown = false;
    moveBy(frame, dx, dy);
    penDown = wasDown;
  }

  void runShape(unsigned number, Frame& frame, int depth) {
    auto found = font.m_shapes.find(number);
    if (number == 0 || found == font.m_shapes.end()) return;
    CodeCursor code{font.m_bytes.data() + found->second.offset, found->second.length, 0};
    while (step(code, frame, depth, true)) {
    }
  }
};

std::unique_ptr<ShapeFont> ShapeFont::load(const std::string& utf8Path) {
  std::ifstream file(utf8Path, std::ios::binary);
  if (!file) return nullptr;
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg();
  if (size <= 0 || static_cast<std::uint64_t>(size) > kMaxFileBytes) return nullptr;
  file.seekg(0, std::ios::beg);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) return nullptr;
  return parse(std::move(bytes));
}

std::unique_ptr<ShapeFont> ShapeFont::parse(std::vector<std::uint8_t> bytes) {
  if (bytes.size() > kMaxFileBytes) return nullptr;
  // The signature line: "<maker> <kind> <version>" then CR LF and 0x1A; only the kind matters.
  const std::size_t searched = std::min(bytes.size(), kMaxSignatureBytes);
  const auto endOfSignature = std::find(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(searched), 0x1A);
  if (endOfSignature == bytes.begin() + static_cast<std::ptrdiff_t>(searched)) return nullptr;
  std::string signature(bytes.begin(), endOfSignature);
  for (char& ch : signature) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  const std::size_t start = static_cast<std::size_t>(endOfSignature - bytes.begin()) + 1;

  std::unique_ptr<ShapeFont> font(new ShapeFont());
  font->m_bytes = std::move(bytes);
  bool read = false;
  if (signature.find(" shapes ") != std::string::npos) {
    font->m_kind = ShapeFontKind::kNormal;
    read = font->readNormal(start);
  } else if (signature.find(" bigfont ") != std::string::npos) {
    font->m_kind = ShapeFontKind::kBig;
    read = font->readBig(start);
  } else if (signature.find(" unifont ") != std::string::npos) {
    font->m_kind = ShapeFontKind::kUnicode;
    read = font->readUnicode(start);
  }
  if (!read || !font->readDescription()) return nullptr;
  return font;
}

bool ShapeFont::addShape(unsigned number, std::size_t offset, std::size_t length) {
  if (!fits(m_bytes, offset, length)) return false;
  // The stored bytes begin with the shape's name and its terminating 0.
  const auto begin = m_bytes.begin() + static_cast<std::ptrdiff_t>(offset);
  const auto nameEnd = std::find(begin, begin + static_cast<std::ptrdiff_t>(length), 0);
  if (nameEnd == begin + static_cast<std::ptrdiff_t>(length)) return false;
  const std::size_t nameLength = static_cast<std::size_t>(nameEnd - begin) + 1;
  m_shapes[number] = Span{offset + nameLength, length - nameLength};
  if (number == 0) m_name.assign(begin, nameEnd);
  return true;
}

// Three counts (first number, last number, shapes), the index of (number, length), then the
// shapes one after another.
bool ShapeFont::readNormal(std::size_t start) {
  if (!fits(m_bytes, start, 6)) return false;
  const unsigned count = readUint16(m_bytes, start + 4);
  std::size_t index = start + 6;
  if (!fits(m_bytes, index, static_cast<std::size_t>(count) * 4)) return false;
  std::size_t offset = index + static_cast<std::size_t>(count) * 4;
  for (unsigned i = 0; i < count; ++i, index += 4) {
    const unsigned length = readUint16(m_bytes, index + 2);
    if (!addShape(readUint16(m_bytes, index), offset, length)) return false;
    offset += length;
  }
  return true;
}

// The index's entry count, a second count, the escape ranges (their count, then first and last
// lead byte of each), and the index of (number, length, file offset).
bool ShapeFont::readBig(std::size_t start) {
  if (!fits(m_bytes, start, 6)) return false;
  const unsigned count = readUint16(m_bytes, start);
  const unsigned ranges = readUint16(m_bytes, start + 4);
  std::size_t at = start + 6;
  if (!fits(m_bytes, at, static_cast<std::size_t>(ranges) * 4)) return false;
  for (unsigned i = 0; i < ranges; ++i, at += 4) {
    m_escapeRanges.emplace_back(readUint16(m_bytes, at), readUint16(m_bytes, at + 2));
  }
  if (!fits(m_bytes, at, static_cast<std::size_t>(count) * 8)) return false;
  for (unsigned i = 0; i < count; ++i, at += 8) {
    const unsigned length = readUint16(m_bytes, at + 2);
    if (length == 0) continue;  // an unused entry
    if (!addShape(readUint16(m_bytes, at), readUint32(m_bytes, at + 4), length)) return false;
  }
  return true;
}

// The shape count (the description included), the description's length and bytes, then each
// shape as number, length and bytes.
bool ShapeFont::readUnicode(std::size_t start) {
  if (!fits(m_bytes, start, 6)) return false;
  const std::uint32_t count = readUint32(m_bytes, start);
  const unsigned descriptionLength = readUint16(m_bytes, start + 4);
  std::size_t at = start + 6;
  if (!addShape(0, at, descriptionLength)) return false;
  at += descriptionLength;
  for (std::uint32_t i = 1; i < count && at < m_bytes.size(); ++i) {
    if (!fits(m_bytes, at, 4)) return false;
    const unsigned number = readUint16(m_bytes, at);
    const unsigned length = readUint16(m_bytes, at + 2);
    if (!addShape(number, at + 4, length)) return false;
    at += 4 + static_cast<std::size_t>(length);
  }
  return true;
}

// Shape 0: above, below and modes (a big font's character height, 0, modes and width).
bool ShapeFont::readDescription() {
  auto found = m_shapes.find(0);
  if (found == m_shapes.end() || found->second.length < 2) return false;
  const std::uint8_t* description = m_bytes.data() + found->second.offset;
  m_above = description[0];
  m_below = m_kind == ShapeFontKind::kBig ? 0.0 : description[1];
  return m_above > 0.0;
}

std::vector<unsigned> ShapeFont::shapeNumbers() const {
  std::vector<unsigned> numbers;
  numbers.reserve(m_shapes.size());
  for (const auto& shape : m_shapes) {
    if (shape.first != 0) numbers.push_back(shape.first);
  }
  return numbers;
}

bool ShapeFont::isEscapeByte(unsigned byte) const {
  for (const auto& range : m_escapeRanges) {
    if (byte >= range.first && byte <= range.second) return true;
  }
  return false;
}

ShapeGlyph ShapeFont::glyph(unsigned number) const {
  ShapeGlyph glyph;
  glyph.strokes.stroked = true;
  if (!hasShape(number)) return glyph;
  Runner runner(*this, glyph.strokes);
  Runner::Frame frame;
  runner.runShape(number, frame, 0);
  // Glyph space: the font's height above the baseline is one unit.
  const double toGlyphSpace = 1.0 / m_above;
  for (PathCommand& command : glyph.strokes.commands) {
    for (OdGePoint2d& point : command.points) point = OdGePoint2d(point.x * toGlyphSpace, point.y * toGlyphSpace);
  }
  computeOutlineBounds(glyph.strokes);
  glyph.advanceX = runner.x * toGlyphSpace;
  glyph.advanceY = runner.y * toGlyphSpace;
  glyph.damaged = runner.stopped;
  return glyph;
}

}  // namespace TD_FONT

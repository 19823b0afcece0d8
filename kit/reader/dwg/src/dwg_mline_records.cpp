#include "dwg_mline_records.h"

namespace dwg {

namespace {

// Each vertex holds at least three points (three BDs each) and, per line, two counts.
constexpr std::size_t kMinimumVertexBits = 18;

void writeColor(int indexCode, const Color& color, RecordWriter& out) {
  if (color.hasRgb) {
    out.integer(420, color.rgb);
  } else {
    out.integer(indexCode, color.index);
  }
}

// The parameters of one line at one vertex: `countCode` the count, `valueCode` each value.
bool writeParameters(BitStream& d, int countCode, int valueCode, RecordWriter& out) {
  const std::uint16_t count = static_cast<std::uint16_t>(d.readBitShort());
  if (!d.canHold(count, 2)) return false;
  out.integer(countCode, count);
  for (std::uint16_t i = 0; i < count; ++i) out.real(valueCode, d.readBitDouble());
  return true;
}

// The flags of the file's style in DXF's order (some bits trade places).
int dxfStyleFlags(int stored) {
  static constexpr int kMoves[][2] = {{1, 2}, {2, 1}, {16, 16}, {32, 64}, {64, 32}, {256, 256}, {512, 1024}, {1024, 512}};
  int flags = 0;
  for (const auto& move : kMoves) {
    if (stored & move[0]) flags |= move[1];
  }
  return flags;
}

}  // namespace

bool writeMline(BitStream& d, BitStream& handles, std::uint64_t handle, RecordWriter& out) {
  out.real(40, d.readBitDouble());
  out.integer(70, d.readRawChar());  // justification
  out.point(10, d.readBitPoint3());
  out.extrusion(d.readBitPoint3());
  out.integer(71, d.readBitShort());  // open (1) or closed (3)
  const std::uint8_t lines = d.readRawChar();
  const std::uint16_t vertices = static_cast<std::uint16_t>(d.readBitShort());
  if (!d.canHold(vertices, kMinimumVertexBits)) return false;
  out.integer(73, lines);
  out.integer(72, vertices);
  for (std::uint16_t vertex = 0; vertex < vertices; ++vertex) {
    out.point(11, d.readBitPoint3());
    out.point(12, d.readBitPoint3());
    out.point(13, d.readBitPoint3());
    for (std::uint8_t line = 0; line < lines; ++line) {
      if (!writeParameters(d, 74, 41, out) || !writeParameters(d, 75, 42, out)) return false;
    }
  }
  const std::uint64_t style = handles.readHandle().absolute(handle);
  if (style != 0) out.handle(340, style);
  return !d.overrun() && !handles.overrun();
}

bool writeMlineStyle(const ObjectFrame& frame, const ObjectContext& context, RecordWriter& out) {
  BitStream d = frame.data;
  BitStream handles = frame.handles;
  std::string text;
  out.begin("MLINESTYLE");
  out.handle(5, frame.handle);
  d.readText(text);
  out.text(2, text);
  d.readText(text);  // description
  out.integer(70, dxfStyleFlags(d.readBitShort()));
  writeColor(62, d.readColor(), out);
  d.readBitDouble();  // start and end angles
  d.readBitDouble();
  const std::uint8_t lines = d.readRawChar();
  out.integer(71, lines);
  for (std::uint8_t line = 0; line < lines; ++line) {
    out.real(49, d.readBitDouble());
    writeColor(62, d.readColor(), out);
    // Before R2018 a linetype index, which names no record: the element keeps its layer's.
    if (context.version < Version::kR2018) {
      d.readBitShort();
      continue;
    }
    const std::string_view linetype = context.nameOf(handles.readHandle().absolute(frame.handle));
    if (!linetype.empty()) out.text(6, linetype);
  }
  return !d.overrun() && !handles.overrun();
}

}  // namespace dwg

/*
 * Writes dictionary, layout and draw-order records from an opened frame. Each function reads
 * copies of the frame's streams, so the frame can be read again. Every stored field is read in
 * order, and some are written while the rest are discarded.
 */
#include "dwg_object_records.h"

namespace dwg {

namespace {

constexpr std::uint32_t kMaxDictionaryEntries = 1u << 24;

}  // namespace

bool writeDictionary(const ObjectFrame& frame, const ObjectContext& context, RecordWriter& writer) {
  BitStream data = frame.data;
  BitStream handles = frame.handles;
  const std::uint32_t count = static_cast<std::uint32_t>(data.readBitLong());
  // R14 has one extra byte here, and R2000+ have a cloning value and a hard-owner byte; these are
  // read only to reach the entries.
  if (context.version == Version::kR14) data.readRawChar();
  if (context.version >= Version::kR2000) {
    data.readBitShort();  // cloning
    data.readRawChar();   // hard owner
  }
  // Each entry needs at least two bits of data, so a count too large for the rest of the stream
  // fails before anything is written.
  if (count > kMaxDictionaryEntries || !data.canHold(count, 2)) return false;
  writer.begin("DICTIONARY");
  writer.handle(5, frame.handle);
  std::string name;
  for (std::uint32_t i = 0; i < count; ++i) {
    data.readText(name);
    // Names come from the data stream and their handles from the handle stream, in the same order,
    // and are written as pairs of groups 3 and 350.
    const std::uint64_t entry = handles.readHandle().absolute(frame.handle);
    writer.text(3, name);
    writer.handle(350, entry);
  }
  return !data.overrun() && !handles.overrun();
}

bool writeLayout(const ObjectFrame& frame, const ObjectContext& context, RecordWriter& out) {
  BitStream d = frame.data;
  BitStream handles = frame.handles;
  std::string text;
  out.begin("LAYOUT");
  out.handle(5, frame.handle);
  out.text(100, "AcDbPlotSettings");
  // Values that are not written are still read, because dropping any read would shift every later
  // field.
  d.readText(text);
  out.text(1, text);
  d.readText(text);
  out.text(2, text);
  out.integer(70, d.readBitShort());
  for (int code = 40; code <= 45; ++code) out.real(code, d.readBitDouble());
  d.readText(text);
  out.text(4, text);
  const Point2 origin = d.readBitPoint2();
  out.real(46, origin.x);
  out.real(47, origin.y);
  out.integer(72, d.readBitShort());
  out.integer(73, d.readBitShort());
  out.integer(74, d.readBitShort());
  const Point2 windowMin = d.readBitPoint2();
  const Point2 windowMax = d.readBitPoint2();
  out.real(48, windowMin.x);
  out.real(49, windowMin.y);
  out.real(140, windowMax.x);
  out.real(141, windowMax.y);
  // Before R2004 a code-page text is stored here for group 6; later versions store none.
  if (context.version < Version::kR2004) {
    d.readCodePageText(text);
    out.text(6, text);
  }
  out.real(142, d.readBitDouble());
  out.real(143, d.readBitDouble());
  d.readText(text);
  out.text(7, text);
  out.integer(75, d.readBitShort());
  out.real(147, d.readBitDouble());
  d.readBitPoint2();  // paper image origin
  if (context.version >= Version::kR2004) {
    d.readBitShort();
    d.readBitShort();
    out.integer(78, d.readBitShort());
  }
  out.text(100, "AcDbLayout");
  d.readText(text);
  out.text(1, text);
  out.integer(71, d.readBitLong());
  out.integer(70, d.readBitShort());
  d.readBitPoint3();  // UCS origin
  out.point(10, d.readRawPoint2());
  out.point(11, d.readRawPoint2());
  out.point(12, d.readBitPoint3());
  d.readBitPoint3();
  d.readBitPoint3();
  d.readBitDouble();
  d.readBitShort();
  out.point(14, d.readBitPoint3());
  out.point(15, d.readBitPoint3());
  if (context.version >= Version::kR2004) d.readBitLong();  // viewports (stored as BL, not RL)
  if (context.version >= Version::kR2004) handles.readHandle();  // plot view
  if (context.version >= Version::kR2007) handles.readHandle();  // visual style
  // The plot-view and visual-style handles are read only to reach the last handle, which becomes
  // group 330.
  out.handle(330, handles.readHandle().absolute(frame.handle));
  return !d.overrun() && !handles.overrun();
}

bool writeSortentsTable(const ObjectFrame& frame, RecordWriter& out) {
  BitStream data = frame.data;
  BitStream handles = frame.handles;
  const std::uint32_t count = static_cast<std::uint32_t>(data.readBitLong());
  // A sort handle takes at least a byte of data, an entity handle a byte of handles.
  if (!data.canHold(count, 8) || !handles.canHold(count, 8)) return false;
  out.begin("SORTENTSTABLE");
  out.handle(5, frame.handle);
  out.text(100, "AcDbSortentsTable");
  // The first handle in the handle stream is written as the owner, group 330, before any entry.
  out.handle(330, handles.readHandle().absolute(frame.handle));
  for (std::uint32_t i = 0; i < count; ++i) {
    // Sort handles are taken as stored, not made absolute against the table's handle.
    const std::uint64_t sortHandle = data.readHandle().value;
    out.handle(331, handles.readHandle().absolute(frame.handle));
    // Each entry writes the entity as group 331, then its sort handle as group 5.
    out.handle(5, sortHandle);
  }
  return !data.overrun() && !handles.overrun();
}

}  // namespace dwg

/*
 * Decodes DWG table records (layers, linetypes, text styles, viewports, dimension styles), the
 * control objects listing them, application ids and block headers, and writes the table records as
 * DXF groups. Each reader copies the frame's data and handle streams, reads every field in the
 * order the version fixes, and then writes through beginEntry and the writer's group calls.
 * Success is judged once, at the end, by the streams' overrun flags, so a read past the end is
 * caught there rather than at each step. writeTableRecord dispatches by object type and notes the
 * record's name in context.names only after a successful read.
 */
#include "dwg_table_records.h"

#include "dwg_object_types.h"
#include "dxf_extended_data.h"

namespace dwg {

namespace {

// Turns stored radians into the degrees DXF uses for angles (STYLE 50, VPORT 51).
constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;
// Upper bound on a control object's count (16,777,216), so a damaged count cannot drive a huge
// reserve.
constexpr std::uint32_t kMaxEntries = 1u << 24;

// Name and the xref flags every table record starts with; the 70 flags of the xref bits.
int readEntryName(BitStream& data, std::string& name) {
  data.readText(name);
  // Unused fields are still read because every later field is found by position alone.
  const bool bit64 = data.readBit();
  if (data.version() < Version::kR2007) data.readBitShort();  // xref index + 1 (gone from R2007)
  const bool dependent = data.readBit();
  // Builds the 70 flags from the two bits: both set gives 64 | 16 = 80, neither gives 0.
  return (bit64 ? 64 : 0) | (dependent ? 16 : 0);
}

// The groups every table record's DXF starts with: its type (a literal), handle, name and 70
// flags. DIMSTYLE gives its handle in 105 where the other tables use 5.
void beginEntry(RecordWriter& out, std::string_view type, const ObjectFrame& frame, const std::string& name, int flags,
                int handleCode = 5) {
  // The order is fixed for every table: type, handle, name, then 70 flags.
  out.begin(type);
  out.handle(handleCode, frame.handle);
  out.text(2, name);
  out.integer(70, flags);
}

bool writeLayer(const ObjectFrame& frame, ObjectContext& context, RecordWriter& out, std::string& name) {
  // Copies are read because the frame is const and each read advances a stream position.
  BitStream data = frame.data;
  BitStream handles = frame.handles;
  int flags = readEntryName(data, name);
  bool on = true;
  bool plottable = true;
  // -3 is DXF's Default lineweight; it stays so before R2000, which stores no lineweight.
  int lineweight = -3;
  if (context.version >= Version::kR2000) {
    // R2000+ packs the switches into one bitshort: bits 1, 4 and 8 map to 70 flags 1, 2 and 4, bit
    // 2 marks an off layer, bit 16 plotting, and bits 5 to 9 a lineweight index.
    const std::int16_t values = data.readBitShort();
    if (values & 1) flags |= 1;
    on = (values & 2) == 0;  // the bit marks a layer that is off (checked against the DXF of the same drawings)
    if (values & 4) flags |= 2;
    if (values & 8) flags |= 4;
    plottable = (values & 16) != 0;
    // Example: values 0xC0 gives (0xC0 & 0x3E0) >> 5 = 6, so kLineweights[6] = 20; 29 gives -1
    // (ByLayer), 30 gives -2 (ByBlock), any other index from 24 up gives -3.
    const int stored = (values & 0x3E0) >> 5;
    static constexpr int kLineweights[] = {0,  5,  9,  13, 15, 18, 20,  25,  30,  35,  40,  50,
                                           53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
    lineweight = stored < 24 ? kLineweights[stored] : (stored == 29 ? -1 : stored == 30 ? -2 : -3);
  } else {
    // Before R2000 the same switches come as four separate bits, in the same order.
    if (data.readBit()) flags |= 1;
    on = !data.readBit();  // set on a layer that is off, as in R2000 (checked on the samples)
    if (data.readBit()) flags |= 2;
    if (data.readBit()) flags |= 4;
  }
  const Color color = data.readColor();
  // The handle stream order is fixed: xref block, plot style (R2000+), material (R2007+), then
  // linetype; skipping one would read the wrong handle as the linetype.
  handles.readHandle();  // xref block
  if (context.version >= Version::kR2000) handles.readHandle();  // plot style
  if (context.version >= Version::kR2007) handles.readHandle();  // material
  // The stored handle may be relative, so it is resolved against the record's own handle.
  const std::uint64_t linetype = handles.readHandle().absolute(frame.handle);
  beginEntry(out, "LAYER", frame, name, flags);
  // Indexes outside 1..255 (such as 0 or 256) fall back to 7; an off layer is written negative, so
  // index 3 on an off layer gives 62 = -3.
  const int index = color.index >= 1 && color.index <= 255 ? color.index : 7;
  out.integer(62, on ? index : -index);
  if (color.hasRgb) out.integer(420, color.rgb);
  const std::string_view linetypeName = context.nameOf(linetype);
  // When nameOf gives an empty name for the linetype handle, "Continuous" is written instead.
  out.text(6, linetypeName.empty() ? std::string_view("Continuous") : linetypeName);
  if (context.version >= Version::kR2000) {
    out.integer(290, plottable ? 1 : 0);
    out.integer(370, lineweight);
  }
  return !data.overrun() && !handles.overrun();
}

bool writeLinetype(const ObjectFrame& frame, ObjectContext& context, RecordWriter& out, std::string& name) {
  BitStream data = frame.data;
  const int flags = readEntryName(data, name);
  std::string description;
  data.readText(description);
  // The total pattern length is read before the dash count, though both are written only after
  // beginEntry.
  const double length = data.readBitDouble();
  data.readRawChar();  // alignment
  const std::uint8_t dashes = data.readRawChar();
  beginEntry(out, "LTYPE", frame, name, flags);
  out.text(3, description);
  // Group 72 is always the alignment code 65 ('A').
  out.integer(72, 65);
  out.integer(73, dashes);
  out.real(40, length);
  // The dash count is a raw byte, so at most 255 passes; only each dash length reaches group 49,
  // the other fields are read just to move past them.
  for (unsigned i = 0; i < dashes; ++i) {
    out.real(49, data.readBitDouble());
    data.readBitShort();   // shape code
    data.readRawDouble();  // offsets
    data.readRawDouble();
    data.readBitDouble();  // scale
    data.readBitDouble();  // rotation
    data.readBitShort();   // shape flags
  }
  (void)context;
  return !data.overrun();
}

bool writeTextStyle(const ObjectFrame& frame, RecordWriter& out, std::string& name) {
  BitStream data = frame.data;
  int flags = readEntryName(data, name);
  // These two bits are added onto the flags from readEntryName: vertical gives 4, shape file gives
  // 1.
  if (data.readBit()) flags |= 4;  // vertical
  if (data.readBit()) flags |= 1;  // shape file
  const double height = data.readBitDouble();
  const double width = data.readBitDouble();
  const double oblique = data.readBitDouble();
  const std::uint8_t generation = data.readRawChar();
  const double lastHeight = data.readBitDouble();
  std::string font, bigFont;
  data.readText(font);
  data.readText(bigFont);
  beginEntry(out, "STYLE", frame, name, flags);
  out.real(40, height);
  out.real(41, width);
  // Example: an oblique angle of 0.2618 radians is written as about 15 degrees.
  out.real(50, oblique * kDegreesPerRadian);
  out.integer(71, generation);
  out.real(42, lastHeight);
  out.text(3, font);
  out.text(4, bigFont);
  return !data.overrun();
}

bool writeViewportRecord(const ObjectFrame& frame, ObjectContext& context, RecordWriter& out, std::string& name) {
  BitStream data = frame.data;
  const int flags = readEntryName(data, name);
  const double height = data.readBitDouble();
  // Group 41 is derived as aspect / height: height 10 with stored 16 gives 1.6; a zero height
  // gives 1.0 instead of a division by zero.
  const double aspect = data.readBitDouble();  // stored as aspect times height
  const Point2 center = data.readRawPoint2();
  const Point3 target = data.readBitPoint3();
  const Point3 direction = data.readBitPoint3();
  const double twist = data.readBitDouble();
  const double lens = data.readBitDouble();
  data.readBitDouble();  // front clip
  data.readBitDouble();  // back clip
  // Front and back clip, the view mode bits, render mode and the R2007+ lighting are read and
  // dropped so that the two corner points after them are found.
  for (int i = 0; i < 4; ++i) data.readBit();  // view mode
  if (context.version >= Version::kR2000) data.readRawChar();  // render mode
  if (context.version >= Version::kR2007) {  // version-dependent lighting
    data.readBit();
    data.readRawChar();
    data.readBitDouble();
    data.readBitDouble();
    data.readColor();
  }
  // The corners are stored after all the view fields but are written first, as groups 10 and 11.
  const Point2 lowerLeft = data.readRawPoint2();
  const Point2 upperRight = data.readRawPoint2();
  beginEntry(out, "VPORT", frame, name, flags);
  out.point(10, lowerLeft);
  out.point(11, upperRight);
  out.point(12, center);
  out.point(16, direction);
  out.point(17, target);
  out.real(40, height);
  out.real(41, height != 0.0 ? aspect / height : 1.0);
  out.real(42, lens);
  out.real(51, twist * kDegreesPerRadian);
  return !data.overrun();
}

// What leaders take from a dimension style: DIMSCALE, DIMASZ and (R2000+) the leader's arrow
// block. The fields before them differ: R13-R14 store the switches first, R2000+ two texts.
bool writeDimensionStyle(const ObjectFrame& frame, ObjectContext& context, RecordWriter& out, std::string& name) {
  // Only DIMSCALE, DIMASZ and the leader arrow handle are kept; every field before them is read
  // and dropped.
  BitStream data = frame.data;
  BitStream handles = frame.handles;
  const int flags = readEntryName(data, name);
  if (context.version >= Version::kR2000) {
    std::string skipped;
    data.readText(skipped);  // DIMPOST
    data.readText(skipped);  // DIMAPOST
  } else {
    for (int i = 0; i < 11; ++i) data.readBit();  // DIMTOL ... DIMSOXD
    data.readRawChar();                           // DIMALTD
    data.readRawChar();                           // DIMZIN
    data.readBit();                               // DIMSD1
    data.readBit();                               // DIMSD2
    for (int i = 0; i < 3; ++i) data.readRawChar();  // DIMTOLJ, DIMJUST, DIMFIT
    data.readBit();                                  // DIMUPT
    for (int i = 0; i < 4; ++i) data.readRawChar();  // DIMTZIN, DIMALTZ, DIMALTTZ, DIMTAD
    for (int i = 0; i < 6; ++i) data.readBitShort();  // DIMUNIT ... DIMALTTD
  }
  // Whichever version branch ran, DIMSCALE and DIMASZ follow it directly.
  const double scale = data.readBitDouble();
  const double arrowSize = data.readBitDouble();
  // Stays 0 before R2000, and group 341 is written only for a nonzero handle.
  std::uint64_t leaderBlock = 0;
  handles.readHandle();  // xref block
  handles.readHandle();  // DIMTXSTY
  if (context.version >= Version::kR2000) leaderBlock = handles.readHandle().absolute(frame.handle);
  // DIMSTYLE takes its handle in group 105 rather than 5.
  beginEntry(out, "DIMSTYLE", frame, name, flags, 105);
  out.real(40, scale);
  out.real(41, arrowSize);
  if (leaderBlock != 0) out.handle(341, leaderBlock);
  return !data.overrun() && !handles.overrun();
}

}  // namespace

// The count comes from the data stream and the handles from the handle stream; null handles are
// left out, so entries can end up shorter than count + extra.
bool readControlEntries(std::uint64_t controlHandle, const ObjectContext& context, std::vector<std::uint64_t>& entries) {
  ObjectFrame frame;
  if (!context.open(controlHandle, frame)) return false;
  const std::uint32_t count = static_cast<std::uint32_t>(frame.data.readBitLong());
  // Block control: model and paper space follow; linetype control: ByLayer and ByBlock.
  const std::uint32_t extra = frame.type == kBlockControl || frame.type == kLinetypeControl ? 2 : 0;
  // The count is checked before anything is reserved; with count at most 2^24, count + extra
  // cannot overflow.
  if (count > kMaxEntries || !frame.handles.canHold(count + extra, 8)) return false;
  entries.reserve(count + extra);
  for (std::uint32_t i = 0; i < count + extra; ++i) {
    const std::uint64_t handle = frame.handles.readHandle().absolute(frame.handle);
    // A zero handle is skipped but still consumed, so the handles after it stay in step.
    if (handle != 0) entries.push_back(handle);
  }
  return !frame.data.overrun() && !frame.handles.overrun();
}

bool writeTableRecord(const ObjectFrame& frame, ObjectContext& context, RecordWriter& writer) {
  std::string name;
  bool written = false;
  switch (frame.type) {
    case kLayer: written = writeLayer(frame, context, writer, name); break;
    case kLinetype: written = writeLinetype(frame, context, writer, name); break;
    case kStyle: written = writeTextStyle(frame, writer, name); break;
    case kVport: written = writeViewportRecord(frame, context, writer, name); break;
    case kDimStyle: written = writeDimensionStyle(frame, context, writer, name); break;
    // Types other than the five table records return false without writing anything.
    default: return false;
  }
  if (!written) return false;
  // The name is noted only on success; a later record with the same handle replaces it.
  context.names[frame.handle] = name;
  return true;
}

void readKeptApplications(std::uint64_t appIdControl, ObjectContext& context) {
  std::vector<std::uint64_t> entries;
  // A damaged control object leaves keptApplications untouched.
  if (!readControlEntries(appIdControl, context, entries)) return;
  for (std::uint64_t entry : entries) {
    ObjectFrame frame;
    // Entries that do not open or are not application records are passed over.
    if (!context.open(entry, frame) || frame.type != kAppId) continue;
    std::string name;
    // Only the name is needed; the flags are dropped, and the local frame's stream is read
    // directly.
    readEntryName(frame.data, name);
    // The entry is keyed by the application record's handle, and added only when the name read
    // stayed in bounds and dxf::keepsExtendedDataOf accepts it.
    if (!frame.data.overrun() && dxf::keepsExtendedDataOf(name)) context.keptApplications[entry] = name;
  }
}

bool readBlockHeader(const ObjectFrame& frame, const ObjectContext& context, BlockHeader& header) {
  if (frame.type != kBlockHeader) return false;
  BitStream data = frame.data;
  BitStream handles = frame.handles;
  header.handle = frame.handle;
  // The header keeps the name but drops the xref flags.
  readEntryName(data, header.name);
  header.anonymous = data.readBit();
  data.readBit();  // has attribute definitions
  const bool xref = data.readBit();
  const bool overlaid = data.readBit();
  if (context.version >= Version::kR2000) data.readBit();  // loaded
  std::uint32_t owned = 0;
  // Only R2004+ stores a count of owned entities; it is used later to step over their handles.
  if (context.version >= Version::kR2004) owned = static_cast<std::uint32_t>(data.readBitLong());
  header.origin = data.readBitPoint3();
  data.readText(header.xrefPath);
  std::uint32_t inserts = 0;
  if (context.version >= Version::kR2000) {
    while (data.readRawChar() != 0 && !data.overrun()) ++inserts;
    data.readText(header.description);
    const std::uint32_t preview = static_cast<std::uint32_t>(data.readBitLong());
    // The preview length is in bytes, so preview * 8 bits are skipped once the stream is known to
    // hold them.
    if (!data.canHold(preview, 8)) return false;
    data.seek(data.position() + static_cast<std::size_t>(preview) * 8);
  }
  handles.readHandle();  // null
  header.blockEntity = handles.readHandle().absolute(frame.handle);
  // Before R2004, first and last entity handles are present only for a block that is neither an
  // xref nor overlaid; from R2004 the owned entity handles are listed instead and skipped.
  if (context.version < Version::kR2004) {
    if (!xref && !overlaid) {
      header.firstEntity = handles.readHandle().absolute(frame.handle);
      header.lastEntity = handles.readHandle().absolute(frame.handle);
    }
  } else {
    if (!handles.canHold(owned, 8)) return false;
    for (std::uint32_t i = 0; i < owned; ++i) handles.readHandle();
  }
  header.endBlockEntity = handles.readHandle().absolute(frame.handle);
  if (context.version >= Version::kR2000) {
    if (!handles.canHold(inserts, 8)) return false;
    // Each insert counted earlier has one handle here; they are skipped to reach the layout
    // handle.
    for (std::uint32_t i = 0; i < inserts; ++i) handles.readHandle();
    header.layout = handles.readHandle().absolute(frame.handle);
  }
  // A header with an empty name counts as damaged.
  return !data.overrun() && !handles.overrun() && !header.name.empty();
}

}  // namespace dwg

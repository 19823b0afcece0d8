/*
 * Turns an object's extended data into DXF-style groups. writeApplications walks the blocks that
 * start at the frame's extended-data position: each is a bit-short byte size, an application
 * handle, then that many bytes of items. It hands each item to writeItem, which maps the item's
 * one-byte code to a group code. The two public functions differ only in how they name an
 * application: writeExtendedData opens its record through the context, while writeKeptExtendedData
 * looks it up in context.keptApplications and skips the block when it is absent. A zero size, an
 * overrun or an unknown item code ends the walk, and the groups already written stay.
 */
#include "dwg_extended_data.h"

#include <optional>
#include <string>

namespace dwg {

namespace {

// The name of the application record `handle` (its first text), empty when it does not open.
std::string applicationName(const ObjectContext& context, std::uint64_t handle) {
  ObjectFrame frame;
  std::string name;
  // When open fails the name stays empty, and writeExtendedData still writes it as an empty 1001
  // group, because its lambda always returns a value.
  if (context.open(handle, frame)) frame.data.readText(name);
  return name;
}

std::uint64_t readEightByteHandle(BitStream& data) {
  std::uint64_t value = 0;
  // The first byte read becomes the most significant one; for example, bytes 00 00 00 00 00 00 01
  // 02 give 0x0102.
  for (int i = 0; i < 8; ++i) value = (value << 8) | data.readRawChar();
  return value;
}

void readString(BitStream& data, Version version, std::string& text) {
  text.clear();
  if (version >= Version::kR2007) {
    // UTF-16 units, given on as UTF-8 like every other text of these versions.
    const std::uint16_t length = static_cast<std::uint16_t>(data.readRawShort());
    // The length counts 16-bit units and has already been consumed; if fewer than length×16 bits
    // remain, the text is left empty.
    if (data.canHold(length, 16)) data.readUnicodeUnits(length, text);
    return;
  }
  // Older versions store one length byte, then a code page short that is read and dropped, then
  // that many raw bytes kept as they are.
  const std::uint8_t length = data.readRawChar();
  data.readRawShort();  // code page
  text.resize(length);
  data.readBytes(reinterpret_cast<std::uint8_t*>(text.data()), length);
}

// One item; false when its code is not one the format has.
bool writeItem(BitStream& data, Version version, RecordWriter& out, std::string& text) {
  const std::uint8_t code = data.readRawChar();
  switch (code) {
    // Most item codes map to group 1000 + code, so text (code 0) becomes 1000 and, further down,
    // code 11 becomes 1011 and code 40 becomes 1040.
    case 0: readString(data, version, text); out.text(1000, text); return true;
    // A zero byte opens a list and any other value closes it.
    case 2: out.text(1002, data.readRawChar() == 0 ? "{" : "}"); return true;
    case 3: case 5: out.handle(1000 + code, readEightByteHandle(data)); return true;
    case 4: {
      const std::uint8_t length = data.readRawChar();
      // Binary chunks are passed over, and no group is written for them.
      data.readBytes(nullptr, length);
      return true;
    }
    case 10: case 11: case 12: case 13: out.point(1000 + code, data.readRawPoint3()); return true;
    case 40: case 41: case 42: out.real(1000 + code, data.readRawDouble()); return true;
    case 70: out.integer(1070, data.readRawShort()); return true;
    case 71: out.integer(1071, data.readRawLong()); return true;
    default: return false;
  }
}

// Writes the data of each application whose name `nameOf` gives (skipping those it gives none
// for).
template <typename NameOf>
void writeApplications(const ObjectFrame& frame, const ObjectContext& context, RecordWriter& out, NameOf nameOf) {
  // This is a copy, so seeking and reading leave the const frame's stream where it was.
  BitStream data = frame.data;
  data.seek(frame.extendedDataPosition);
  std::string text;
  for (;;) {
    // A zero size marks the end of the block list.
    const std::uint16_t size = static_cast<std::uint16_t>(data.readBitShort());
    if (size == 0 || data.overrun()) return;
    // The application handle is resolved against the object's own handle.
    const std::uint64_t application = data.readHandle().absolute(frame.handle);
    if (!data.canHold(size, 8)) return;
    // The end is measured in bits; for example, size 12 read at bit 200 gives an end of 296.
    const std::size_t end = data.position() + static_cast<std::size_t>(size) * 8;
    const std::optional<std::string> name = nameOf(application);
    if (!name) {
      // Applications without a name are jumped over whole; none of their items are read.
      data.seek(end);
      continue;
    }
    out.text(1001, *name);
    while (data.position() < end) {
      // A failing item, or one running past its block's end, stops the whole walk and not just
      // this block.
      if (!writeItem(data, context.version, out, text) || data.overrun() || data.position() > end) return;
    }
  }
}

}  // namespace

void writeExtendedData(const ObjectFrame& frame, const ObjectContext& context, RecordWriter& out) {
  writeApplications(frame, context, out, [&context](std::uint64_t application) -> std::optional<std::string> {
    return applicationName(context, application);
  });
}

void writeKeptExtendedData(const ObjectFrame& frame, const ObjectContext& context, RecordWriter& out) {
  if (context.keptApplications.empty()) return;
  writeApplications(frame, context, out, [&context](std::uint64_t application) -> std::optional<std::string> {
    const auto found = context.keptApplications.find(application);
    if (found == context.keptApplications.end()) return std::nullopt;
    return found->second;
  });
}

}  // namespace dwg

#include "dwg_embedded_mtext.h"

#include <string>

namespace dwg {

namespace {

constexpr std::uint32_t kBackgroundFill = 0x01, kTextFrame = 0x10;
constexpr std::int16_t kDynamicColumns = 2;

// Entity mode to lineweight, as the common entity data of an R2013+ entity stores them.
void skipEntityFields(BitStream& d) {
  d.readBitPair();   // entity mode
  d.readBitLong();   // reactors (their handles are in the handle stream)
  d.readBit();       // no extension dictionary
  d.readBit();       // data-store binary data
  d.readEntityColor();
  d.readBitDouble();  // linetype scale
  d.readBitPair();    // linetype flags
  d.readBitPair();    // plot style flags
  d.readBitPair();    // material flags
  d.readRawChar();    // shadow flags
  d.readBit();        // full, face and edge visual styles
  d.readBit();
  d.readBit();
  d.readBitShort();  // invisibility
  d.readRawChar();   // lineweight
}

void skipTextFields(BitStream& d) {
  for (int i = 0; i < 3; ++i) d.readBitPoint3();  // insertion, extrusion, x direction
  for (int i = 0; i < 3; ++i) d.readBitDouble();  // rectangle width and height, text height
  d.readBitShort();                               // attachment
  d.readBitShort();                               // drawing direction
  d.readBitDouble();                              // extents height and width
  d.readBitDouble();
  std::string text;
  d.readText(text);
  d.readBitShort();  // line spacing style and factor
  d.readBitDouble();
  d.readBit();
  const std::uint32_t background = static_cast<std::uint32_t>(d.readBitLong());
  if (background & (kBackgroundFill | kTextFrame)) {
    d.readBitLong();  // scale
    d.readColor();
    d.readBitLong();  // transparency
  }
}

// The fields a text that is not annotative repeats, and its columns.
bool skipRepeatedFieldsAndColumns(BitStream& d) {
  d.readBitShort();  // version
  d.readBit();       // default flag
  d.readBitLong();   // attachment
  d.readBitPoint3();  // x direction
  d.readBitPoint3();  // insertion point
  for (int i = 0; i < 4; ++i) d.readBitDouble();  // rectangle width and height, extents
  const std::int16_t columnType = d.readBitShort();
  if (columnType == 0) return true;
  const std::uint32_t heights = static_cast<std::uint32_t>(d.readBitLong());
  d.readBitDouble();  // width
  d.readBitDouble();  // gutter
  const bool autoHeight = d.readBit();
  d.readBit();  // flow reversed
  if (autoHeight || columnType != kDynamicColumns) return true;
  if (!d.canHold(heights, 2)) return false;
  for (std::uint32_t i = 0; i < heights; ++i) d.readBitDouble();
  return true;
}

}  // namespace

bool skipEmbeddedMText(BitStream& d) {
  skipEntityFields(d);
  skipTextFields(d);
  const bool notAnnotative = d.readBit();
  if (notAnnotative && !skipRepeatedFieldsAndColumns(d)) return false;
  const std::uint16_t annotativeBytes = static_cast<std::uint16_t>(d.readBitShort());
  if (annotativeBytes > 0) {
    if (!d.canHold(annotativeBytes, 8)) return false;
    d.seek(d.position() + static_cast<std::size_t>(annotativeBytes) * 8);
    d.readBitShort();
  }
  return !d.overrun();
}

}  // namespace dwg

#include "dwg_multileader_records.h"

#include <string>

namespace dwg {

namespace {

// Lower bounds of what one repeated item takes, for checking counts before anything is kept.
constexpr std::size_t kPointBits = 6;           // 3BD
constexpr std::size_t kRootBits = 2 + 2 * kPointBits + 4 * 2;
constexpr std::size_t kBreakPairBits = 2 * kPointBits;
constexpr std::size_t kLineBits = 3 * 2;
constexpr std::size_t kBreakInfoBits = 2 * 2;
constexpr std::size_t kHandleBits = 8;
constexpr std::size_t kLabelBits = 3 * 2;

// A colour as DXF stores it in one 32-bit value: the method in the high byte (0xC0 by layer,
// 0xC1 by block, 0xC2 true colour, 0xC3 index), the colour in the low bytes.
std::int32_t rawColor(const Color& color) {
  std::uint32_t raw = 0;
  if (color.hasRgb) {
    raw = 0xC2000000u | (color.rgb & 0xFFFFFFu);
  } else if (color.index == 256) {
    raw = 0xC0000000u;
  } else if (color.index == 0) {
    raw = 0xC1000000u;
  } else {
    raw = 0xC3000000u | (static_cast<std::uint32_t>(color.index) & 0xFFu);
  }
  return static_cast<std::int32_t>(raw);
}

// Reads the multileader's streams in their order and writes the groups DXF gives. The leader
// roots come first in the file and are written as they come: the appending layer takes the
// LEADER{ sections and the content groups in either order.
class MultiLeaderReader {
 public:
  MultiLeaderReader(BitStream& data, BitStream& handles, std::uint64_t handle, RecordWriter& out)
      : d(data), h(handles), m_handle(handle), out(out), m_r2010(data.version() >= Version::kR2010) {}

  bool read() {
    if (m_r2010) d.readBitShort();  // version
    out.text(300, "CONTEXT_DATA{");
    if (!writeRoots() || !writeContent()) return false;
    if (m_r2010) {
      out.integer(273, d.readBitShort());
      out.integer(272, d.readBitShort());
    }
    out.text(301, "}");
    return writeEntityValues() && !d.overrun() && !h.overrun();
  }

 private:
  std::uint64_t handle() { return h.readHandle().absolute(m_handle); }
  void optionalHandle(int code) {
    const std::uint64_t value = handle();
    if (value != 0) out.handle(code, value);
  }
  // A count of items of at least `minimumBits` each; false when they cannot fit.
  bool readCount(std::size_t minimumBits, std::uint32_t& count) {
    count = static_cast<std::uint32_t>(d.readBitLong());
    return d.canHold(count, minimumBits);
  }

  bool writeRoots() {
    std::uint32_t roots = 0;
    if (!readCount(kRootBits, roots)) return false;
    for (std::uint32_t i = 0; i < roots; ++i) {
      if (!writeRoot()) return false;
    }
    return true;
  }

  bool writeRoot() {
    out.text(302, "LEADER{");
    out.integer(290, d.readBit() ? 1 : 0);  // content valid
    out.integer(291, d.readBit() ? 1 : 0);
    out.point(10, d.readBitPoint3());  // connection
    out.point(11, d.readBitPoint3());  // direction
    std::uint32_t breaks = 0;
    if (!readCount(kBreakPairBits, breaks)) return false;
    for (std::uint32_t i = 0; i < breaks; ++i) {
      out.point(12, d.readBitPoint3());
      out.point(13, d.readBitPoint3());
    }
    out.integer(90, d.readBitLong());  // index
    out.real(40, d.readBitDouble());   // landing distance
    std::uint32_t lines = 0;
    if (!readCount(kLineBits, lines)) return false;
    for (std::uint32_t i = 0; i < lines; ++i) {
      if (!writeLine()) return false;
    }
    if (m_r2010) out.integer(271, d.readBitShort());  // attachment direction
    out.text(303, "}");
    return !d.overrun();
  }

  bool writeLine() {
    out.text(304, "LEADER_LINE{");
    std::uint32_t points = 0;
    if (!readCount(kPointBits, points)) return false;
    for (std::uint32_t i = 0; i < points; ++i) out.point(10, d.readBitPoint3());
    std::uint32_t breakInfos = 0;
    if (!readCount(kBreakInfoBits, breakInfos)) return false;
    for (std::uint32_t i = 0; i < breakInfos; ++i) {
      d.readBitLong();  // segment index
      std::uint32_t pairs = 0;
      if (!readCount(kBreakPairBits, pairs)) return false;
      for (std::uint32_t pair = 0; pair < pairs; ++pair) {
        d.readBitPoint3();
        d.readBitPoint3();
      }
    }
    out.integer(91, d.readBitLong());  // index
    if (m_r2010) {
      // The line's own type, colour, linetype, weight and arrow: the entity's values are drawn.
      d.readBitShort();
      d.readColor();
      handle();
      d.readBitLong();
      d.readBitDouble();
      handle();
      d.readBitLong();
    }
    out.text(305, "}");
    return !d.overrun();
  }

  bool writeContent() {
    out.real(40, d.readBitDouble());  // scale
    out.point(10, d.readBitPoint3());  // base point
    out.real(41, d.readBitDouble());  // text height
    out.real(140, d.readBitDouble());  // arrow size
    out.real(145, d.readBitDouble());  // landing gap
    out.integer(174, d.readBitShort());
    out.integer(175, d.readBitShort());
    out.integer(176, d.readBitShort());
    out.integer(177, d.readBitShort());
    const bool hasText = d.readBit();
    out.integer(290, hasText ? 1 : 0);
    if (hasText) {
      if (!writeText()) return false;
    } else {
      const bool hasBlock = d.readBit();
      out.integer(296, hasBlock ? 1 : 0);
      if (hasBlock) writeBlock();
    }
    out.point(110, d.readBitPoint3());
    out.point(111, d.readBitPoint3());
    out.point(112, d.readBitPoint3());
    out.integer(297, d.readBit() ? 1 : 0);
    return !d.overrun();
  }

  bool writeText() {
    std::string label;
    d.readText(label);
    out.text(304, label);
    out.point(11, d.readBitPoint3());  // normal
    optionalHandle(340);                // text style
    out.point(12, d.readBitPoint3());  // location
    out.point(13, d.readBitPoint3());  // direction
    out.real(42, d.readBitDouble());   // rotation
    out.real(43, d.readBitDouble());   // width
    out.real(44, d.readBitDouble());   // height
    out.real(45, d.readBitDouble());   // line spacing factor
    out.integer(170, d.readBitShort());
    out.integer(90, rawColor(d.readColor()));
    out.integer(171, d.readBitShort());  // alignment
    out.integer(172, d.readBitShort());  // flow direction
    out.integer(91, rawColor(d.readColor()));  // background colour
    out.real(141, d.readBitDouble());
    out.integer(92, d.readBitLong());
    out.integer(291, d.readBit() ? 1 : 0);
    out.integer(292, d.readBit() ? 1 : 0);
    out.integer(173, d.readBitShort());  // column type
    out.integer(293, d.readBit() ? 1 : 0);
    out.real(142, d.readBitDouble());
    out.real(143, d.readBitDouble());
    out.integer(294, d.readBit() ? 1 : 0);
    std::uint32_t columns = 0;
    if (!readCount(2, columns)) return false;
    for (std::uint32_t i = 0; i < columns; ++i) out.real(144, d.readBitDouble());
    out.integer(295, d.readBit() ? 1 : 0);
    d.readBit();  // unknown
    return !d.overrun();
  }

  void writeBlock() {
    optionalHandle(341);
    out.point(14, d.readBitPoint3());  // normal
    out.point(15, d.readBitPoint3());  // location
    out.point(16, d.readBitPoint3());  // scale
    out.real(46, d.readBitDouble());   // rotation
    out.integer(93, rawColor(d.readColor()));
    for (int i = 0; i < 16; ++i) out.real(47, d.readBitDouble());  // transform
  }

  bool writeEntityValues() {
    optionalHandle(340);  // style
    out.integer(90, d.readBitLong());  // overrides
    out.integer(170, d.readBitShort());  // leader type
    out.integer(91, rawColor(d.readColor()));
    optionalHandle(341);  // line type
    out.integer(171, d.readBitLong());  // line weight
    out.integer(290, d.readBit() ? 1 : 0);  // landing
    out.integer(291, d.readBit() ? 1 : 0);  // dog-leg
    out.real(41, d.readBitDouble());  // landing distance
    optionalHandle(342);  // arrow head
    out.real(42, d.readBitDouble());  // arrow size
    out.integer(172, d.readBitShort());  // content type
    optionalHandle(343);  // text style
    out.integer(173, d.readBitShort());
    out.integer(95, d.readBitShort());
    out.integer(174, d.readBitShort());
    out.integer(175, d.readBitShort());
    out.integer(92, rawColor(d.readColor()));
    out.integer(292, d.readBit() ? 1 : 0);
    optionalHandle(344);  // block
    out.integer(93, rawColor(d.readColor()));
    out.point(10, d.readBitPoint3());  // block scale
    out.real(43, d.readBitDouble());  // block rotation
    out.integer(176, d.readBitShort());
    out.integer(293, d.readBit() ? 1 : 0);
    std::uint32_t arrows = 0;
    if (!readCount(1, arrows) || !h.canHold(arrows, kHandleBits)) return false;
    for (std::uint32_t i = 0; i < arrows; ++i) {
      out.integer(94, d.readBit() ? 1 : 0);
      optionalHandle(345);
    }
    // Block attribute labels (not drawn from here). R2010+ files hold one count where earlier
    // ones hold two (found on the samples): the arrow heads' is read there.
    if (!m_r2010 && !skipBlockLabels()) return false;
    out.integer(294, d.readBit() ? 1 : 0);
    out.integer(178, d.readBitShort());
    out.integer(179, d.readBitShort());
    out.real(45, d.readBitDouble());
    if (m_r2010) {
      out.integer(271, d.readBitShort());
      out.integer(273, d.readBitShort());
      out.integer(272, d.readBitShort());
    }
    if (d.version() >= Version::kR2013) out.integer(295, d.readBit() ? 1 : 0);
    return true;
  }

  bool skipBlockLabels() {
    std::uint32_t labels = 0;
    if (!readCount(kLabelBits, labels) || !h.canHold(labels, kHandleBits)) return false;
    std::string label;
    for (std::uint32_t i = 0; i < labels; ++i) {
      handle();  // attribute definition
      d.readText(label);
      d.readBitShort();   // index
      d.readBitDouble();  // width
    }
    return true;
  }

  BitStream& d;
  BitStream& h;
  std::uint64_t m_handle;
  RecordWriter& out;
  bool m_r2010;
};

}  // namespace

bool writeMultiLeader(BitStream& data, BitStream& handles, std::uint64_t handle, RecordWriter& out) {
  return MultiLeaderReader(data, handles, handle, out).read();
}

}  // namespace dwg

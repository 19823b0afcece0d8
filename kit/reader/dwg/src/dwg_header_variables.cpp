// The header variables in file order. Most are read only to step over them; the order and the
// version conditions are what matter. From R2007 texts are read from the string stream and
// handles from the handle stream that follow the data.
#include "dwg_header_variables.h"

#include "dwg_section_frame.h"
#include "dwg_string_stream.h"

namespace dwg {

namespace {

constexpr std::uint8_t kHeaderSentinel[16] = {0xCF, 0x7B, 0x1F, 0x23, 0xFD, 0xDE, 0x38, 0xA9,
                                              0x5F, 0x7C, 0x68, 0xB8, 0x4E, 0x6D, 0x33, 0x5F};

class HeaderReader {
 public:
  // `texts` and `handles` are `data` itself before R2007.
  HeaderReader(BitStream& data, BitStream& texts, BitStream& handles, HeaderVariables& variables)
      : s(data), m_texts(texts), m_handles(handles), v(variables), version(data.version()) {}

  void read() {
    readLeadingUnknowns();
    readSwitches();
    readShortsAndReals();
    readDatesAndCurrent();
    readSpaces();
    readDimensionVariables();
    readControlObjects();
    readLineweightsAndUnits();
  }

 private:
  bool r13To14() const { return version < Version::kR2000; }
  bool from2000() const { return version >= Version::kR2000; }
  bool from2004() const { return version >= Version::kR2004; }
  bool from2007() const { return version >= Version::kR2007; }

  std::uint64_t handle() { return m_handles.readHandle().value; }
  void skipText() { m_texts.readText(m_text); }
  void skipBits(int count) {
    for (int i = 0; i < count; ++i) s.readBit();
  }
  void skipShorts(int count) {
    for (int i = 0; i < count; ++i) s.readBitShort();
  }
  void skipDoubles(int count) {
    for (int i = 0; i < count; ++i) s.readBitDouble();
  }
  void skipLongs(int count) {
    for (int i = 0; i < count; ++i) s.readBitLong();
  }
  void skipPoints(int count) {
    for (int i = 0; i < count; ++i) s.readBitPoint3();
  }

  void readLeadingUnknowns() {
    if (version >= Version::kR2013) s.readBitLongLong();  // REQUIREDVERSIONS
    skipDoubles(4);
    for (int i = 0; i < 4; ++i) skipText();
    skipLongs(2);
    if (r13To14()) s.readBitShort();
    if (!from2004()) handle();  // current viewport entity header
  }

  void readSwitches() {
    skipBits(2);  // DIMASO, DIMSHO
    if (r13To14()) s.readBit();  // DIMSAV
    skipBits(3);  // PLINEGEN, ORTHOMODE, REGENMODE
    v.fillMode = s.readBit();
    s.readBit();  // QTEXTMODE
    v.psLtScale = s.readBit();
    v.limCheck = s.readBit();
    if (r13To14()) s.readBit();  // BLIPMODE
    if (from2004()) s.readBit();
    skipBits(2);  // USRTIMER, SKPOLY
    v.angDir = s.readBit();
    s.readBit();  // SPLFRAME
    if (r13To14()) skipBits(2);  // ATTREQ, ATTDIA
    v.mirrText = s.readBit();
    s.readBit();  // WORLDVIEW
    if (r13To14()) s.readBit();  // WIREFRAME
    v.tileMode = s.readBit();
    skipBits(2);  // PLIMCHECK, VISRETAIN
    if (r13To14()) s.readBit();  // DELOBJ
    skipBits(2);  // DISPSILH, PELLIPSE
    s.readBitShort();  // PROXYGRAPHICS
    if (r13To14()) s.readBitShort();  // DRAGMODE
    skipShorts(5);  // TREEDEPTH, LUNITS, LUPREC, AUNITS, AUPREC
    if (r13To14()) s.readBitShort();  // OSMODE
    s.readBitShort();  // ATTMODE
    if (r13To14()) s.readBitShort();  // COORDS
    v.pdMode = s.readBitShort();
    if (r13To14()) s.readBitShort();  // PICKSTYLE
    if (from2004()) skipLongs(3);
  }

  void readShortsAndReals() {
    skipShorts(5);   // USERI1-5
    skipShorts(9);   // SPLINESEGS, SURFU, SURFV, SURFTYPE, SURFTAB1, SURFTAB2, SPLINETYPE, SHADEDGE, SHADEDIF
    skipShorts(5);   // UNITMODE, MAXACTVP, ISOLINES, CMLJUST, TEXTQLTY
    v.ltScale = s.readBitDouble();
    v.textSize = s.readBitDouble();
    skipDoubles(4);  // TRACEWID, SKETCHINC, FILLETRAD, THICKNESS
    v.angBase = s.readBitDouble();
    v.pdSize = s.readBitDouble();
    skipDoubles(1);  // PLINEWID
    skipDoubles(5);  // USERR1-5
    skipDoubles(4);  // CHAMFERA-D
    skipDoubles(2);  // FACETRES, CMLSCALE
    v.celtScale = s.readBitDouble();
    if (version <= Version::kR2004) skipText();  // MENUNAME
  }

  void readDatesAndCurrent() {
    skipLongs(4);  // TDCREATE, TDUPDATE
    if (from2004()) skipLongs(3);
    skipLongs(4);  // TDINDWG, TDUSRTIMER
    s.readColor();  // CECOLOR
    s.readHandle();  // HANDSEED (always in the data stream)
    v.currentLayer = handle();
    handle();  // TEXTSTYLE
    handle();  // CELTYPE
    if (from2007()) handle();  // CMATERIAL
    handle();  // DIMSTYLE
    handle();  // CMLSTYLE
    if (from2000()) s.readBitDouble();  // PSVPSCALE
  }

  void readUcs(Point3& insBase, Point3& extMin, Point3& extMax, Point2& limMin, Point2& limMax) {
    insBase = s.readBitPoint3();
    extMin = s.readBitPoint3();
    extMax = s.readBitPoint3();
    limMin = s.readRawPoint2();
    limMax = s.readRawPoint2();
    s.readBitDouble();  // ELEVATION
    skipPoints(3);      // UCSORG, UCSXDIR, UCSYDIR
    handle();           // UCSNAME
    if (from2000()) {
      handle();  // UCSORTHOREF
      s.readBitShort();
      handle();  // UCSBASE
      skipPoints(6);
    }
  }

  void readSpaces() {
    readUcs(v.pInsBase, v.pExtMin, v.pExtMax, v.pLimMin, v.pLimMax);
    readUcs(v.insBase, v.extMin, v.extMax, v.limMin, v.limMax);
  }

  void readDimensionVariables() {
    if (from2000()) skipText(), skipText();  // DIMPOST, DIMAPOST
    if (r13To14()) {
      skipBits(11);
      s.readRawChar(), s.readRawChar();
      skipBits(2);
      s.readRawChar(), s.readRawChar(), s.readRawChar();
      s.readBit();
      for (int i = 0; i < 4; ++i) s.readRawChar();
      skipShorts(6);
      handle();  // DIMTXSTY
    }
    v.dimScale = s.readBitDouble();
    v.dimArrowSize = s.readBitDouble();
    skipDoubles(7);  // DIMEXO ... DIMTM
    if (from2007()) {
      skipDoubles(2);
      s.readBitShort();
      s.readColor();
    }
    if (from2000()) {
      skipBits(6);
      skipShorts(3);
    }
    if (from2007()) s.readBitShort();  // DIMARCSYM
    skipDoubles(8);  // DIMTXT ... DIMGAP
    if (r13To14()) {
      for (int i = 0; i < 5; ++i) s.readCodePageText(m_text);
    }
    if (from2000()) {
      s.readBitDouble();  // DIMALTRND
      s.readBit();
      s.readBitShort();
      skipBits(4);
    }
    for (int i = 0; i < 3; ++i) s.readColor();  // DIMCLRD, DIMCLRE, DIMCLRT
    if (from2000()) {
      skipShorts(11);  // DIMADEC ... DIMJUST
      skipBits(2);     // DIMSD1, DIMSD2
      skipShorts(4);   // DIMTOLJ, DIMTZIN, DIMALTZ, DIMALTTZ
      s.readBit();     // DIMUPT
      s.readBitShort();  // DIMATFIT
    }
    if (from2007()) s.readBit();  // DIMFXLON
    if (version >= Version::kR2010) {
      s.readBit();
      s.readBitDouble();
      skipText();
      s.readBitDouble();
      skipText();
    }
    if (from2000()) {
      handle();  // DIMTXSTY
      v.dimLeaderBlock = handle();
      for (int i = 0; i < 3; ++i) handle();  // DIMBLK, DIMBLK1, DIMBLK2
    }
    if (from2007()) {
      for (int i = 0; i < 3; ++i) handle();
    }
    if (from2000()) skipShorts(2);  // DIMLWD, DIMLWE
  }

  void readControlObjects() {
    v.blockControl = handle();
    v.layerControl = handle();
    v.styleControl = handle();
    v.linetypeControl = handle();
    v.viewControl = handle();
    v.ucsControl = handle();
    v.vportControl = handle();
    v.appIdControl = handle();
    v.dimStyleControl = handle();
    if (!from2004()) handle();  // viewport entity header control
    handle();  // ACAD_GROUP
    handle();  // ACAD_MLINESTYLE
    v.namedObjectsDictionary = handle();
    if (!from2000()) return;
    skipShorts(2);  // TSTACKALIGN, TSTACKSIZE
    skipText();     // HYPERLINKBASE
    skipText();     // STYLESHEET
    v.layoutsDictionary = handle();
    handle();  // PLOTSETTINGS
    handle();  // PLOTSTYLES
    if (from2004()) handle(), handle();
    if (from2007()) handle();
    if (version >= Version::kR2013) handle();
  }

  void readLineweightsAndUnits() {
    if (from2000()) {
      const std::int32_t flags = s.readBitLong();
      v.lineweightDefault = static_cast<std::int16_t>(flags & 0x1F);
      v.lwDisplay = !(flags & 0x200);
      v.insUnits = s.readBitShort();
      const std::int16_t plotStyleType = s.readBitShort();
      if (plotStyleType == 3) handle();
      skipText();  // FINGERPRINTGUID
      skipText();  // VERSIONGUID
    }
    if (from2004()) {
      for (int i = 0; i < 6; ++i) s.readRawChar();
      skipShorts(2);
      s.readRawChar(), s.readRawChar();
      skipText();  // PROJECTNAME
    }
    v.paperSpaceBlock = handle();
    v.modelSpaceBlock = handle();
  }

  BitStream& s;
  BitStream& m_texts;
  BitStream& m_handles;
  HeaderVariables& v;
  Version version;
  std::string m_text;
};

}  // namespace

bool readHeaderVariables(std::string_view section, Version version, std::uint8_t maintenanceVersion,
                         HeaderVariables& variables) {
  BitStream data;
  if (!openFramedSection(section, kHeaderSentinel, version, maintenanceVersion, data)) return false;
  if (version < Version::kR2007) {
    HeaderReader(data, data, data, variables).read();
    return !data.overrun();
  }
  // R2007+: the data part's size in bits first, then the data with its texts at the end, then
  // the handles.
  const auto endBit = static_cast<std::uint32_t>(data.readRawLong());
  SplitStreams streams;
  if (data.overrun() || !splitStringStream(data, endBit, streams)) return false;
  HeaderReader(streams.data, streams.strings, streams.handles, variables).read();
  return !streams.overrun();
}

int readTemplateMeasurement(std::string_view section) {
  if (section.size() < 2) return -1;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(section.data());
  const std::size_t length = static_cast<std::size_t>(bytes[0] | (bytes[1] << 8));
  if (length > section.size() - 2 || section.size() - 2 - length < 2) return -1;
  const int value = bytes[2 + length] | (bytes[3 + length] << 8);
  return value == 0 || value == 1 ? value : -1;
}

}  // namespace dwg

/*
 * Assembles a whole PDF in memory with qpdf and writes it through the caller's output function.
 * Every page shares one indirect resources dictionary. Its /XObject, /Shading, /Font and
 * /Properties subdictionaries fill as forms, shadings, fonts and optional content groups are
 * added, each under a generated name (F, Sh, T or L plus a counter) that content streams refer to.
 * Stream bytes stay alive in Impl until qpdf reads them at write time. A font is reserved first
 * and defined later, and write() refuses to run while any reservation is still undefined.
 */
#include "writer/pdf_document.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <vector>

#include <qpdf/Buffer.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

namespace pdf_writer {
namespace {

// Hands qpdf's output to the caller's function.
class FunctionPipeline : public Pipeline {
 public:
  // The function is held by reference; the pipeline lives only inside write(), where the caller's
  // function outlives it.
  explicit FunctionPipeline(const OutputFunction& output)
      : Pipeline("sheetcast output", nullptr), m_output(output) {}
  void write(unsigned char const* data, size_t length) override {
    if (length != 0) m_output(data, length);
  }
  void finish() override {}

 private:
  const OutputFunction& m_output;
};

// A real with four decimals; the true argument has qpdf trim trailing zeros.
QPDFObjectHandle realNumber(double value) { return QPDFObjectHandle::newReal(value, 4, true); }

QPDFObjectHandle rectangleArray(double minX, double minY, double maxX, double maxY) {
  return QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{
      realNumber(minX), realNumber(minY), realNumber(maxX), realNumber(maxY)});
}

// Decodes UTF-8 into code points; malformed bytes become U+FFFD.
std::vector<char32_t> decodeUtf8(const std::string& text) {
  std::vector<char32_t> result;
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t code = 0;
    if (lead < 0x80) {
      code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      code = lead & 0x07;
    } else {
      result.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The last continuation byte must lie within the text; a truncated sequence yields U+FFFD.
    bool valid = i + static_cast<std::size_t>(extra) < text.size();
    for (int k = 1; valid && k <= extra; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) valid = false;
      code = (code << 6) | (next & 0x3F);
    }
    // Surrogates and values above U+10FFFF are rejected as well. On any failure only the lead byte
    // is consumed, so the bytes after it are decoded afresh.
    if (!valid || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      result.push_back(0xFFFD);
      ++i;
      continue;
    }
    result.push_back(code);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return result;
}

}  // namespace

std::string encodeTextString(const std::string& utf8) {
  // Pure ASCII is returned unchanged as a byte string; anything else becomes UTF-16BE after the FE
  // FF byte-order mark, with pairs for code points above U+FFFF.
  bool ascii = true;
  for (char ch : utf8) {
    if (static_cast<unsigned char>(ch) >= 0x80) ascii = false;
  }
  if (ascii) return utf8;
  std::string bytes = "\xFE\xFF";
  auto putUnit = [&bytes](unsigned unit) {
    bytes.push_back(static_cast<char>((unit >> 8) & 0xFF));
    bytes.push_back(static_cast<char>(unit & 0xFF));
  };
  for (char32_t code : decodeUtf8(utf8)) {
    if (code >= 0x10000) {
      const char32_t offset = code - 0x10000;
      putUnit(0xD800 + (offset >> 10));
      putUnit(0xDC00 + (offset & 0x3FF));
    } else {
      putUnit(code);
    }
  }
  return bytes;
}

// Document state shared by all the public methods. The handles to the resource subdictionaries are
// the same objects the shared resources dictionary holds, so adding to one handle shows on every
// page.
struct PdfDocument::Impl {
  QPDF pdf;
  QPDFObjectHandle resources;
  QPDFObjectHandle xobjects;
  QPDFObjectHandle shadings;              // /Shading of the resources (created with a shading)
  QPDFObjectHandle properties;            // /Properties of the resources (created with a group)
  std::vector<QPDFObjectHandle> groups;    // optional content groups in creation order
  std::vector<QPDFObjectHandle> hiddenGroups;
  QPDFObjectHandle fonts;                 // /Font of the resources (created with a font)
  std::map<std::string, QPDFObjectHandle> undefinedFonts;  // reserved, program not given yet
  // Per-kind counters that make resource names unique: T, F, Sh, plus the page count.
  std::size_t fontCount = 0;
  std::size_t formCount = 0;
  std::size_t shadingCount = 0;
  std::size_t pages = 0;
  bool needs16 = false;  // a page beyond the default size or with measuring viewports

  // Stream bytes stay here; qpdf reads them through non-owning buffers (no copy, known length).
  std::vector<std::unique_ptr<std::string>> streamBytes;

  // Each string is held by a unique_ptr, so its address stays fixed while the vector grows. The
  // Buffer only points at it, so the strings must outlive write(). An empty string gives a null
  // pointer with length 0.
  QPDFObjectHandle makeStream(StreamData content) {
    streamBytes.push_back(std::make_unique<std::string>(std::move(content.bytes)));
    std::string& bytes = *streamBytes.back();
    auto buffer = std::make_shared<Buffer>(reinterpret_cast<unsigned char*>(bytes.empty() ? nullptr : &bytes[0]),
                                           bytes.size());
    QPDFObjectHandle stream = pdf.newStream();
    // Pre-compressed bytes are marked /FlateDecode so readers inflate them; raw bytes get no
    // filter.
    QPDFObjectHandle filter = content.compressed ? QPDFObjectHandle::newName("/FlateDecode")
                                                 : QPDFObjectHandle::newNull();
    stream.replaceStreamData(buffer, filter, QPDFObjectHandle::newNull());
    return stream;
  }
};

PdfDocument::PdfDocument() : m_impl(std::make_unique<Impl>()) {
  // The resources dictionary is made indirect so that each page's /Resources refers to this one
  // object rather than a copy.
  m_impl->pdf.emptyPDF();
  m_impl->xobjects = QPDFObjectHandle::newDictionary();
  QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
  resources.replaceKey("/XObject", m_impl->xobjects);
  m_impl->resources = m_impl->pdf.makeIndirectObject(resources);
}

PdfDocument::~PdfDocument() = default;

std::string PdfDocument::addForm(double minX, double minY, double maxX, double maxY,
                                 StreamData content) {
  QPDFObjectHandle form = m_impl->makeStream(std::move(content));
  QPDFObjectHandle dictionary = form.getDict();
  dictionary.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
  dictionary.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
  dictionary.replaceKey("/BBox", rectangleArray(minX, minY, maxX, maxY));
  // Names count up per kind: the first form is F0, the next F1.
  const std::string name = "F" + std::to_string(m_impl->formCount++);
  m_impl->xobjects.replaceKey("/" + name, form);
  return name;
}

namespace {

QPDFObjectHandle numberArray(const std::vector<double>& values) {
  std::vector<QPDFObjectHandle> items;
  for (double value : values) items.push_back(realNumber(value));
  return QPDFObjectHandle::newArray(items);
}

std::vector<double> colorOf(const ShadingStop& stop) {
  // Channels of 0 to 255 become DeviceRGB components from 0 to 1.
  return {stop.red / 255.0, stop.green / 255.0, stop.blue / 255.0};
}

// An exponential function from one stop's colour to the next's.
QPDFObjectHandle spanFunction(const ShadingStop& from, const ShadingStop& to, double exponent) {
  // A type 2 function gives C0 + t^N (C1 − C0) for t in [0, 1]; N is the exponent, and 1 is a
  // straight blend.
  QPDFObjectHandle function = QPDFObjectHandle::newDictionary();
  function.replaceKey("/FunctionType", QPDFObjectHandle::newInteger(2));
  function.replaceKey("/Domain", numberArray({0.0, 1.0}));
  function.replaceKey("/C0", numberArray(colorOf(from)));
  function.replaceKey("/C1", numberArray(colorOf(to)));
  function.replaceKey("/N", realNumber(exponent));
  return function;
}

// One span, or the spans stitched at the inner stops.
QPDFObjectHandle shadingFunction(const Shading& shading) {
  const std::vector<ShadingStop>& stops = shading.stops;
  // Two stops need no stitching.
  if (stops.size() == 2) return spanFunction(stops[0], stops[1], shading.exponent);
  std::vector<QPDFObjectHandle> spans;
  std::vector<double> bounds, encode;
  // Stops at 0, 0.3 and 1 give two spans, bounds [0.3] and encode [0 1 0 1], so each span runs its
  // full colour range within its own subdomain. The outer stops' parameters are not written; the
  // domain is always [0, 1].
  for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
    spans.push_back(spanFunction(stops[i], stops[i + 1], shading.exponent));
    if (i > 0) bounds.push_back(stops[i].parameter);
    encode.push_back(0.0);
    encode.push_back(1.0);
  }
  QPDFObjectHandle function = QPDFObjectHandle::newDictionary();
  function.replaceKey("/FunctionType", QPDFObjectHandle::newInteger(3));
  function.replaceKey("/Domain", numberArray({0.0, 1.0}));
  function.replaceKey("/Functions", QPDFObjectHandle::newArray(spans));
  function.replaceKey("/Bounds", numberArray(bounds));
  function.replaceKey("/Encode", numberArray(encode));
  return function;
}

}  // namespace

std::string PdfDocument::addShading(const Shading& shading) {
  if (shading.stops.size() < 2) throw std::invalid_argument("a shading needs two colour stops");
  Impl& impl = *m_impl;
  // The /Shading subdictionary is created on first use and attached to the shared resources.
  if (!impl.shadings.isInitialized()) {
    impl.shadings = QPDFObjectHandle::newDictionary();
    impl.resources.replaceKey("/Shading", impl.shadings);
  }
  QPDFObjectHandle dictionary = QPDFObjectHandle::newDictionary();
  dictionary.replaceKey("/ShadingType", QPDFObjectHandle::newInteger(shading.radial ? 3 : 2));
  dictionary.replaceKey("/ColorSpace", QPDFObjectHandle::newName("/DeviceRGB"));
  // Axial coordinates are x0 y0 x1 y1; radial ones are x0 y0 r0 x1 y1 r1.
  const std::size_t coordinates = shading.radial ? 6 : 4;
  dictionary.replaceKey("/Coords", numberArray(std::vector<double>(shading.coords, shading.coords + coordinates)));
  dictionary.replaceKey("/Function", shadingFunction(shading));
  // Extending both ends continues the end stops' colours beyond the axis or the circles.
  dictionary.replaceKey("/Extend", QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{
                                       QPDFObjectHandle::newBool(true), QPDFObjectHandle::newBool(true)}));
  const std::string name = "Sh" + std::to_string(impl.shadingCount++);
  impl.shadings.replaceKey("/" + name, impl.pdf.makeIndirectObject(dictionary));
  return name;
}

std::string PdfDocument::reserveFont() {
  Impl& impl = *m_impl;
  if (!impl.fonts.isInitialized()) {
    impl.fonts = QPDFObjectHandle::newDictionary();
    impl.resources.replaceKey("/Font", impl.fonts);
  }
  const std::string name = "T" + std::to_string(impl.fontCount++);
  // An empty indirect dictionary is made now, so content can name T<n> before the font program
  // exists; defineFont fills this same object later.
  QPDFObjectHandle font = impl.pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
  impl.fonts.replaceKey("/" + name, font);
  impl.undefinedFonts.emplace(name, font);
  return name;
}

namespace {

QPDFObjectHandle name(const std::string& text) { return QPDFObjectHandle::newName(text); }

// /W as runs of consecutive CIDs: "first [w1 w2 ...]".
QPDFObjectHandle widthArray(const std::vector<std::pair<unsigned, double>>& widths) {
  QPDFObjectHandle array = QPDFObjectHandle::newArray();
  std::size_t index = 0;
  while (index < widths.size()) {
    QPDFObjectHandle run = QPDFObjectHandle::newArray();
    const unsigned first = widths[index].first;
    std::size_t end = index;
    // A run continues while the CIDs rise by exactly one; a gap or a repeated CID starts a new run
    // with its own first CID.
    while (end < widths.size() && widths[end].first == first + (end - index)) {
      run.appendItem(realNumber(widths[end].second));
      ++end;
    }
    array.appendItem(QPDFObjectHandle::newInteger(first));
    array.appendItem(run);
    index = end;
  }
  return array;
}

// Flags of the font descriptor: symbolic (the font's own glyph set), fixed pitch, italic.
int descriptorFlags(const EmbeddedFont& font) {
  // 4 is the symbolic bit, 1 fixed pitch and 64 italic; a fixed-pitch italic font gets 69.
  int flags = 4;
  if (font.fixedPitch) flags |= 1;
  if (font.italic) flags |= 64;
  return flags;
}

}  // namespace

void PdfDocument::defineFont(const std::string& resourceName, const EmbeddedFont& font) {
  Impl& impl = *m_impl;
  auto found = impl.undefinedFonts.find(resourceName);
  // The reservation is erased once defined, so a second definition of the same name throws here as
  // well.
  if (found == impl.undefinedFonts.end()) throw std::logic_error("no reserved font " + resourceName);
  QPDFObjectHandle type0 = found->second;
  impl.undefinedFonts.erase(found);

  // The program is stored unfiltered, so /Length1, its unencoded length, is the size of the given
  // bytes.
  QPDFObjectHandle program = impl.makeStream(StreamData{font.program, false});
  program.getDict().replaceKey("/Length1", QPDFObjectHandle::newInteger(static_cast<long long>(font.program.size())));

  QPDFObjectHandle descriptor = QPDFObjectHandle::newDictionary();
  descriptor.replaceKey("/Type", name("/FontDescriptor"));
  descriptor.replaceKey("/FontName", name("/" + font.baseName));
  descriptor.replaceKey("/Flags", QPDFObjectHandle::newInteger(descriptorFlags(font)));
  descriptor.replaceKey("/FontBBox", rectangleArray(font.minX, font.minY, font.maxX, font.maxY));
  descriptor.replaceKey("/ItalicAngle", realNumber(font.italicAngle));
  descriptor.replaceKey("/Ascent", realNumber(font.ascent));
  descriptor.replaceKey("/Descent", realNumber(font.descent));
  descriptor.replaceKey("/CapHeight", realNumber(font.capHeight));
  descriptor.replaceKey("/StemV", QPDFObjectHandle::newInteger(80));
  descriptor.replaceKey("/FontFile2", program);

  QPDFObjectHandle systemInfo = QPDFObjectHandle::newDictionary();
  systemInfo.replaceKey("/Registry", QPDFObjectHandle::newString("Adobe"));
  systemInfo.replaceKey("/Ordering", QPDFObjectHandle::newString("Identity"));
  systemInfo.replaceKey("/Supplement", QPDFObjectHandle::newInteger(0));

  QPDFObjectHandle cidFont = QPDFObjectHandle::newDictionary();
  cidFont.replaceKey("/Type", name("/Font"));
  cidFont.replaceKey("/Subtype", name("/CIDFontType2"));
  cidFont.replaceKey("/BaseFont", name("/" + font.baseName));
  cidFont.replaceKey("/CIDSystemInfo", systemInfo);
  cidFont.replaceKey("/FontDescriptor", impl.pdf.makeIndirectObject(descriptor));
  // /DW 0: CIDs missing from /W advance by nothing.
  cidFont.replaceKey("/DW", QPDFObjectHandle::newInteger(0));
  cidFont.replaceKey("/W", widthArray(font.widths));
  if (font.cidToGlyph.empty()) {
    cidFont.replaceKey("/CIDToGIDMap", name("/Identity"));
  } else {
    // The map has two bytes per CID, indexed by CID, with the glyph id big-endian: glyph 0x0123 at
    // CID 5 fills bytes 10 and 11 with 01 23.
    std::string map;
    map.reserve(font.cidToGlyph.size() * 2);
    for (std::uint16_t glyph : font.cidToGlyph) {
      map.push_back(static_cast<char>(glyph >> 8));
      map.push_back(static_cast<char>(glyph & 0xFF));
    }
    cidFont.replaceKey("/CIDToGIDMap", impl.makeStream(StreamData{std::move(map), false}));
  }

  type0.replaceKey("/Type", name("/Font"));
  type0.replaceKey("/Subtype", name("/Type0"));
  type0.replaceKey("/BaseFont", name("/" + font.baseName));
  // Identity-H reads the shown strings as two-byte codes that equal the CIDs.
  type0.replaceKey("/Encoding", name("/Identity-H"));
  type0.replaceKey("/DescendantFonts",
                   QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{impl.pdf.makeIndirectObject(cidFont)}));
  type0.replaceKey("/ToUnicode", impl.makeStream(StreamData{toUnicodeCMap(font.characters), false}));
}

std::string PdfDocument::addOptionalContentGroup(const std::string& utf8Name, bool visible) {
  Impl& impl = *m_impl;
  if (!impl.properties.isInitialized()) {
    impl.properties = QPDFObjectHandle::newDictionary();
    impl.resources.replaceKey("/Properties", impl.properties);
  }
  QPDFObjectHandle group = QPDFObjectHandle::newDictionary();
  group.replaceKey("/Type", QPDFObjectHandle::newName("/OCG"));
  // The group name goes through encodeTextString, so a name that is not ASCII is stored as
  // UTF-16BE.
  group.replaceKey("/Name", QPDFObjectHandle::newString(encodeTextString(utf8Name)));
  group = impl.pdf.makeIndirectObject(group);
  // Names follow the group count: L0, then L1.
  const std::string name = "L" + std::to_string(impl.groups.size());
  impl.properties.replaceKey("/" + name, group);
  impl.groups.push_back(group);
  // Hidden groups stay in groups too, so they are listed in /Order and /OCGs as well as /OFF.
  if (!visible) impl.hiddenGroups.push_back(group);
  return name;
}

namespace {

// A link annotation; its rectangle in the page's user units.
QPDFObjectHandle linkAnnotation(const LinkAnnotation& link, double userUnit) {
  QPDFObjectHandle annotation = QPDFObjectHandle::newDictionary();
  annotation.replaceKey("/Type", QPDFObjectHandle::newName("/Annot"));
  annotation.replaceKey("/Subtype", QPDFObjectHandle::newName("/Link"));
  // Link coordinates come in points and are divided into page units; with a userUnit of 10, 720 pt
  // becomes 72.
  annotation.replaceKey("/Rect", rectangleArray(link.minX / userUnit, link.minY / userUnit, link.maxX / userUnit,
                                                link.maxY / userUnit));
  // A border of [0 0 0] means no border is drawn around the link.
  annotation.replaceKey("/Border", QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{
                                       QPDFObjectHandle::newInteger(0), QPDFObjectHandle::newInteger(0),
                                       QPDFObjectHandle::newInteger(0)}));
  if (!link.contents.empty()) {
    annotation.replaceKey("/Contents", QPDFObjectHandle::newString(encodeTextString(link.contents)));
  }
  if (!link.uri.empty()) {
    QPDFObjectHandle action = QPDFObjectHandle::newDictionary();
    action.replaceKey("/S", QPDFObjectHandle::newName("/URI"));
    // The URI is stored as given, without the text-string encoding used for /Contents.
    action.replaceKey("/URI", QPDFObjectHandle::newString(link.uri));
    annotation.replaceKey("/A", action);
  }
  return annotation;
}

constexpr double kPointsPerMillimetre = 72.0 / 25.4;

// A real with ten significant digits and no exponent (a PDF real has none), for scale factors
// that may be very small or very large.
QPDFObjectHandle significantReal(double value) {
  // The decimals keep ten significant digits: 0.000123456 has magnitude -4 and gets 13 decimals,
  // and 12345 gets 5. The clamp gives values of 1e10 and above 0 decimals.
  const int magnitude = value != 0.0 ? static_cast<int>(std::floor(std::log10(std::fabs(value)))) : 0;
  return QPDFObjectHandle::newReal(value, std::clamp(9 - magnitude, 0, 40), true);
}

// A plain number for the scale text: six significant digits, no exponent within reason.
std::string scaleText(double value) {
  char text[64];
  // %.6g switches to exponent form from 1e6 and below 1e-4; such values in range are redone in
  // fixed form. For 2500000 the magnitude is 6, giving 0 decimals and "2500000"; for 0.00005 it
  // gives 10 decimals.
  const bool plain = value >= 1e-6 && value < 1e12;
  std::snprintf(text, sizeof text, plain ? "%.6g" : "%g", value);
  if (plain && std::string(text).find('e') != std::string::npos) {
    const int magnitude = static_cast<int>(std::floor(std::log10(value)));
    std::snprintf(text, sizeof text, "%.*f", std::max(0, 5 - magnitude), value);
  }
  return text;
}

QPDFObjectHandle numberFormat(const std::string& unit, double factor, int decimals) {
  QPDFObjectHandle format = QPDFObjectHandle::newDictionary();
  format.replaceKey("/Type", QPDFObjectHandle::newName("/NumberFormat"));
  format.replaceKey("/U", QPDFObjectHandle::newString(unit));
  format.replaceKey("/C", significantReal(factor));
  format.replaceKey("/F", QPDFObjectHandle::newName("/D"));
  // /D is the precision as a power of ten: 2 decimals give 100, that is hundredths.
  format.replaceKey("/D", QPDFObjectHandle::newInteger(static_cast<long long>(std::pow(10.0, decimals))));
  return QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{format});
}

// A viewport with a rectilinear measure: the x scale converts user units to drawing units;
// distances and areas are in those units (factor 1). Readings resolve a tenth of a paper
// millimetre.
QPDFObjectHandle measureViewport(const MeasuredArea& area, double userUnit) {
  const double unitsPerMillimetre = area.unitsPerPoint * kPointsPerMillimetre;
  // The decimals resolve a tenth of a paper millimetre. For 0.5 units per mm, -log10(0.05) = 1.30
  // rounds up to 2 decimals; for 100 units per mm, it is 0. The -1e-9 keeps exact powers of ten
  // from rounding up, so 0.1 gives 2, not 3.
  const int decimals = std::clamp(static_cast<int>(std::ceil(-std::log10(0.1 * unitsPerMillimetre) - 1e-9)), 0, 8);
  QPDFObjectHandle measure = QPDFObjectHandle::newDictionary();
  measure.replaceKey("/Type", QPDFObjectHandle::newName("/Measure"));
  measure.replaceKey("/Subtype", QPDFObjectHandle::newName("/RL"));
  measure.replaceKey("/R", QPDFObjectHandle::newString("1 mm = " + scaleText(unitsPerMillimetre) + " " + area.unit));
  // The viewport's coordinates are in user units, not points, so the X factor includes userUnit;
  // /D and /A then need factor 1.
  measure.replaceKey("/X", numberFormat(area.unit, area.unitsPerPoint * userUnit, decimals));
  measure.replaceKey("/D", numberFormat(area.unit, 1.0, decimals));
  measure.replaceKey("/A", numberFormat("sq " + area.unit, 1.0, decimals));
  QPDFObjectHandle viewport = QPDFObjectHandle::newDictionary();
  viewport.replaceKey("/Type", QPDFObjectHandle::newName("/Viewport"));
  viewport.replaceKey("/BBox", rectangleArray(area.minX / userUnit, area.minY / userUnit, area.maxX / userUnit,
                                              area.maxY / userUnit));
  viewport.replaceKey("/Measure", measure);
  return viewport;
}

}  // namespace

void PdfDocument::addPage(double widthPt, double heightPt, StreamData content, double userUnit,
                          const std::vector<LinkAnnotation>& links, const std::vector<MeasuredArea>& measured) {
  QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
  page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
  page.replaceKey("/MediaBox", rectangleArray(0.0, 0.0, widthPt, heightPt));
  // /UserUnit needs PDF 1.6.
  if (userUnit != 1.0) {
    page.replaceKey("/UserUnit", realNumber(userUnit));
    m_impl->needs16 = true;
  }
  // Every page shares the same resources object, so any form, font or group is available on every
  // page.
  page.replaceKey("/Resources", m_impl->resources);
  page.replaceKey("/Contents", m_impl->makeStream(std::move(content)));
  if (!links.empty()) {
    QPDFObjectHandle annotations = QPDFObjectHandle::newArray();
    for (const LinkAnnotation& link : links) {
      annotations.appendItem(m_impl->pdf.makeIndirectObject(linkAnnotation(link, userUnit)));
    }
    page.replaceKey("/Annots", annotations);
  }
  if (!measured.empty()) {
    QPDFObjectHandle viewports = QPDFObjectHandle::newArray();
    for (const MeasuredArea& area : measured) viewports.appendItem(measureViewport(area, userUnit));
    page.replaceKey("/VP", viewports);
    m_impl->needs16 = true;
  }
  // false appends the page at the end, so pages keep the order of the calls.
  m_impl->pdf.addPage(m_impl->pdf.makeIndirectObject(page), false);
  ++m_impl->pages;
}

std::size_t PdfDocument::pageCount() const { return m_impl->pages; }

void PdfDocument::write(const DocumentInfo& info, const WriteOptions& options,
                        const OutputFunction& output) {
  QPDFObjectHandle dictionary = QPDFObjectHandle::newDictionary();
  auto putText = [&dictionary](const char* key, const std::string& text) {
    if (!text.empty()) dictionary.replaceKey(key, QPDFObjectHandle::newString(encodeTextString(text)));
  };
  putText("/Title", info.title);
  putText("/Author", info.author);
  putText("/Subject", info.subject);
  putText("/Keywords", info.keywords);
  putText("/Creator", info.creator);
  putText("/Producer", info.producer);
  // The check runs before anything reaches the output, so an undefined font fails the export
  // without a partial file.
  if (!m_impl->undefinedFonts.empty()) {
    throw std::logic_error("font " + m_impl->undefinedFonts.begin()->first + " was reserved but never defined");
  }
  m_impl->pdf.getTrailer().replaceKey("/Info", m_impl->pdf.makeIndirectObject(dictionary));

  if (!m_impl->groups.empty()) {
    // Viewers list the groups in /Order; hidden ones start off.
    QPDFObjectHandle configuration = QPDFObjectHandle::newDictionary();
    // /Order lists the groups in creation order; /OFF holds the hidden ones.
    configuration.replaceKey("/Order", QPDFObjectHandle::newArray(m_impl->groups));
    configuration.replaceKey("/OFF", QPDFObjectHandle::newArray(m_impl->hiddenGroups));
    QPDFObjectHandle optionalContent = QPDFObjectHandle::newDictionary();
    optionalContent.replaceKey("/OCGs", QPDFObjectHandle::newArray(m_impl->groups));
    optionalContent.replaceKey("/D", configuration);
    m_impl->pdf.getRoot().replaceKey("/OCProperties", optionalContent);
  }

  FunctionPipeline pipeline(output);
  QPDFWriter writer(m_impl->pdf);
  writer.setOutputPipeline(&pipeline);
  // With no decoding, pre-deflated page streams are written as they are. With compress set, qpdf
  // also deflates the streams stored without a filter, such as font programs and CMaps.
  writer.setDecodeLevel(qpdf_dl_none);
  writer.setCompressStreams(options.compress);
  // Object streams are used only when compressing, since they need PDF 1.5.
  writer.setObjectStreamMode(options.compress ? qpdf_o_generate : qpdf_o_disable);
  const bool needs15 = options.compress || !m_impl->groups.empty();  // object streams, optional content
  // Version 1.6 for user units or measure viewports, 1.5 for object streams or optional content,
  // otherwise 1.4.
  writer.setMinimumPDFVersion(m_impl->needs16 ? "1.6" : (needs15 ? "1.5" : "1.4"));
  writer.setLinearization(options.linearize);
  writer.write();
}

}  // namespace pdf_writer
